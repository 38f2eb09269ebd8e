/*
 * Drives the ads manager against a simulated ad network, first on a bare engine and then inside
 * the real game scene. The bare tests cover load retries and the pacing of interstitials, where
 * time and saved preferences are the shared state. The scene tests start a level, cause an ad
 * through a screen change, a button or a direct call, let simulated time pass and close the ad by
 * its button. They then compare rewards, timer, screens, analytics and layout with what held
 * before. The network pointer is looked up again at each level start.
 */
#include "game/services/max_manager.h"

#include "app/options.h"
#include "engine/platform/simulated_ad_network.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/boosters/base_power_up_controller.h"
#include "game/boosters/powerup_manager.h"
#include "game/core/board_measures.h"
#include "game/core/event_manager.h"
#include "game/play/level_timer.h"
#include "game/play/ui_controller.h"
#include "game/services/game_data_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "tests/game/scenes/scene_test_support.h"
#include "tests/support/analytics_log.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using engine::SimulatedAdNetwork;
using namespace game;

/// An ads manager over a simulated network whose every load fails at once, on a bare engine.
class AdRetryTest : public test::EngineTest {
 protected:
  // Zero latency makes each failure come straight after its load, so the gaps between failures are
  // the manager's own waits.
  AdRetryTest() {
    network = SimulatedAdNetwork::Create({.fill = 1, .fail = 1, .latency = 0}, 1);
    ads = engine::GameObject::Create("Ads")->AddComponent<MaxManager>(*network, network->bidding(),
                                                                      AdSettings{});
  }

  SimulatedAdNetwork* network;
  MaxManager* ads;
};

// Both ad formats are recorded separately, by the game time of each failure, because each must
// follow the same doubling on its own.
TEST_F(AdRetryTest, FailedLoadsAreRetriedAfterTwoFourEightAndSixteenSecondsOfGameTime) {
  std::vector<double> interstitials, rewarded;
  auto a = network->onInterstitialLoadFailed.Subscribe([&](const std::string&, const auto&) {
    interstitials.push_back(engine::Time::TimeSinceStart());
  });
  auto b = network->onRewardedAdLoadFailed.Subscribe(
      [&](const std::string&, const auto&) { rewarded.push_back(engine::Time::TimeSinceStart()); });
  ads->InitializeMax();
  // The waits add up to 30 s and one more second is slack. The next wait is 32 s, due at about 62
  // s, so exactly five failures fall inside this run.
  driver.RunSeconds(2 + 4 + 8 + 16 + 1);
  for (const std::vector<double>* failures : {&interstitials, &rewarded}) {
    ASSERT_EQ(failures->size(), 5u) << "the first load and four retries";
    const double waits[] = {2, 4, 8, 16};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR((*failures)[i + 1] - (*failures)[i], waits[i], 0.05) << "retry " << i + 1;
    }
  }
  EXPECT_EQ(ads->retryInterstitialAttempt, 5);
  // The delay is two to the power of the attempt: attempt 6 gives 64, while attempt 9 would give
  // 512 and is cut to 64.
  EXPECT_EQ(RetryDelaySeconds(6), 64);
  EXPECT_EQ(RetryDelaySeconds(9), 64) << "at most 64 s";

  // The wait stands still with game time.
  engine::Time::SetTimeScale(0);
  // Forty seconds of frames would outlast the 32 s wait if it ran on unscaled time, so an
  // unchanged count shows that it doesn't.
  driver.RunSeconds(40);
  EXPECT_EQ(interstitials.size(), 5u);
  engine::Time::SetTimeScale(1);
  // About 1 s of the 32 s wait had passed before the pause, leaving 31 s. Running 33 s covers
  // that, and the 64 s wait after it keeps a seventh failure out.
  driver.RunSeconds(33);
  EXPECT_EQ(interstitials.size(), 6u);
}

