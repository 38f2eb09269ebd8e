/*
 * Flies coins from a pool to the balance counter and checks when the money they carry is credited.
 * The fixture builds a camera, a remote configuration and a canvas whose balance starts at 100;
 * each test then wakes a manager whose idle coins wait in goldsQueue. AddGolds raises the balance
 * as coins land, or at once for coins it cannot fly, while FlyPaidGolds leaves the balance alone
 * and only lowers GoldOnTheWay. Time moves only through the driver, so a test has to run frames
 * before it can see a landing.
 */
#include "game/economy/coin_manager.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/canvas_controller.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr Vector3 kStart{0, -3, 0};
constexpr Vector3 kTarget{1.5f, 4, 0};

class CoinManagerTest : public test::EngineTest {
 protected:
  // The member initialisers have already run, so coinParent exists before anything is created
  // here. The listener is added last, which keeps the writes that set up the starting 100 out of
  // balances and saved.
  CoinManagerTest() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>();
    GameObject::Create("Remote")->AddComponent<RemoteConfigManager>();
    canvas = GameObject::Create("Canvas")->AddComponent<CanvasController>();
    canvas->SetCurrency(0);  // the first write: the initial 100
    driver.RunFrame();       // the canvas's first frame reloads the balance
    canvas->onCurrencyChanged.Add([this] {
      balances.push_back(canvas->Currency());
      saved.push_back(store.GetFloat("Currency", -1));
    });
  }

  // Coins fly for 0.2 to 1.0 seconds, so a test that runs 1.2 seconds after the launch finds them
  // all back in the pool. A null goldPrefab makes the manager build plain coins.
  CoinManager* MakeManager(int maxCoins, GameObject* goldPrefab = nullptr) {
    GameObject* object = GameObject::Create("Coins");
    object->SetActive(false);  // authored fields are set before it wakes
    auto* manager = object->AddComponent<CoinManager>();
    manager->coinParentObj = &coinParent->transform();
    manager->maxCoins = maxCoins;
    manager->goldPrefab = goldPrefab;
    manager->minAnimDuration = 0.2f;
    manager->maxAnimDuration = 1.0f;
    object->SetActive(true);
    return manager;
  }

  // The coins hang under coinParent and not under the manager, so they are destroyed separately,
  // or the next case would count them too. The child count is read only after a frame has run. A
  // failed ASSERT leaves this helper, not the calling test.
  void DestroyPool(CoinManager* manager) {
    GameObject::Destroy(manager->gameObject());
    for (int i = coinParent->childCount() - 1; i >= 0; --i) {
      GameObject::Destroy(coinParent->GetChild(i));
    }
    driver.RunFrame();
    ASSERT_EQ(coinParent->childCount(), 0);
  }

  // Coins stay children of coinParent in the air and at rest, so being active is what tells a
  // flying coin from an idle one.
  int FlyingCoins() const {
    int flying = 0;
    for (int i = 0; i < coinParent->childCount(); ++i) {
      if (coinParent->GetChild(i)->activeSelf()) ++flying;
    }
    return flying;
  }

  GameObject* coinParent = GameObject::Create("CoinParent");
  CanvasController* canvas = nullptr;
  std::vector<float> balances;  ///< after each balance write but the first
  std::vector<float> saved;     ///< the store at each of those writes
};

