/*
 * Flies pooled coin objects into the coin counter along two routes that share FlyCoin. AddGolds
 * adds to the balance as its coins land, while FlyPaidGolds shows coins the balance already holds
 * and only tracks how many are still on the way. Awake fills the pool, FlyCoin takes a coin out
 * and lists its flight, and Land or Update hides the coin and returns it. Shares counted into
 * _goldOnTheWay leave it through LetGo.
 */
#include "game/economy/coin_manager.h"

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "game/art/prop_art.h"
#include "game/effects/flight_target.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/canvas_controller.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {

// One price stands behind all three continue getters, so changing it changes each kind of
// continue.
constexpr int kContinueCost = 500;
constexpr int kInitialCoinsWithRemoteConfig = 100;
constexpr int kInitialCoinsWithoutRemoteConfig = 50;
constexpr float kPooledZ = -1;
constexpr float kTargetZ = -2;  // in front of the pooled coins
constexpr float kStartScale = 1.2f;
constexpr float kLandingScale = 1.3f;
constexpr int kCoinPixels = 64;
// 0.35 world units across: at the flight's scales about the size of the counters' coin icons.
constexpr float kCoinPixelsPerUnit = kCoinPixels / 0.35f;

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
    // Only the depth is set; a coin made from the prefab keeps its own x and y until it flies.
    coin->transform().SetLocalPosition({local.x, local.y, kPooledZ});
    goldsQueue.push(coin);
  }
}

void CoinManager::Update() {
  // A flight whose move is gone without landing was killed: its coin would hang in the air.
  for (std::size_t i = 0; i < _flights.size();) {
    if (_flights[i].move.IsActive()) {
      ++i;
      continue;
    }
    // Copied before the erase, because the coin and its share are still needed afterwards. The
    // index stays put, since the next flight has moved into this slot.
    const Flight killed = _flights[i];
    _flights.erase(_flights.begin() + static_cast<std::ptrdiff_t>(i));
    Pool(killed.coin.get());
    LetGo(killed.share);
  }
}

void CoinManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::GameObject* CoinManager::MakeCoin(engine::GameObject* parent) {
  engine::GameObject* coin = engine::GameObject::Create("Gold", parent);
  auto* renderer = coin->AddComponent<engine::SpriteRenderer>(engine::SpriteLibrary::Get(
      "Coin", {kCoinPixels, kCoinPixels}, [] { return art::Coin(kCoinPixels); },
      kCoinPixelsPerUnit));
  // The coins fly into counters of the interface, over its panels.
  renderer->overInterface = true;
  return coin;
}

void CoinManager::AimAt(engine::Vector3 targetPosition) {
  // Coins live in the world; the target may sit in the screen-space interface, so it is taken
  // through the screen into the world.
  engine::Vector3 target = targetPosition;
  if (engine::Camera* camera = engine::Camera::main()) {
    engine::Vector3 screen = camera->WorldToScreenPoint(targetPosition);
    // The depth for the way back is the camera's distance from the world origin, 10 for a camera
    // at (0, 0, -10). The z that comes out is not used: the target is put at kTargetZ.
    screen.z = camera->transform().position().Magnitude();
    target = camera->ScreenToWorldPoint(screen);
  }
  goldTargetPosition = {target.x, target.y, kTargetZ};
}

void CoinManager::AddGolds(engine::Vector3 collectedCoinPosition, engine::Vector3 targetPosition,
                           int amount, int gold, bool hasExtraCoin, int extraCoinCount) {
  AimAt(targetPosition);
  engine::Random& random = engine::EngineContext::Current().random();
  // Counts the coins that found no idle pooled coin. With 60 idle coins, an amount of 70 and 2
  // gold each, 60 coins fly and the other 10 add 20 to the balance at once.
  int grounded = 0;
  for (int i = 0; i < amount; ++i) {
    if (!FlyCoin(collectedCoinPosition, true, gold, 0, random)) ++grounded;
  }
  // Coins paid for must not be lost to a small pool: those that cannot fly count at once.
  if (grounded > 0) AddToBalance(grounded * gold);

  if (hasExtraCoin) {
    for (int i = 0; i < extraCoinCount; ++i) {
      // These coins carry no value, so the loop can stop at the first failure; nothing needs to be
      // made up for the rest.
      if (!FlyCoin(collectedCoinPosition, false, 0, 0, random)) break;
    }
  }
}

