/*
 * Tests date arithmetic and the text form of dates, the real clock, and the time values the engine
 * offers per frame. The real clock is compared with a tolerance, because time passes while the
 * test runs. The driver-based tests step a fake clock in frames of 1/60 second, so their results
 * can be worked out beforehand.
 */
#include "engine/time/clock.h"

#include "engine/time/time.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using engine::DateTime;

TEST(DateTimeTest, TextFormRoundTripsAndRejectsWhatIsNotADate) {
  const DateTime t{2026, 2, 28, 23, 59, 58};
  EXPECT_EQ(t.ToString(), "2026-02-28 23:59:58");
  DateTime back;
  ASSERT_TRUE(DateTime::Parse(t.ToString(), back));
  EXPECT_EQ(back, t);
  EXPECT_EQ(t.AddSeconds(3).ToString(), "2026-03-01 00:00:01");
  // 86400 seconds are one day, and 2024 is a leap year, so 28 February leads to the 29th.
  EXPECT_EQ(DateTime({2024, 2, 28, 12, 0, 0}).AddSeconds(86400).ToString(), "2024-02-29 12:00:00");
  EXPECT_DOUBLE_EQ(t.AddSeconds(90).SecondsSince(t), 90);

  for (const char* bad : {"", "2026-02-30 00:00:00", "2026-13-01 00:00:00", "2026-01-01",
                          "2026-01-01 24:00:00", "2026-01-01 10:00:00 extra", "yesterday"}) {
    // Starts as a valid date, so a failed parse that had already written some of its fields would
    // be noticed.
    DateTime out = t;
    EXPECT_FALSE(DateTime::Parse(bad, out)) << bad;
    EXPECT_EQ(out, t) << bad;
  }
}

TEST(RealClockTest, StartsAtTheLocalTimeGivenOrTheSystems) {
  // The clock is read just after it is made: a second or so may have passed, never less.
  const DateTime start{2031, 7, 14, 8, 30, 0};
  const double since = engine::RealClock(start).LocalNow().SecondsSince(start);
  EXPECT_GE(since, 0);
  EXPECT_LT(since, 5);

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, while DateTime takes the calendar numbers.
  const DateTime system{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour,        local.tm_min,     local.tm_sec};
  EXPECT_NEAR(engine::RealClock().LocalNow().SecondsSince(system), 0, 5);
}

// Remembers the app notifications it received.
struct AppWatcher : engine::Component {
  std::vector<std::string> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { seen.push_back("quit"); }
};

class ClockTest : public test::EngineTest {};

TEST_F(ClockTest, FakeClockDrivesLocalTimeAndAppNotifications) {
  auto* watcher = engine::GameObject::Create("w")->AddComponent<AppWatcher>();
  driver.clock().SetLocalNow({2026, 12, 31, 23, 59, 59});
  // Running frames moves the fake local time too, here by one second across the end of the year.
  driver.RunSeconds(1.0);
  EXPECT_EQ(driver.clock().LocalNow().ToString(), "2027-01-01 00:00:00");

  driver.clock().Pause();
  driver.clock().Resume();
  driver.runtime().Quit();
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST_F(ClockTest, FrameTimeScalesAndSmooths) {
  driver.RunFrames(10);
  EXPECT_NEAR(engine::Time::DeltaTime(), 1.0f / 60, 1e-6);
  EXPECT_NEAR(engine::Time::TimeSinceStart(), 10.0 / 60, 1e-6);
  engine::Time::SetTimeScale(0.5f);
  // Ten frames at full speed and ten at half speed give 10/60 + 5/60 = 15/60 of scaled time, while
  // unscaled and real time reach 20/60.
  driver.RunFrames(10);
  EXPECT_NEAR(engine::Time::DeltaTime(), 0.5f / 60, 1e-6);
  EXPECT_NEAR(engine::Time::UnscaledDeltaTime(), 1.0f / 60, 1e-6);
  EXPECT_NEAR(engine::Time::TimeSinceStart(), 15.0 / 60, 1e-5);
  EXPECT_NEAR(engine::Time::UnscaledTime(), 20.0 / 60, 1e-5);
  EXPECT_GT(engine::Time::SmoothDeltaTime(), 0.5f / 60);  // still catching up with the change
  EXPECT_LT(engine::Time::SmoothDeltaTime(), 1.0f / 60);
  EXPECT_EQ(engine::Time::FrameCount(), 20u);
  EXPECT_NEAR(engine::Time::RealtimeSinceStartup(), 20.0 / 60, 1e-5);
}

}  // namespace