TEST_F(CoinManagerTest, PoolIsFilledHiddenUnderTheParentWhenCreated) {
  GameObject* prefab = GameObject::Create("GoldPrefab");
  prefab->transform().SetLocalPosition({0.3f, 0.4f, 5});
  prefab->AddComponent<engine::SpriteRenderer>();
  prefab->SetActive(false);
  // A template passes on its x and y, but the depth is -1 either way: the prefab's z of 5 must not
  // survive.
  struct Case {
    GameObject* prefab;
    Vector3 local;
  } cases[] = {{nullptr, {0, 0, -1}}, {prefab, {0.3f, 0.4f, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab ? "from the template" : "plain coins");
    CoinManager* manager = MakeManager(12, c.prefab);
    EXPECT_EQ(CoinManager::instance, manager);
    EXPECT_EQ(manager->goldsQueue.size(), 12u);
    ASSERT_EQ(coinParent->childCount(), 12);
    for (int i = 0; i < coinParent->childCount(); ++i) {
      GameObject* coin = coinParent->GetChild(i);
      EXPECT_FALSE(coin->activeSelf());
      EXPECT_EQ(coin->transform().localPosition(), c.local);
      EXPECT_NE(coin->GetComponent<engine::SpriteRenderer>(), nullptr);
    }
    DestroyPool(manager);
  }
}

TEST_F(CoinManagerTest, FixedNumbersAndContinueCostsThatNeverGrow) {
  CoinManager* manager = MakeManager(1);
  EXPECT_EQ(manager->MovesToAdd, 5);
  EXPECT_EQ(CoinManager::InitialCoinAmount(), 100);
  EXPECT_EQ(CoinManager::LevelReward(), RemoteConfig{}.LevelRewardPrice);
  // LevelReward reads the live configuration, so a change made after the manager woke still takes
  // effect.
  RemoteConfigManager::Instance->RemoteConfig.LevelRewardPrice = 80;
  EXPECT_EQ(CoinManager::LevelReward(), 80);

  EXPECT_EQ(manager->RedlineContinueCount, 1);
  EXPECT_EQ(manager->MoveContinueCount, 1);
  for (int continued = 1; continued <= 5; ++continued) {
    SCOPED_TRACE(continued);
    EXPECT_EQ(manager->RedlineGetContinueCost(), 500);
    EXPECT_EQ(manager->MoveGetContinueCost(), 500);
    EXPECT_EQ(manager->RedLineMoveGetContinueCost(), 500);
    manager->RedlineIncreaseContinueCount();
    manager->MoveIncreaseContinueCount();
  }
  EXPECT_EQ(manager->RedlineContinueCount, 6);
  EXPECT_EQ(manager->MoveContinueCount, 6);
}

TEST_F(CoinManagerTest, EachLandedCoinRaisesAndSavesTheBalanceByOneStep) {
  CoinManager* manager = MakeManager(50);
  manager->AddGolds(kStart, kTarget, 50, 1, false, 25);
  // The camera looks straight at the target, so it keeps x and y and comes to the front.
  EXPECT_EQ(manager->goldTargetPosition, (Vector3{1.5f, 4, -2}));
  EXPECT_EQ(FlyingCoins(), 50);
  EXPECT_TRUE(manager->goldsQueue.empty());
  driver.RunFrame();
  EXPECT_EQ(canvas->Currency(), 100) << "nothing is credited before a coin lands";

  // The listener is added when the pool is empty, so each entry counts just the coins that have
  // come back: 1 at the first write, 50 at the last.
  std::vector<size_t> idleAtWrite;
  canvas->onCurrencyChanged.Add([&] { idleAtWrite.push_back(manager->goldsQueue.size()); });
  ASSERT_TRUE(driver.RunUntil([&] { return manager->goldsQueue.size() == 50; }, 70));
  EXPECT_EQ(coinParent->GetChild(0)->transform().position(), manager->goldTargetPosition);

  // Write k comes with the k-th coin back in the pool: one step per landing.
  ASSERT_EQ(idleAtWrite.size(), 50u);
  for (size_t k = 0; k < idleAtWrite.size(); ++k) EXPECT_EQ(idleAtWrite[k], k + 1);
  ASSERT_EQ(balances.size(), 50u);
  for (size_t k = 0; k < balances.size(); ++k) {
    EXPECT_EQ(balances[k], 101 + static_cast<float>(k));
    EXPECT_EQ(saved[k], balances[k]);
  }
  EXPECT_EQ(FlyingCoins(), 0);
}

TEST_F(CoinManagerTest, FlightLandsWhileTheGameIsPaused) {
  CoinManager* manager = MakeManager(20);
  // At a time scale of 0 the flight has to run on unscaled time. Twenty coins worth 3 each bring
  // 100 to 160.
  engine::Time::SetTimeScale(0);
  manager->AddGolds(kStart, kTarget, 20, 3, false, 25);
  driver.RunSeconds(1.2);
  EXPECT_EQ(canvas->Currency(), 160);
  EXPECT_EQ(manager->goldsQueue.size(), 20u);
}

TEST_F(CoinManagerTest, CoinsBeyondTheIdlePoolAreCreditedWhenTheFlightStarts) {
  CoinManager* manager = MakeManager(5);
  // Five of the eight coins fly, carrying 10 together. The other three are worth 2 each and are
  // credited immediately. The extra coins asked for find the pool empty and add nothing to the
  // balance.
  manager->AddGolds(kStart, kTarget, 8, 2, true, 25);
  EXPECT_EQ(canvas->Currency(), 106) << "the three coins that cannot fly";
  EXPECT_EQ(FlyingCoins(), 5);
  // A second flight while the first is in the air finds no idle coin at all.
  manager->AddGolds(kStart, kTarget, 4, 1, false, 25);
  EXPECT_EQ(canvas->Currency(), 110);
  driver.RunSeconds(1.2);
  EXPECT_EQ(canvas->Currency(), 120);
  EXPECT_EQ(store.GetFloat("Currency"), 120);
  EXPECT_EQ(manager->goldsQueue.size(), 5u);
}

TEST_F(CoinManagerTest, ExtraCoinsOnlyShowAndOnlyWhenAsked) {
  struct Case {
    bool hasExtraCoin;
    int flying;
  } cases[] = {{false, 10}, {true, 35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hasExtraCoin);
    CoinManager* manager = MakeManager(40);
    const float before = canvas->Currency();
    manager->AddGolds(kStart, kTarget, 10, 1, c.hasExtraCoin, 25);
    // When asked, 25 extra coins join the 10 real ones, and the pool of 40 has room for all 35.
    EXPECT_EQ(FlyingCoins(), c.flying);
    driver.RunSeconds(1.2);
    EXPECT_EQ(canvas->Currency(), before + 10);
    EXPECT_EQ(manager->goldsQueue.size(), 40u);
    DestroyPool(manager);
  }
}

TEST_F(CoinManagerTest, PaidCoinsCreditNothingAndAreOnTheWayUntilEachLands) {
  CoinManager* manager = MakeManager(30);
  GameObject* from = GameObject::Create("Reward Coin");
  from->transform().SetPosition(kStart);
  GameObject* to = GameObject::Create("Counter Coin");
  to->transform().SetPosition(kTarget);
  std::vector<std::pair<int, size_t>> changes;  ///< on the way, idle coins at each change
  manager->onGoldOnTheWayChanged.Add(
      [&] { changes.emplace_back(manager->GoldOnTheWay(), manager->goldsQueue.size()); });
  // This is a copy of the shared generator's state. Had the flight drawn from the shared one, the
  // copy would lag behind and the two draws compared at the end would differ.
  engine::Random shared = engine::EngineContext::Current().random();

  manager->FlyPaidGolds(from->transform(), to->transform(), 50, 20, 0.5f);
  EXPECT_EQ(manager->GoldOnTheWay(), 50) << "set aside at once";
  driver.RunSeconds(0.45);
  EXPECT_EQ(FlyingCoins(), 0) << "the coins leave after the delay";
  driver.RunSeconds(0.1);
  EXPECT_EQ(FlyingCoins(), 20);
  EXPECT_EQ(manager->goldTargetPosition, (Vector3{1.5f, 4, -2}));
  ASSERT_TRUE(driver.RunUntil([&] { return manager->goldsQueue.size() == 30; }, 70));

  EXPECT_EQ(manager->GoldOnTheWay(), 0);
  EXPECT_EQ(canvas->Currency(), 100) << "the balance already held them";
  EXPECT_TRUE(balances.empty());
  // 50 in 20 even shares: ten of 3 and ten of 2, each let go as its coin is back in the pool.
  ASSERT_EQ(changes.size(), 21u);
  // The first change is the whole 50 being set aside with all 30 coins still idle; the other 20
  // changes are one per landing.
  EXPECT_EQ(changes[0], (std::pair<int, size_t>{50, 30}));
  int threes = 0;
  for (size_t k = 1; k < changes.size(); ++k) {
    // A share is the drop between two neighbouring counts. With 20 of the 30 coins out, 10 stay
    // idle, so landing k leaves 10 + k in the pool.
    const int share = changes[k - 1].first - changes[k].first;
    EXPECT_TRUE(share == 2 || share == 3) << share;
    threes += share == 3;
    EXPECT_EQ(changes[k].second, 10 + k);
  }
  EXPECT_EQ(threes, 10);
  EXPECT_EQ(shared.Range(0, 1 << 30), engine::EngineContext::Current().random().Range(0, 1 << 30))
      << "the game's shared random numbers are untouched";
}

TEST_F(CoinManagerTest, SharesOfCoinsThatCannotFlyAreLetGoWhenTheCoinsWouldLeave) {
  struct Case {
    const char* name;
    int pool;
    bool fromShown;
    int flying;
    int onTheWay;  ///< once the coins have left
  } cases[] = {{"a pool too small", 4, true, 4, 4 * 3}, {"the start hidden", 30, false, 0, 0}};
  // Thirty gold in 10 shares makes 3 per share. With a pool of 4, four shares fly and 12 stay on
  // the way, while the 18 of the other six are let go. With a hidden start nothing flies and all
  // 30 are let go.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoinManager* manager = MakeManager(c.pool);
    GameObject* from = GameObject::Create("Reward Coin");
    GameObject* to = GameObject::Create("Counter Coin");
    manager->FlyPaidGolds(from->transform(), to->transform(), 30, 10, 0.2f);
    // The start is hidden after the call but before the delay ends, so its state has to be looked
    // at when the coins leave.
    from->SetActive(c.fromShown);
    EXPECT_EQ(manager->GoldOnTheWay(), 30);
    driver.RunSeconds(0.25);
    EXPECT_EQ(FlyingCoins(), c.flying);
    EXPECT_EQ(manager->GoldOnTheWay(), c.onTheWay);
    driver.RunSeconds(1.2);
    EXPECT_EQ(manager->GoldOnTheWay(), 0);
    EXPECT_EQ(canvas->Currency(), 100);
    DestroyPool(manager);
  }
}

