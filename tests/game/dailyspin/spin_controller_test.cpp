// The daily spin screen in the game scene of the shipped content, on a fresh install: opened
// from the navigation bar or by the main menu on a new day, its spins, skip and exit, and the
// reward collected once or twice over after a rewarded video.

#include "game/dailyspin/spin_controller.h"

#include "engine/platform/simulated_ad_network.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boosters/base_power_up_controller.h"
#include "game/dailyspin/daily_luck.h"
#include "game/dailyspin/daily_luck_manager.h"
#include "game/dailyspin/daily_object_handler.h"
#include "game/dailyspin/spin_handler.h"
#include "game/dailyspin/spin_slice_handler.h"
#include "game/dailyspin/spin_wheel.h"
#include "game/economy/reward_base.h"
#include "game/economy/reward_controller.h"
#include "game/economy/reward_handler.h"
#include "game/services/max_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/nav_bar_button.h"
#include "game/ui/nav_bar_manager.h"
#include "game/ui/screen_manager.h"
#include "tests/game/scenes/scene_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game {
namespace {

using engine::SimulatedAdNetwork;

// Drives the screen by taps on named buttons and then checks the controller, the day's manager and
// the store. The pointers below are null until OpenHome has run, so each test calls it first.
class SpinScreenTest : public scene_test::GameSceneTest {
 protected:
  /// The main menu of a fresh install at `level`, its first start ever: a new spin day.
  void OpenHome(int level) {
    app::Options options;
    options.level = level;
    Start(options);
    driver.RunSeconds(0.5);
    ScreenManager::instance->ChangeScreen(ScreenType::HOME);
    driver.RunSeconds(1);
    spin = SpinController::Instance;
    daily = DailyLuckManager::Instance;
    // A failed ASSERT in a helper ends the helper, not the test, and would leave the menu pointer
    // null.
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(daily, nullptr);
    // Buttons are looked up by name under this panel only, so a button of the same name on another
    // screen is not taken for one of these.
    menu = &ScreenManager::instance->_mainMenuPanel->transform();
  }

  bool Shows(const char* button) const { return ShownButtonNamed(menu, button) != nullptr; }

  void TapButton(const char* name) {
    engine::Button* button = ShownButtonNamed(menu, name);
    // Stops a missing button from being dereferenced. The test goes on after this, with the
    // failure already recorded.
    ASSERT_NE(button, nullptr) << name;
    Tap(*button->gameObject());
  }

  bool PageShows() const {
    return NavBarManager::Instance()->CurrentMenuType == ScrollMenuType::DailySpin &&
           spin->rewardParent->gameObject()->activeInHierarchy();
  }

  /// Coins, or boosters of the reward's kind, as saved.
  float Owned(const RewardBase& reward) const {
    // Coins come from the canvas and boosters from the store under their own count key. Both are
    // returned as float so that a test can compare a balance without knowing which kind the wheel
    // gave.
    if (reward.RewardType == RewardType::GOLD) return CanvasController::instance->Currency();
    return static_cast<float>(
        store.GetInt(RewardController::Instance->BoosterFor(reward.RewardType)->CountHasKeyName));
  }

  /// A spin from its button, until the reward panel shows.
  void SpinOnce() {
    TapButton("Spin Button");
    // Half a second more than the spin takes, so that the wheel has stopped and the panel has
    // opened.
    driver.RunSeconds(spin->SpinHandler->spinDuration + 0.5);
    ASSERT_TRUE(spin->rewardPanel->activeSelf());
  }

  /// The rewarded video the last tap asked for, watched to its end and closed.
  void WatchTheVideo() {
    auto* network = dynamic_cast<SimulatedAdNetwork*>(&MaxManager::instance->network());
    // The video need not be on screen right after the tap, so frames run until the network shows
    // one of the rewarded format.
    ASSERT_TRUE(driver.RunUntil(
        [network] { return network->shown() == SimulatedAdNetwork::Format::Rewarded; }, 120));
    // The video has to play its full length before it is closed; callers expect the reward to be
    // granted after that.
    driver.RunSeconds(SimulatedAdNetwork::kRewardedSeconds);
    ASSERT_NE(network->closeButton(), nullptr);
    Tap(*network->closeButton()->gameObject());
  }