void CoinManager::FlyPaidGolds(const engine::Transform& from, const engine::Transform& to,
                               int amount, int coins, float delay) {
  // Never more coins than the amount, so that each one carries at least 1. The check below also
  // keeps the divisions from dividing by 0.
  coins = std::min(coins, amount);
  if (coins <= 0) return;
  // The remainder goes to the first coins one by one: 10 shown by 4 coins starts as 2 each with 2
  // left over, giving shares of 3, 3, 2 and 2.
  std::vector<int> shares(static_cast<std::size_t>(coins), amount / coins);
  for (int i = 0; i < amount % coins; ++i) ++shares[static_cast<std::size_t>(i)];
  // Counted before the delay starts, so a label showing the balance less this amount does not jump
  // to the full balance while the coins wait to leave.
  _goldOnTheWay += amount;
  onGoldOnTheWayChanged.Raise();
  StartCoroutine(FlyPaidGoldsAfter(from.gameObject(), to.gameObject(), std::move(shares), delay));
}

engine::Routine CoinManager::FlyPaidGoldsAfter(engine::Ref<engine::GameObject> from,
                                               engine::Ref<engine::GameObject> to,
                                               std::vector<int> shares, float delay) {
  co_await engine::WaitForSecondsRealtime{delay};
  // The references are resolved only after the wait, since either object may have been destroyed
  // in the meantime.
  engine::GameObject* start = from.get();
  engine::GameObject* end = to.get();
  const bool shown = start && end && start->activeInHierarchy();
  if (shown) AimAt(FlightTarget(end->transform()));
  for (const int share : shares) {
    // The loop does not stop when a coin cannot fly: the remaining shares must still be let go, or
    // GoldOnTheWay would stay above 0 after the last landing.
    if (!shown || !FlyCoin(FlightTarget(start->transform()), false, 0, share, _paidRandom)) {
      LetGo(share);
    }
  }
}

bool CoinManager::FlyCoin(engine::Vector3 start, bool credits, int gold, int share,
                          engine::Random& random) {
  engine::GameObject* coin = nullptr;
  // References to coins that were destroyed while idle come back null and are dropped here, so the
  // search goes on until a live coin turns up or the pool is empty.
  while (!coin && !goldsQueue.empty()) {
    coin = goldsQueue.front().get();
    goldsQueue.pop();
  }
  if (!coin) return false;

  engine::Transform& t = coin->transform();
  t.SetLocalScale(engine::Vector3::One() * kStartScale);
  coin->SetActive(true);
  t.SetPosition({start.x + random.Range(-spread, spread), start.y, kPooledZ});
  const float duration = random.Range(minAnimDuration, maxAnimDuration);

  // The scale and the move share one duration, so the coin reaches its landing size as it arrives.
  engine::Tweens::Scale(t, kLandingScale, duration).SetUpdate(true);
  // The landing callback holds references instead of raw pointers, because the manager or the coin
  // may be gone by the time the move ends. The credit stands outside the manager check, so it is
  // still paid to a live canvas when the manager is gone.
  engine::Ref<CoinManager> self(this);
  engine::Ref<engine::GameObject> flying(coin);
  const engine::Tween move = engine::Tweens::Move(t, goldTargetPosition, duration)
                                 .SetEase(easeType)
                                 .SetUpdate(true)
                                 .OnComplete([self, flying, credits, gold, share] {
                                   if (CoinManager* manager = self.get())
                                     manager->Land(flying.get(), share);
                                   if (credits) AddToBalance(gold);
                                 });
  // Listed with its tween so that Update can notice a flight that ended without landing.
  _flights.push_back({flying, move, share});
  return true;
}

void CoinManager::Land(engine::GameObject* coin, int share) {
  // The flight is found by its coin and taken off the list before the coin is pooled, because a
  // pooled coin can be picked for a new flight.
  if (coin) std::erase_if(_flights, [coin](const Flight& f) { return f.coin.get() == coin; });
  Pool(coin);
  LetGo(share);
}

void CoinManager::Pool(engine::GameObject* coin) {
  if (!coin) return;
  coin->SetActive(false);
  goldsQueue.push(coin);
}

void CoinManager::LetGo(int share) {
  // Coins of AddGolds carry a share of 0; returning here keeps the event for real changes.
  if (share == 0) return;
  _goldOnTheWay -= share;
  onGoldOnTheWayChanged.Raise();
}

}  // namespace game