TEST_F(AdRetryTest, TheFirstEverInterstitialAllowedIsSavedAndHoldsTheLevelEndUntilClosed) {
  // A network that fills, and pacing that allows the first interstitial at once.
  engine::GameObject::Destroy(network->gameObject());
  engine::GameObject::Destroy(ads->gameObject());
  // The fixture's failing network and its manager are dropped first, and a frame runs before their
  // replacements are made.
  driver.RunFrame();
  network = SimulatedAdNetwork::Create({.latency = 0}, 1);
  AdSettings settings;
  settings.interstitial.DelayInSecondsBeforeFirstInterstitialAd = 0;
  // Pacing compares the shown level, which is one more than the levels completed, so a minimum of
  // 1 is met with none completed.
  settings.interstitial.MinimumLevelForInterstitialAd = 1;
  settings.partnerAppId = "partner";
  ads = engine::GameObject::Create("Ads")->AddComponent<MaxManager>(*network, network->bidding(),
                                                                    settings);
  ads->InitializeMax();
  EXPECT_EQ(network->bidding().appId(), "partner");
  driver.RunFrame();
  // Raises the games count above zero, so that the zero expected after the show proves a reset.
  ads->IncrementGamesPlayed();
  ads->ShowInterstitial();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MaxManager::kFirstEverInterstitialDisplayedKey), 1);
  EXPECT_FALSE(ads->InterStitialAdCompleted());
  EXPECT_EQ(ads->_gamesPlayedSinceLastInterstitial, 0);
  // The close button is used only after this delay, which also moves the clock on: the time stored
  // below is therefore that of the closing, not of the showing.
  driver.RunSeconds(SimulatedAdNetwork::kInterstitialCloseDelaySeconds);
  network->closeButton()->onClick.Raise();
  EXPECT_TRUE(ads->InterStitialAdCompleted());
  EXPECT_FLOAT_EQ(ads->_lastInterstitialTime, static_cast<float>(engine::Time::UnscaledTime()));
  // From now on the saved flag rules: the next one waits 120 s or 3 games.
  driver.RunFrame();
  // Refused, as no game has been counted and far less than 120 s has passed. Had an ad been shown,
  // the completed flag would be false again, as it was after the first one.
  ads->ShowInterstitial();
  EXPECT_TRUE(ads->InterStitialAdCompleted());
  EXPECT_NE(network->LocalExtraParameter(ads->adInterstitialUnitId,
                                         MaxManager::kPartnerExtraParameterKey),
            "")
      << "the first load went through the header-bidding partner";
}

/// The game scene of the shipped content with its ads manager over the simulated network.
class AdsSceneTest : public scene_test::GameSceneTest {
 protected:
  // Can be called several times in one test; each call starts the scene again and renews the
  // network pointer and the subscription. A failed ASSERT leaves only this helper, not the calling
  // test.
  void StartLevel(int level, bool offline = false) {
    app::Options options;
    options.level = level;
    options.offline = offline;
    Start(options);
    driver.RunSeconds(3);  // the level is under way, the first ads loaded
    network = dynamic_cast<SimulatedAdNetwork*>(&MaxManager::instance->network());
    ASSERT_NE(network, nullptr);
    _shown = network->onRewardedAdDisplayed.Subscribe(
        [this](const engine::AdInfo& info) { placement = info.placement; });
  }

  /// Watches the rewarded video showing for `seconds` (real time), then taps its close button.
  void WatchFor(double seconds) {
    // The close button is tapped in either case, so the time watched alone decides on the reward:
    // kRewardedSeconds earns it, two seconds fewer does not.
    ASSERT_EQ(network->shown(), SimulatedAdNetwork::Format::Rewarded);
    driver.RunSeconds(seconds);
    ASSERT_NE(network->closeButton(), nullptr);
    Tap(*network->closeButton()->gameObject());
  }

  SimulatedAdNetwork* network = nullptr;
  std::string placement;
  test::AnalyticsLog analytics;

 private:
  engine::Subscription _shown;
};