  SpinController* spin = nullptr;
  DailyLuckManager* daily = nullptr;
  const engine::Transform* menu = nullptr;
};

TEST_F(SpinScreenTest, TheBarsButtonOpensTodaysWheelWhoseFreeSpinIsUsedWhenItStops) {
  OpenHome(2);
  // Level 2 is chosen so that the menu does not open the wheel by itself, which leaves the
  // notification and the new day for the button to clear.
  const NavBarButton& button = *spin->dailySpinFeatureButton;
  const SpinLuck& wheel = *daily->GetCurrentDailyLuck();
  EXPECT_FALSE(button.isLocked());
  EXPECT_TRUE(button.Notification->activeSelf()) << "a new spin day";
  EXPECT_FALSE(PageShows()) << "before the fourth level the menu does not open it";
  ASSERT_TRUE(spin->spinCountBG->activeSelf());
  EXPECT_EQ(spin->spinCountBGText->text, std::to_string(wheel.DailyCount));

  TapButton("Daily Spin Button");
  ASSERT_TRUE(PageShows());
  // Opening the page is what ends the new day, not spinning.
  EXPECT_FALSE(daily->isNewDay);
  EXPECT_FALSE(button.Notification->activeSelf());
  // The wheel's slices with their amounts, and one marker a spin of the day.
  const int slices = static_cast<int>(wheel.Rewards.size());
  ASSERT_EQ(spin->SpinHandler->spinSliceParent->gameObject()->childCount(), slices);
  for (int i = 0; i < slices; ++i) {
    const engine::Transform& slice =
        spin->SpinHandler->spinSliceParent->gameObject()->GetChild(i)->transform();
    // With 8 slices the first sits at 22.5 degrees and each next one 45 further on.
    EXPECT_NEAR(slice.localEulerAngles().z, SliceRotation(slices, i), 1e-3) << i;
    EXPECT_EQ(slice.gameObject()->GetComponent<SpinSliceHandler>()->AmountDescription->text,
              SpinSliceHandler::ValueText(*wheel.Rewards[i]));
  }
  ASSERT_EQ(spin->DailyObjectHandlers.size(), static_cast<std::size_t>(wheel.DailyCount));
  EXPECT_TRUE(Shows("Spin Button"));
  EXPECT_FALSE(Shows("Skip Button"));

  TapButton("Spin Button");
  EXPECT_TRUE(Shows("Skip Button"));
  EXPECT_FALSE(Shows("Spin Button"));
  // The count drops when the wheel stops, not on the tap, which is why leaving in the middle of a
  // spin costs nothing.
  EXPECT_EQ(daily->GetRemaingDailyCount(), wheel.DailyCount) << "not used while it turns";
  driver.RunSeconds(spin->SpinHandler->spinDuration + 0.5);

  // Stopped: the spin is used, the slice under the pointer won.
  ASSERT_TRUE(spin->rewardPanel->activeSelf());
  // Read from the store before anything is collected, so the used spin is already saved while the
  // reward panel is open.
  EXPECT_EQ(store.GetInt(daily->remainingDailyCountKey), wheel.DailyCount - 1);
  EXPECT_TRUE(spin->DailyObjectHandlers[0]->IsComplete);
  // Needs a first wheel with at least two spins a day, as does the Spin Again button at the end.
  EXPECT_FALSE(spin->DailyObjectHandlers[1]->IsComplete);
  // The expected reward is worked out from the angle the wheel stands at, apart from what the
  // controller says it gave. With 8 slices, 100 degrees is 2.22 slices round, which rounds to 2
  // and counts back to slice 6.
  const float angle = spin->SpinHandler->transform().localEulerAngles().z;
  const RewardBase& won = *wheel.Rewards[SliceAt(slices, angle)];
  EXPECT_EQ(spin->spinSliceHandler->AmountDescription->text, SpinSliceHandler::ValueText(won));
  EXPECT_EQ(spin->spinCountBGText->text, std::to_string(wheel.DailyCount - 1));

  // Taken after the stop and before the tap, so the difference is what collecting pays.
  const float before = Owned(won);
  TapButton("Collect Button");
  EXPECT_FALSE(spin->rewardPanel->activeSelf());
  EXPECT_FLOAT_EQ(Owned(won), before + static_cast<float>(won.Amount)) << "paid and saved";
  // The newest popup is the last in the list.
  const RewardHandler* popup = RewardController::Instance->rewardHandlers.back().get();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->amountText->text, "+" + std::to_string(won.Amount));
  EXPECT_TRUE(Shows("Spin Again Button")) << "a spin left, for a video";
}

