#include "game/economy/coin_manager.h"

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_maker.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/canvas_controller.h"

namespace game {
namespace {

constexpr int kContinueCost = 500;
constexpr int kInitialCoinsWithRemoteConfig = 100;
constexpr int kInitialCoinsWithoutRemoteConfig = 50;
constexpr float kPooledZ = -1;
constexpr float kTargetZ = -2;  // in front of the pooled coins
constexpr float kStartScale = 1.2f;
constexpr float kLandingScale = 1.3f;
constexpr int kCoinPixels = 64;
constexpr float kCoinPixelsPerUnit = 128;  // half a world unit across

void AddToBalance(int coins) {
  if (CanvasController* canvas = CanvasController::instance) {
    canvas->SetCurrency(canvas->Currency() + static_cast<float>(coins));
  }
}

}  // namespace

int CoinManager::InitialCoinAmount() {
  return RemoteConfigManager::Instance ? kInitialCoinsWithRemoteConfig
                                       : kInitialCoinsWithoutRemoteConfig;
}

int CoinManager::LevelReward() {
  if (RemoteConfigManager* remote = RemoteConfigManager::Instance) {
    return remote->RemoteConfig.LevelRewardPrice;
  }
  return RemoteConfig{}.LevelRewardPrice;
}

int CoinManager::RedlineGetContinueCost() const { return kContinueCost; }
int CoinManager::MoveGetContinueCost() const { return kContinueCost; }
int CoinManager::RedLineMoveGetContinueCost() const { return kContinueCost; }

void CoinManager::RedlineIncreaseContinueCount() { ++RedlineContinueCount; }
void CoinManager::MoveIncreaseContinueCount() { ++MoveContinueCount; }

void CoinManager::Awake() {
  instance = this;
  engine::GameObject* parent = coinParentObj ? coinParentObj->gameObject() : nullptr;
  for (int i = 0; i < maxCoins; ++i) {
    engine::GameObject* coin =
        goldPrefab ? engine::GameObject::Instantiate(*goldPrefab, parent) : MakeCoin(parent);
    coin->SetActive(false);
    const engine::Vector3 local = coin->transform().localPosition();
    coin->transform().SetLocalPosition({local.x, local.y, kPooledZ});
    goldsQueue.push(coin);
  }
}

void CoinManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::GameObject* CoinManager::MakeCoin(engine::GameObject* parent) {
  engine::GameObject* coin = engine::GameObject::Create("Gold", parent);
  coin->AddComponent<engine::SpriteRenderer>(engine::SpriteLibrary::Get(
      "Coin", [] { return engine::SpriteMaker::Coin(kCoinPixels); }, kCoinPixelsPerUnit));
  return coin;
}

void CoinManager::AddGolds(engine::Vector3 collectedCoinPosition, engine::Vector3 targetPosition,
                           int amount, int gold, bool hasExtraCoin, int extraCoinCount) {
  // Coins live in the world; the target may sit in the screen-space interface, so it is taken
  // through the screen into the world.
  engine::Vector3 target = targetPosition;
  if (engine::Camera* camera = engine::Camera::main()) {
    engine::Vector3 screen = camera->WorldToScreenPoint(targetPosition);
    screen.z = camera->transform().position().Magnitude();
    target = camera->ScreenToWorldPoint(screen);
  }
  goldTargetPosition = {target.x, target.y, kTargetZ};

  int grounded = 0;
  for (int i = 0; i < amount; ++i) {
    if (!FlyCoin(collectedCoinPosition, true, gold)) ++grounded;
  }
  // Coins paid for must not be lost to a small pool: those that cannot fly count at once.
  if (grounded > 0) AddToBalance(grounded * gold);

  if (hasExtraCoin) {
    for (int i = 0; i < extraCoinCount; ++i) {
      if (!FlyCoin(collectedCoinPosition, false, 0)) break;
    }
  }
}

bool CoinManager::FlyCoin(engine::Vector3 start, bool credits, int gold) {
  engine::GameObject* coin = nullptr;
  while (!coin && !goldsQueue.empty()) {
    coin = goldsQueue.front().get();
    goldsQueue.pop();
  }
  if (!coin) return false;

  engine::Random& random = engine::Random::Shared();
  engine::Transform& t = coin->transform();
  t.SetLocalScale(engine::Vector3::One() * kStartScale);
  coin->SetActive(true);
  t.SetPosition({start.x + random.Range(-spread, spread), start.y, kPooledZ});
  const float duration = random.Range(minAnimDuration, maxAnimDuration);

  engine::Tweens::Scale(t, kLandingScale, duration).SetUpdate(true);
  engine::Ref<CoinManager> self(this);
  engine::Ref<engine::GameObject> flying(coin);
  engine::Tweens::Move(t, goldTargetPosition, duration)
      .SetEase(easeType)
      .SetUpdate(true)
      .OnComplete([self, flying, credits, gold] {
        if (engine::GameObject* landed = flying.get()) {
          landed->SetActive(false);
          if (CoinManager* manager = self.get()) manager->goldsQueue.push(landed);
        }
        if (credits) AddToBalance(gold);
      });
  return true;
}

}  // namespace game