TEST_F(CoinManagerTest, CoinsOfAKilledFlightArePooledAndTheirSharesLetGo) {
  CoinManager* manager = MakeManager(20);
  GameObject* from = GameObject::Create("Reward Coin");
  GameObject* to = GameObject::Create("Counter Coin");
  manager->FlyPaidGolds(from->transform(), to->transform(), 10, 5, 0);
  driver.RunFrame();
  manager->AddGolds(kStart, kTarget, 5, 1, false, 25);
  driver.RunSeconds(0.1);
  ASSERT_EQ(FlyingCoins(), 10);
  // Five paid coins and five credited ones are in the air, so the kill covers both kinds of
  // flight. The result is checked one frame later.
  engine::Tweens::KillAll();  // as the switch to the main menu does
  driver.RunFrame();
  EXPECT_EQ(FlyingCoins(), 0) << "no coin hangs in the air";
  EXPECT_EQ(manager->goldsQueue.size(), 20u);
  EXPECT_EQ(manager->GoldOnTheWay(), 0);
  EXPECT_EQ(canvas->Currency(), 100) << "killed coins never land, so they credit nothing";
}

TEST_F(CoinManagerTest, PlainCoinsDrawOverTheInterface) {
  MakeManager(2);
  for (int i = 0; i < coinParent->childCount(); ++i) {
    EXPECT_TRUE(coinParent->GetChild(i)->GetComponent<engine::SpriteRenderer>()->overInterface);
  }
}

}  // namespace
}  // namespace game