TEST_F(SpinScreenTest, ASkipStopsTheWheelWhereItIsAndGivesTheSliceNearestThePointer) {
  OpenHome(2);
  TapButton("Daily Spin Button");
  TapButton("Spin Button");
  // The skip has to come while the wheel still turns, so this must stay shorter than the spin's
  // duration.
  driver.RunSeconds(1);
  TapButton("Skip Button");
  const SpinLuck& wheel = *daily->GetCurrentDailyLuck();
  // Read right after the tap and compared a second later: a skip must not let the wheel run on to
  // the slice it was drawn for.
  const float angle = spin->SpinHandler->transform().localEulerAngles().z;
  driver.RunSeconds(1);
  EXPECT_FLOAT_EQ(spin->SpinHandler->transform().localEulerAngles().z, angle) << "it stays put";
  ASSERT_TRUE(spin->rewardPanel->activeSelf());
  const RewardBase& won = *wheel.Rewards[SliceAt(static_cast<int>(wheel.Rewards.size()), angle)];
  EXPECT_EQ(spin->spinSliceHandler->AmountDescription->text, SpinSliceHandler::ValueText(won));
  // A skipped spin counts as used, unlike one left through the exit.
  EXPECT_EQ(daily->GetRemaingDailyCount(), wheel.DailyCount - 1);
}

TEST_F(SpinScreenTest, LeavingDuringASpinUsesNothingAndTheNextSpinStartsWhereTheWheelStopped) {
  OpenHome(2);
  TapButton("Daily Spin Button");
  TapButton("Spin Button");
  driver.RunSeconds(0.5);
  TapButton("Exit Button");
  // Not 0, so the later comparison shows that the wheel was stopped on its way and not reset by
  // leaving.
  const float angle = spin->SpinHandler->transform().localEulerAngles().z;
  EXPECT_NE(angle, 0);
  // Gives a spin that was still running the time to show itself, by a turned wheel, an open reward
  // panel or a used spin.
  driver.RunSeconds(4);
  EXPECT_FALSE(PageShows());
  EXPECT_EQ(NavBarManager::Instance()->CurrentMenuType, ScrollMenuType::MainMenu)
      << "back to the page it opened over";
  EXPECT_FALSE(spin->isSpinning);
  EXPECT_FALSE(spin->rewardPanel->activeSelf()) << "nothing paid";
  EXPECT_EQ(daily->GetRemaingDailyCount(), daily->GetTotalDailyCount());
  EXPECT_FLOAT_EQ(spin->SpinHandler->transform().localEulerAngles().z, angle);

  // Opened again by its button the wheel is back at 0, and the free spin is there.
  TapButton("Daily Spin Button");
  EXPECT_TRUE(Shows("Spin Button"));
  EXPECT_FLOAT_EQ(spin->SpinHandler->transform().localEulerAngles().z, 0);
}

TEST_F(SpinScreenTest, ASpinCutShortByTheMainMenuKillingEveryTweenEndsWhereTheWheelStands) {
  OpenHome(2);
  TapButton("Daily Spin Button");
  TapButton("Spin Button");
  driver.RunSeconds(1);
  // The settings over the spin, and back: the main menu opens again and kills every tween.
  ScreenManager::instance->ChangeScreen(ScreenType::MAINMENU_SETTINGS);
  ScreenManager::instance->ChangeScreen(ScreenType::HOME);
  // Read once the tweens are gone. The spin has no tween left to finish it, yet it must end within
  // a few frames and pay by this angle, or the screen would stay in the spinning state.
  const float angle = spin->SpinHandler->transform().localEulerAngles().z;
  driver.RunFrames(3);
  EXPECT_FALSE(spin->isSpinning);
  ASSERT_TRUE(spin->rewardPanel->activeSelf());
  const SpinLuck& wheel = *daily->GetCurrentDailyLuck();
  const RewardBase& won = *wheel.Rewards[SliceAt(static_cast<int>(wheel.Rewards.size()), angle)];
  EXPECT_EQ(spin->spinSliceHandler->AmountDescription->text, SpinSliceHandler::ValueText(won));
}

