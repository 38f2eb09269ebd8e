// Rewards in the game scene: their popups, and their coins and boosters added and saved.

#include "game/economy/reward_controller.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boosters/base_power_up_controller.h"
#include "game/economy/reward_base.h"
#include "game/economy/reward_handler.h"
#include "game/ui/canvas_controller.h"
#include "tests/game/scenes/scene_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace game {
namespace {

using Rewards = std::vector<std::shared_ptr<const RewardBase>>;

// Runs in the whole game scene, since the controller and the boosters it pays into are found there
// through their instances. The lookup waits until two frames have run, and if it fails the test
// body is skipped.
class RewardControllerTest : public scene_test::GameSceneTest {
 protected:
  void SetUp() override {
    app::Options options;
    options.level = 10;  // every booster unlocked
    Start(options);
    driver.RunFrames(2);
    rewards = RewardController::Instance;
    ASSERT_NE(rewards, nullptr);
  }

  RewardController* rewards = nullptr;
};

TEST_F(RewardControllerTest, EachRewardPopsUpUnderTheParentHoldsASecondAndGoesBackToThePool) {
  engine::RectTransform* parent =
      engine::AddElement(rewards->gameObject(), "Parent", {0.5f, 0.5f}, {0, 0}, {100, 100});
  parent->gameObject()->SetActive(false);
  const Rewards given = {std::make_shared<GoldReward>(300),
                         std::make_shared<PowerupReward>(RewardType::BOOSTER_Plane, 2)};
  const std::vector<engine::GameObject*> popups =
      rewards->ShowRewards(given, parent->transform(), {1, 1, 1}, false);
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_TRUE(parent->gameObject()->activeSelf()) << "the parent is shown";
  const std::shared_ptr<engine::Sprite> pictures[] = {
      rewards->rewardSprites_AB[static_cast<int>(RewardType::GOLD)],
      rewards->rewardSprites_AB[static_cast<int>(RewardType::BOOSTER_Plane)]};
  const char* amounts[] = {"+300", "+2"};
  for (int i = 0; i < 2; ++i) {
    const auto* popup = popups[i]->GetComponent<RewardHandler>();
    EXPECT_EQ(popup->transform().parent(), &parent->transform());
    EXPECT_EQ(popup->amountText->text, amounts[i]);
    EXPECT_EQ(popup->targetImage->sprite, pictures[i]);
    // Without this check a picture missing on both sides would still pass as equal.
    EXPECT_NE(pictures[i], nullptr);
    EXPECT_EQ(popup->transform().localScale().x, 0) << "it grows from nothing";
  }
  // A popup grows for 0.3 s, holds for 1 s and then shrinks. The checks fall at 0.35 s, when it is
  // full size, at 1.25 s, just before the hold ends at 1.3 s, and at 1.75 s, when it is gone.
  driver.RunSeconds(0.35);
  EXPECT_FLOAT_EQ(popups[0]->transform().localScale().x, 1) << "grown in 0.3 s";
  driver.RunSeconds(0.9);
  EXPECT_FLOAT_EQ(popups[0]->transform().localScale().x, 1) << "held for a second";
  EXPECT_TRUE(popups[1]->activeSelf());
  driver.RunSeconds(0.5);
  EXPECT_FALSE(popups[0]->activeSelf()) << "shrunk away into the pool";
  EXPECT_FALSE(popups[1]->activeSelf());

  // Both popups are idle here, so one reward takes the first of them and the list stays at two.
  // The last argument leaves out the hold and the shrink, so the popup is still there after 3 s.
  rewards->ShowRewards({given[0]}, parent->transform(), {1, 1, 1}, true);
  EXPECT_EQ(rewards->rewardHandlers.size(), 2u) << "an idle popup is used again";
  driver.RunSeconds(3);
  EXPECT_TRUE(popups[0]->activeSelf()) << "shown only to grow, it stays";
}

TEST_F(RewardControllerTest, CoinsAndBoostersAreAddedAndSavedAtOnceAndTheBoosterButtonShowsThem) {
  CanvasController* canvas = CanvasController::instance;
  BasePowerUpController* planes = rewards->BoosterFor(RewardType::BOOSTER_Plane);
  ASSERT_NE(planes, nullptr);
  const float coins = canvas->Currency();
  const int planesBefore = planes->GetCount();
  // No frame runs between this call and the checks, so the balance, the stored count and the
  // button text must all change inside the call itself.
  rewards->GiveReward({std::make_shared<GoldReward>(300),
                       std::make_shared<PowerupReward>(RewardType::BOOSTER_Plane, 2)},
                      PlacementType::DailyLuckSpin);
  // What a restart reads back: saved before any popup or flight could be cut short.
  EXPECT_FLOAT_EQ(store.GetFloat(SavedProgress::kCurrencyKey, 0), coins + 300);
  // The fallback of -1 cannot equal the expected count, so a key that was never written fails the
  // check.
  EXPECT_EQ(store.GetInt(planes->CountHasKeyName, -1), planesBefore + 2);
  EXPECT_EQ(planes->boosterCountText->text, std::to_string(planesBefore + 2));
  // The controller found for a reward must carry the booster type that BoosterOf gives for it, or
  // the reward would go to the wrong booster.
  for (const RewardType type :
       {RewardType::BOOSTER_Hammer, RewardType::BOOSTER_Rainbow, RewardType::BOOSTER_Bomb}) {
    ASSERT_NE(rewards->BoosterFor(type), nullptr);
    EXPECT_EQ(rewards->BoosterFor(type)->PowerUpType, *BoosterOf(type));
  }
}

}  // namespace
}  // namespace game
