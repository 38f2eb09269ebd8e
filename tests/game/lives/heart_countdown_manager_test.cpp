#include "game/lives/heart_countdown_manager.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/lives/heart_system_event_manager.h"
#include "game/lives/heart_system_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace game {
namespace {

using engine::GameObject;
using engine::Text;

constexpr float kFrame = 1.0f / 60;

/// The hearts of the home screen: the count's manager and the countdown, each with its label.
class HeartsTest : public test::EngineTest {
 protected:
  /// The app starts: the managers are made and wired, then wake as a loaded scene's do (the
  /// catch-up runs on the next frame).
  void Open() {
    GameObject* managers = GameObject::Create("Managers");
    GameObject* hearts = GameObject::Create("Hearts");
    managers->SetActive(false);
    hearts->SetActive(false);
    count = managers->AddComponent<HeartSystemManager>();
    countLabel = GameObject::Create("Count")->AddComponent<Text>();
    count->_currentHeartCountText = countLabel;
    countdown = hearts->AddComponent<HeartCountdownManager>();
    timerLabel = GameObject::Create("Timer")->AddComponent<Text>();
    countdown->ShowOn(timerLabel);
    managers->SetActive(true);
    hearts->SetActive(true);
  }

  /// The app quits and is gone for `seconds` of local time.
  void CloseFor(double seconds) {
    driver.runtime().Quit();
    for (const engine::Component* c : std::initializer_list<const engine::Component*>{
             count, countLabel, countdown, timerLabel}) {
      GameObject::Destroy(c->gameObject());
    }
    driver.RunFrame();
    driver.clock().Advance(seconds);
  }

  /// A quit saved `ago` seconds before now, with `left` seconds on the countdown.
  void SaveQuit(double ago, float left) {
    store.SetString("DateQuit", driver.clock().LocalNow().AddSeconds(-ago).ToString());
    store.SetFloat("HeartCountdown", left);
  }

  int SavedHearts() const { return store.GetInt("CurrentHeartCount"); }

  HeartSystemManager* count = nullptr;
  HeartCountdownManager* countdown = nullptr;
  Text* countLabel = nullptr;
  Text* timerLabel = nullptr;
};

TEST_F(HeartsTest, AFreshInstallFillsUpAHeartAPeriodUntilMax) {
  Open();
  driver.RunFrame();
  EXPECT_EQ(countLabel->text, "0");
  EXPECT_EQ(timerLabel->text, "00:09");
  EXPECT_TRUE(countdown->_isTimerRunning);

  driver.RunSeconds(10.1);
  EXPECT_EQ(SavedHearts(), 1);
  EXPECT_EQ(countLabel->text, "1");
  EXPECT_EQ(store.GetFloat("HeartCountdown"), 10);  // saved as each period ends

  // The countdown runs on real time: the home screen, where it shows, holds game time still.
  engine::Time::SetTimeScale(0);
  driver.RunSeconds(10);
  EXPECT_EQ(SavedHearts(), 2);
  engine::Time::SetTimeScale(1);

  driver.RunSeconds(35);
  EXPECT_EQ(SavedHearts(), 5);
  EXPECT_EQ(countLabel->text, "5");
  EXPECT_EQ(timerLabel->text, "MAX");
  EXPECT_FALSE(countdown->_isTimerRunning);
  EXPECT_EQ(store.GetInt("IsHeartTimerRunning", -1), 0);
  driver.RunSeconds(30);
  EXPECT_EQ(SavedHearts(), 5);
}

/// A start after a quit: what was saved, and what the first frame shows.
struct StartCase {
  std::string name;
  int hearts;                     ///< saved count
  bool running;                   ///< saved "IsHeartTimerRunning"
  float countdown;                ///< saved "HeartCountdown"
  std::optional<double> quitAgo;  ///< seconds since the saved quit; none saved when unset
  std::string badQuit;            ///< a saved quit time that is not one, when set
  int raised;                     ///< periods finished by the catch-up
  int heartsAfter;
  std::string timerText;      ///< after the first frame (1/60 s of countdown)
  bool badCountdown = false;  ///< the saved countdown is no countdown, and refused
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class HeartsStartTest : public HeartsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HeartsStartTest, TheFirstFrameCreditsThePeriodsEndedSinceTheQuit) {
  const StartCase& c = GetParam();
  store.SetInt("CurrentHeartCount", c.hearts);
  store.SetInt("IsHeartTimerRunning", c.running ? 1 : 0);
  store.SetFloat("HeartCountdown", c.countdown);
  if (c.quitAgo) SaveQuit(*c.quitAgo, c.countdown);
  if (!c.badQuit.empty()) store.SetString("DateQuit", c.badQuit);
  int raised = 0;
  const engine::Subscription counting =
      HeartSystemEventManager::OnHeartCountdownFinished.Subscribe([&raised] { ++raised; });
  test::LogCapture errors(engine::LogLevel::Error);

  Open();
  driver.RunFrame();
  EXPECT_EQ(raised, c.raised);
  EXPECT_EQ(SavedHearts(), c.heartsAfter);
  EXPECT_EQ(countLabel->text, std::to_string(c.heartsAfter));
  EXPECT_EQ(timerLabel->text, c.timerText);
  if (c.badQuit.empty() && !c.badCountdown) {
    EXPECT_TRUE(errors.lines().empty());
  } else {
    ASSERT_EQ(errors.lines().size(), 1u);
    const char* key = c.badCountdown ? "\"HeartCountdown\"" : "\"DateQuit\"";
    EXPECT_NE(errors.lines()[0].find(key), std::string::npos) << errors.lines()[0];
  }
}

constexpr double kYear = 365.0 * 24 * 3600;

const StartCase kStartCases[] = {
    {"SeveralPeriodsWithPartOfOneLeft", 0, true, 4.5f, 27, "", 3, 3, "00:07"},
    {"ThreeAndAHalfPeriodsFillUp", 1, true, 5, 35, "", 4, 5, "MAX"},
    {"LessThanTheCountdownGivesNoHeart", 2, true, 8.5f, 3, "", 0, 2, "00:05"},
    {"ExactlyTheCountdownGivesOneAndAFullPeriod", 2, true, 6, 6, "", 1, 3, "00:09"},
    {"AQuitTimeAheadOfTheClockCreditsNothing", 2, true, 6.5f, -3600, "", 0, 2, "00:06"},
    {"NoQuitSavedResumesTheCountdown", 2, true, 6.5f, std::nullopt, "", 0, 2, "00:06"},
    {"AQuitTimeThatIsNotOneCreditsNothing", 2, true, 6.5f, std::nullopt, "last tuesday", 0, 2,
     "00:06"},
    {"FullStaysFull", 5, false, 10, 86400, "", 0, 5, "MAX"},
    {"AYearAwayStopsAtTheHeartThatFills", 0, true, 10, kYear, "", 5, 5, "MAX"},
    {"ASavedCountdownBelowZeroGivesOnlyTheHeartDue", 2, true, -50, 0, "", 1, 3, "00:09"},
    {"ASavedCountdownOverAPeriodWaitsAPeriod", 2, true, 500, 0, "", 0, 2, "00:09"},
    // Spoilt countdowns give nothing for free: a whole period is waited.
    {"ACountdownThatIsNoNumberWaitsAPeriod", 2, true, std::numeric_limits<float>::quiet_NaN(), 0,
     "", 0, 2, "00:09", true},
    {"AnEndlessCountdownWaitsAPeriod", 2, true, std::numeric_limits<float>::infinity(), 0, "", 0, 2,
     "00:09", true},
    {"ACountdownFarBelowZeroWaitsAPeriod", 2, true, -1e10f, 0, "", 0, 2, "00:09", true},
};

INSTANTIATE_TEST_SUITE_P(Starts, HeartsStartTest, ::testing::ValuesIn(kStartCases),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                           return info.param.name;
                         });