TEST_F(SpinScreenTest, CollectingTwiceAfterTheVideoPaysTwiceTheRewardOnce) {
  OpenHome(2);
  TapButton("Daily Spin Button");
  SpinOnce();
  // Holding the shared pointer keeps the reward readable after the panel has closed.
  const std::shared_ptr<const RewardBase> won = spin->givenReward;
  ASSERT_NE(won, nullptr);
  const float before = Owned(*won);
  TapButton("Collect Twice Button");
  WatchTheVideo();
  driver.RunFrames(2);
  EXPECT_FALSE(spin->rewardPanel->activeSelf());
  // The doubled amount is paid in one go, under one popup: a reward of 50 adds 100 and shows +100.
  EXPECT_FLOAT_EQ(Owned(*won), before + 2.0f * static_cast<float>(won->Amount));
  EXPECT_EQ(RewardController::Instance->rewardHandlers.back()->amountText->text,
            "+" + std::to_string(2 * won->Amount));

  // A second video's grant, or a late tap on collect, pays nothing more.
  driver.RunSeconds(2);
  // The panel and its buttons are gone by now, so the video and the collect handler are called
  // directly.
  MaxManager::instance->ShowRewardedAd(RewardedTypes::SpinDoubleReward);
  WatchTheVideo();
  spin->OnClickedCollectReward();
  driver.RunFrames(2);
  // Still measured from the first balance, so a repeated payment of either kind would show.
  EXPECT_FLOAT_EQ(Owned(*won), before + 2.0f * static_cast<float>(won->Amount));
}

TEST_F(SpinScreenTest, FurtherSpinsFollowAVideoUntilTheDaysSpinsAreUsed) {
  OpenHome(2);
  TapButton("Daily Spin Button");
  SpinOnce();
  TapButton("Collect Button");
  const int total = daily->GetTotalDailyCount();
  // Starts at 1 because the free spin is already used. A day of three spins takes two videos.
  for (int used = 1; used < total; ++used) {
    SCOPED_TRACE(used);
    TapButton("Spin Again Button");
    // The tap alone must not start the wheel; it turns once the video has been closed.
    EXPECT_FALSE(spin->isSpinning) << "the video comes first";
    WatchTheVideo();
    EXPECT_TRUE(spin->isSpinning);
    driver.RunSeconds(spin->SpinHandler->spinDuration + 0.5);
    TapButton("Collect Button");
  }
  EXPECT_EQ(daily->GetRemaingDailyCount(), 0);
  for (const auto& marker : spin->DailyObjectHandlers) EXPECT_TRUE(marker->IsComplete);
  EXPECT_FALSE(Shows("Spin Again Button"));
  EXPECT_TRUE(spin->remainingTimeObject->activeInHierarchy());
  EXPECT_EQ(spin->remainingTimeText->text, daily->GetRemainingTime());
  EXPECT_FALSE(spin->spinCountBG->activeSelf());

  // A video's grant with no spin left spins nothing.
  MaxManager::instance->ShowRewardedAd(RewardedTypes::SpinAgain);
  WatchTheVideo();
  EXPECT_FALSE(spin->isSpinning);
  EXPECT_EQ(daily->GetRemaingDailyCount(), 0);
}

TEST_F(SpinScreenTest, TheMainMenuOpensTheWheelOnANewSpinDayFromTheFourthLevelOnce) {
  // The same first start as in the other tests, but at the level from which the menu opens the
  // wheel unasked.
  OpenHome(4);
  EXPECT_TRUE(PageShows());
  EXPECT_FALSE(spin->IsDailyPopupClosed) << "the popup queue waits for it";
  // Cleared by the opening itself, which is what keeps the wheel shut when the menu comes back on
  // the same day.
  EXPECT_FALSE(daily->isNewDay);
  TapButton("Exit Button");
  EXPECT_TRUE(spin->IsDailyPopupClosed);
  EXPECT_FALSE(PageShows());

  // Back on the main menu the same day, it stays shut.
  ScreenManager::instance->ChangeScreen(ScreenType::MAINMENU_SETTINGS);
  driver.RunSeconds(1);
  ScreenManager::instance->ChangeScreen(ScreenType::HOME);
  // Longer than the second in which OpenHome saw the wheel open, so a second opening would be
  // noticed.
  driver.RunSeconds(1.5);
  EXPECT_FALSE(PageShows());
}

}  // namespace
}  // namespace game