// All cases run in one level, one after the other, so counts carry over and each reward is checked
// as a difference. The double coin case stands last because the cases before it expect its button
// to be still interactable.
TEST_F(AdsSceneTest, AVideoWatchedFromItsButtonGrantsTheRewardOfItsType) {
  struct Case {
    RewardedTypes type;
    const char* placement;
    int continues;  ///< added to the attempt's continue count
    int moves;      ///< added to the moves left
    bool boosterGiven;
    bool doubleCoinTaken;
  };
  const Case cases[] = {
      {RewardedTypes::Redline, "Redline", 1, 0, false, false},
      {RewardedTypes::MoveCount, "MoveCount", 1, 5, false, false},
      {RewardedTypes::RedLineAndMoveCount, "RedLineAndMoveCount", 1, 5, false, false},
      {RewardedTypes::Booster, "Hammer", 0, 0, true, false},
      {RewardedTypes::DoubleCoin, "DoubleCoin", 0, 0, false, true},
  };
  StartLevel(8);
  CanvasController& canvas = *CanvasController::instance;
  canvas._maximumContinueCount = 10;  // every offer opens
  ScreenManager& screens = *ScreenManager::instance;
  // The booster case expects the placement "Hammer", the power-up's name and not the reward
  // type's, so the first controller has to be the hammer.
  BasePowerUpController* hammer = PowerupManager::instance->PowerUpsControllers[0];
  ASSERT_EQ(hammer->PowerUpType, PowerUpType::Hammer);
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type));
    // The screen whose video button asks for this type.
    const engine::GameObject* panel = canvas.winPanel.get();
    switch (c.type) {
      case RewardedTypes::Redline:
        screens.ChangeScreen(ScreenType::FAIL_REDLINE);
        panel = screens.failRedlinePanel.get();
        break;
      case RewardedTypes::MoveCount:
        screens.ChangeScreen(ScreenType::FAIL_MOVE);
        panel = screens.failMovePanel.get();
        break;
      case RewardedTypes::RedLineAndMoveCount:
        screens.ChangeScreen(ScreenType::FAIL_REDLINE_MOVE);
        panel = screens.failRedLineMovePanel.get();
        break;
      case RewardedTypes::Booster:
        // The shop panel serves whichever booster it was last set up for, so it is given the
        // hammer before it opens.
        PowerupManager::instance->SetPowerUpShopPanelFeatures(hammer);
        screens.ChangeScreen(ScreenType::BOOSTER_SHOP);
        panel = screens.boosterShopPanel.get();
        break;
      // Double coin has no screen change here: the win panel is opened by hand, together with the
      // finish panel.
      default:
        canvas.finishPanel->SetActive(true);
        canvas.winPanel->SetActive(true);
        break;
    }
    driver.RunSeconds(0.5);  // the popup has opened
    const engine::Button* button = nullptr;
    // Only the opened panel is searched, so a button of the same name on another screen can't be
    // picked.
    for (const engine::Button* b : panel->GetComponentsInChildren<engine::Button>()) {
      const std::string& name = b->gameObject()->name();
      if (name == "Video Button" || name == "Double Coin Button") button = b;
    }
    ASSERT_NE(button, nullptr);
    // Taken just before the tap, since earlier cases have already raised these counts. For
    // MoveCount the continues must grow by 1 and the moves by 5.
    const int continues = canvas.CurrentContinueCount();
    const int moves = UIController::instance->movesCount;
    const int boosters = hammer->Count;
    analytics.Clear();
    Tap(*button->gameObject());
    EXPECT_FALSE(LevelTimer::Instance->_isTimerRunning) << "stopped while the video plays";
    EXPECT_EQ(analytics.Fields("reward_video_shown"),
              (std::vector<nlohmann::json>{
                  {{"placement", c.placement}, {"network", "unknown"}, {"level", 8}}}));
    // Cleared again, so the collected event checked below must come after the tap that started the
    // video.
    analytics.Clear();
    WatchFor(SimulatedAdNetwork::kRewardedSeconds);
    EXPECT_EQ(placement, c.placement);
    EXPECT_EQ(analytics.Fields("reward_video_collected"),
              (std::vector<nlohmann::json>{{{"placement", c.placement}, {"level", 8}}}));
    EXPECT_TRUE(LevelTimer::Instance->_isTimerRunning);
    EXPECT_EQ(MaxManager::instance->_gamesPlayedSinceLastInterstitial, 0);
    EXPECT_EQ(canvas.CurrentContinueCount(), continues + c.continues);
    EXPECT_EQ(UIController::instance->movesCount, moves + c.moves);
    EXPECT_EQ(hammer->Count, boosters + (c.boosterGiven ? 1 : 0));
    EXPECT_EQ(canvas.doubleCoinButton->interactable, !c.doubleCoinTaken);
    if (c.type != RewardedTypes::DoubleCoin) {
      EXPECT_EQ(screens.lastScreen, ScreenType::GAME) << "back to the game";
    }
    // Without this pause the next case could tap its button before a video is ready.
    driver.RunSeconds(2);  // the next video loads
  }
}

