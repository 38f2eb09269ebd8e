/*
 * Table tests for the two calculations behind the heart countdown: crediting time spent away, and
 * writing the seconds left as text.
 */
#include "game/lives/heart_refill.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(HeartRefillTest, TimeAwayEndsTheRunningPeriodThenWholePeriods) {
  const struct {
    const char* name;
    float countdown;
    double away;
    // These counts are ints, and 1e13 seconds hold about 1e12 periods, so the last row expects a
    // cap of a billion whole periods.
    int finished, overClocked;
    float timer;
  } rows[] = {
      {"less than the countdown", 8.5f, 3, 0, 0, 5.5f},
      {"exactly the countdown: a full period follows", 6, 6, 1, 0, 10},
      {"several periods, part of one left", 4.5f, 27, 3, 2, 7.5f},
      {"three and a half periods with half a period left", 5, 35, 4, 3, 10},
      {"none", 6, 0, 0, 0, 6},
      {"a countdown run out before the quit", 0, 0, 1, 0, 10},
      {"a clock set back", 6, -3600, 0, 0, 6},
      {"a clock set centuries ahead", 10, 1e13, 1'000'000'001, 1'000'000'000, 10},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The period is 10 seconds. With 4.5 left and 27 away, the running period uses 4.5; the
    // remaining 22.5 hold two whole periods and 2.5 of a third, which leaves 7.5 on the timer.
    const HeartCatchUp caught = CatchUpHearts(row.countdown, row.away, 10);
    EXPECT_EQ(caught.finishedPeriods, row.finished);
    EXPECT_EQ(caught.overClockedCount, row.overClocked);
    EXPECT_FLOAT_EQ(caught.timer, row.timer);
  }
}

TEST(HeartRefillTest, CountdownReadsWholeMinutesAndSecondsTruncated) {
  const struct {
    float timer;
    const char* text;
  } rows[] = {{125.7f, "02:05"},  {10, "00:10"},    {9.999f, "00:09"}, {60, "01:00"},
              {59.99f, "00:59"},  {0.99f, "00:00"}, {-0.5f, "00:00"},  {-7, "00:00"},
              {3599.9f, "59:59"}, {6000, "100:00"}};
  for (const auto& row : rows) EXPECT_EQ(CountdownText(row.timer), row.text) << row.timer;
}

}  // namespace
}  // namespace game