TEST_F(HeartsTest, TheQuitSavesTheCountdownAndTheTimeTheNextStartCountsFrom) {
  store.SetInt("CurrentHeartCount", 1);
  Open();
  driver.RunSeconds(2.5);
  CloseFor(0);
  EXPECT_NEAR(store.GetFloat("HeartCountdown"), 7.5f, 2 * kFrame);
  EXPECT_EQ(store.GetString("DateQuit"), driver.clock().LocalNow().ToString());

  driver.clock().Advance(21);  // two periods and part of the third
  Open();
  driver.RunFrame();
  EXPECT_EQ(SavedHearts(), 3);
  EXPECT_EQ(countdown->overClockedCount, 1);
  EXPECT_EQ(timerLabel->text, "00:06");
}

TEST_F(HeartsTest, AResumeCreditsTheTimeInTheBackgroundOnce) {
  store.SetInt("CurrentHeartCount", 1);
  Open();
  driver.RunSeconds(1);
  const float left = countdown->_timer;  // about 9

  // Frames that run while in the background do not count down; the resume credits the time.
  driver.clock().Pause();
  driver.RunSeconds(5);
  EXPECT_EQ(countdown->_timer, left);
  driver.clock().Advance(20);
  driver.clock().Resume();
  EXPECT_EQ(SavedHearts(), 3);
  EXPECT_NEAR(countdown->_timer, left + 20 - 25, 1e-4);

  // A clock set back while in the background credits nothing.
  driver.clock().Pause();
  driver.clock().SetLocalNow(driver.clock().LocalNow().AddSeconds(-3600));
  driver.clock().Resume();
  EXPECT_EQ(SavedHearts(), 3);
  EXPECT_NEAR(countdown->_timer, left - 5, 1e-4);

  // Quitting from the background counts the time away from when the app left.
  const engine::DateTime leftAt = driver.clock().LocalNow();
  driver.clock().Pause();
  driver.clock().Advance(30);
  CloseFor(0);
  EXPECT_EQ(store.GetString("DateQuit"), leftAt.ToString());
}

TEST_F(HeartsTest, SpendingAHeartStartsAFullCountdownOnlyWhenFull) {
  store.SetInt("CurrentHeartCount", 5);
  store.SetInt("IsHeartTimerRunning", 0);
  Open();
  driver.RunFrame();
  EXPECT_EQ(timerLabel->text, "MAX");

  HeartSystemEventManager::OnGameLost.Raise();
  EXPECT_EQ(SavedHearts(), 4);
  EXPECT_EQ(countLabel->text, "4");
  driver.RunSeconds(2.5);
  EXPECT_EQ(timerLabel->text, "00:07");

  // Spending another while refilling keeps the countdown's time.
  HeartSystemEventManager::OnGameLost.Raise();
  driver.RunFrame();
  EXPECT_EQ(SavedHearts(), 3);
  EXPECT_NEAR(countdown->_timer, 7.5f - kFrame, 1e-3);
}

}  // namespace
}  // namespace game