TEST_F(AdsSceneTest, AVideoClosedEarlyGrantsNothingAndTheLevelTimerCountsOn) {
  StartLevel(8);
  ScreenManager::instance->ChangeScreen(ScreenType::FAIL_MOVE);
  const int moves = UIController::instance->movesCount;
  MaxManager::instance->ShowRewardedAd(RewardedTypes::MoveCount);
  WatchFor(SimulatedAdNetwork::kRewardedSeconds - 2);
  // One shown event proves that the video really started, so the missing collected event means a
  // refused reward and not a video that never ran.
  EXPECT_EQ(analytics.Fields("reward_video_shown").size(), 1u);
  EXPECT_TRUE(analytics.Fields("reward_video_collected").empty());
  EXPECT_EQ(network->shown(), SimulatedAdNetwork::Format::None);
  EXPECT_EQ(UIController::instance->movesCount, moves);
  EXPECT_EQ(CanvasController::instance->CurrentContinueCount(), 0);
  EXPECT_EQ(ScreenManager::instance->lastScreen, ScreenType::FAIL_MOVE) << "the offer stays";
  // The timer resumes on closing whether or not a reward was earned, even with the fail screen
  // still open.
  EXPECT_TRUE(LevelTimer::Instance->_isTimerRunning);
}

TEST_F(AdsSceneTest, AVideoAskedForWithoutInternetOpensTheNoConnectionNotice) {
  StartLevel(8, /*offline=*/true);
  ScreenManager::instance->ChangeScreen(ScreenType::FAIL_MOVE);
  // Asked for directly, with no button tapped, so the refusal has to come from the manager itself.
  MaxManager::instance->ShowRewardedAd(RewardedTypes::MoveCount);
  EXPECT_EQ(network->shown(), SimulatedAdNetwork::Format::None);
  EXPECT_EQ(ScreenManager::instance->lastScreen, ScreenType::NO_CONNECTION);
}

TEST_F(AdsSceneTest, TheBannerShowsInGameplayFromLevelFiveAndGoesAtTheMainMenu) {
  // The two levels lie on either side of the limit: 4 must give no banner and no event, 5 one of
  // each.
  for (const int level : {4, 5}) {
    SCOPED_TRACE(level);
    analytics.Clear();
    StartLevel(level);
    EXPECT_EQ(network->BannerOnScreen(), level >= 5);
    // Reported as it is asked for, before it has loaded.
    const std::vector<nlohmann::json> banners = analytics.Fields("banner_shown");
    ASSERT_EQ(banners.size(), level >= 5 ? 1u : 0u);
    if (level >= 5) {
      EXPECT_EQ(banners[0], (nlohmann::json{{"placement", MaxManager::instance->bannerAdUnitId},
                                            {"network", "unknown"}}));
    }
    ScreenManager::instance->ChangeScreen(ScreenType::HOME);
    EXPECT_FALSE(network->BannerOnScreen());
  }
}

TEST_F(AdsSceneTest, TheBoardAndTheBoosterBarRiseClearOfTheBannerAndComeBackWhenItGoes) {
  // The floor's bottom edge and the lowest booster button's, in screen pixels from the bottom.
  const auto floorEdge = [] {
    // Camera and controllers are looked up at every call, because the scene is started again
    // between measurements.
    const engine::Camera& camera = *engine::Camera::main();
    return camera.WorldToScreenPoint({0, board::kFloorY - board::kWallThickness, 0}).y;
  };
  const auto buttonEdge = [] {
    const auto corners = PowerupManager::instance->PowerUpsControllers.back()
                             ->GetComponent<engine::RectTransform>()
                             ->GetWorldCorners();
    return corners[0].y;
  };
  StartLevel(4);
  driver.RunFrames(2);
  // Level 4 has no banner, so this is the floor's resting height, used both to show the overlap
  // and to check the return.
  const float floorWithout = floorEdge();
  StartLevel(5);
  driver.RunFrames(2);
  ASSERT_TRUE(network->BannerOnScreen());
  const float bannerTop = network->BannerTopPixels();
  // Guards the test itself: if the floor already lay above the banner, the checks below would pass
  // without anything having moved.
  EXPECT_LT(floorWithout, bannerTop) << "the banner would cover the floor";
  EXPECT_GE(floorEdge(), bannerTop);
  EXPECT_GE(buttonEdge(), bannerTop);
  // At the main menu the banner goes; the bar, hidden there, is back in its place.
  const auto* bar = PowerupManager::instance->PowerUpsControllers.back()
                        ->transform()
                        .parent()
                        ->gameObject()
                        ->GetComponent<engine::RectTransform>();
  ScreenManager::instance->ChangeScreen(ScreenType::HOME);
  driver.RunFrames(2);
  EXPECT_FLOAT_EQ(floorEdge(), floorWithout);
  // The buttons' parent is the part that is moved, and an offset of zero is its resting place.
  EXPECT_FLOAT_EQ(bar->anchoredPosition().y, 0);
}

/// Interstitials as a player who has seen one before: the pacing lets the next one come after
/// three finished levels.
class InterstitialSceneTest : public AdsSceneTest {
 protected:
  // Call it after StartLevel, as it changes the running manager. The saved flag selects the rule
  // for later interstitials, and 3 games satisfy that rule without the 120 s wait.
  void AllowInterstitial() {
    engine::PlayerPrefs::SetInt(MaxManager::kFirstEverInterstitialDisplayedKey, 1);
    MaxManager::instance->_gamesPlayedSinceLastInterstitial = 3;
  }
};

TEST_F(InterstitialSceneTest, TheWinPanelWaitsForTheInterstitialToClose) {
  StartLevel(5);
  AllowInterstitial();
  EventManager::instance->FinishLevel(true);
  driver.RunSeconds(4);  // the board is cleared
  ASSERT_EQ(network->shown(), SimulatedAdNetwork::Format::Interstitial);
  CanvasController& canvas = *CanvasController::instance;
  // The level is already won here, so only the open interstitial can be holding the panel back.
  EXPECT_FALSE(canvas.winPanel->activeSelf());
  EXPECT_FALSE(MaxManager::instance->InterStitialAdCompleted());
  ASSERT_NE(network->closeButton(), nullptr);
  Tap(*network->closeButton()->gameObject());
  driver.RunFrame();
  EXPECT_TRUE(canvas.winPanel->activeSelf());
}

TEST_F(InterstitialSceneTest, TheFailResultIsCountedOnceTheInterstitialHasClosed) {
  StartLevel(5);
  AllowInterstitial();
  // Read before the failure, so the later checks can tell "not yet counted" from "counted once".
  const int fails = GameDataManager::instance->FailCount();
  ScreenManager::instance->ChangeScreen(ScreenType::FAIL_MOVE);
  driver.RunSeconds(0.5);
  ScreenManager::instance->ChangeScreen(ScreenType::FINISH);  // the offer declined
  ASSERT_EQ(network->shown(), SimulatedAdNetwork::Format::Interstitial);
  EXPECT_EQ(GameDataManager::instance->FailCount(), fails);
  // The wait lets the close button become available before it is tapped; the fail is then counted
  // within the tap, with no further frame.
  driver.RunSeconds(SimulatedAdNetwork::kInterstitialCloseDelaySeconds);
  Tap(*network->closeButton()->gameObject());
  EXPECT_EQ(GameDataManager::instance->FailCount(), fails + 1);
}

TEST_F(InterstitialSceneTest, OneComesOnTheWayBackToTheMainMenuFromGameplayOnly) {
  for (const ScreenType from : {ScreenType::FINISH, ScreenType::GAME}) {
    SCOPED_TRACE(ToString(from));
    StartLevel(5);
    AllowInterstitial();
    // Set by hand so that the two runs differ only in the screen being left, which ChangeScreen
    // reads from here.
    ScreenManager::instance->lastScreen = from;
    ScreenManager::instance->ChangeScreen(ScreenType::HOME);
    // Checks both directions at once: an interstitial must show when coming from GAME and must not
    // when coming from FINISH, though pacing allows it in both.
    EXPECT_EQ(network->shown() == SimulatedAdNetwork::Format::Interstitial,
              from == ScreenType::GAME);
  }
}

}  // namespace
