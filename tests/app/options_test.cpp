/*
 * Feeds argument lists to app::ParseOptions and checks either what lands in app::Options or the
 * one-line error that comes back. Each test goes through Parse, which puts a program name in front
 * as in a real argv. The accepting tests cover values, inclusive upper bounds and combinations
 * that belong together; the refusing ones cover options that need a run without a window, and
 * malformed, out-of-range or conflicting arguments. Most of the refusals are rows of a table, so a
 * new rule usually means a new row rather than a new test.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes the list by value because the program name is inserted into it, while the case tables pass
// theirs as const. {"--level", "7"} reaches ParseOptions as a count of 3 with "ringfall" at index
// 0. No null pointer follows the last argument, unlike in main's argv, so the parser has to stop
// at the count.
bool Parse(std::vector<const char*> args, app::Options& out, std::string& error) {
  args.insert(args.begin(), "ringfall");
  return app::ParseOptions(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(OptionsTest, ReadsEveryOption) {
  app::Options o;
  std::string error;
  // Flags stand between options with values, so an option that took one argument too many or too
  // few would upset those after it. Either --headless or --screenshot is enough to let --autoplay
  // and --script through.
  ASSERT_TRUE(Parse({"--headless", "--frames",        "120",     "--seconds",
                     "2.5",        "--data-dir",      "/tmp/x",  "--seed",
                     "42",         "--screenshot",    "out.png", "--script",
                     "taps.json",  "--check-content", "--level", "7",
                     "--autoplay", "--boosters",      "--ads",   "fill=0.7,fail=0.2,latency=1.5",
                     "--offline",  "--if-locked",     "temp"},
                    o, error))
      << error;
  EXPECT_FLOAT_EQ(o.ads.fill, 0.7f);
  EXPECT_FLOAT_EQ(o.ads.fail, 0.2f);
  EXPECT_FLOAT_EQ(o.ads.latency, 1.5f);
  EXPECT_TRUE(o.offline);
  EXPECT_TRUE(o.tempIfLocked);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.checkContent);
  EXPECT_EQ(o.screenshot->string(), "out.png");
  EXPECT_EQ(o.script->string(), "taps.json");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(o.dataDir->string(), "/tmp/x");
  EXPECT_EQ(o.level, 7);
  EXPECT_TRUE(o.autoplay);
  EXPECT_TRUE(o.boosters);
  // Neither option was in the list, so both must still be unset. The two parses below reuse o and
  // rely on this to show that they set the field themselves.
  EXPECT_FALSE(o.report);
  EXPECT_FALSE(o.clock);

  ASSERT_TRUE(Parse({"--headless", "--autoplay", "--report", "json"}, o, error)) << error;
  EXPECT_TRUE(o.report);

  ASSERT_TRUE(Parse({"--clock", "2027-03-04 05:06:07"}, o, error)) << error;
  // Every field has a different value, so two swapped parts, such as month and day, would show.
  EXPECT_EQ(o.clock, (engine::DateTime{2027, 3, 4, 5, 6, 7}));
}

TEST(OptionsTest, TakesEachNumberUpToItsBound) {
  app::Options o;
  std::string error;
  // These are the largest values taken; the table of refusals goes just past several of them, for
  // example 60000000 frames here and 60000001 there. --session and --autoplay are present because
  // --levels and --rewarded are refused outside a session.
  ASSERT_TRUE(
      Parse({"--headless", "--seconds", "1000000", "--frames", "60000000", "--level", "9999",
             "--seed", "18446744073709551615", "--ads", "latency=3600", "--session", "--autoplay",
             "--levels", "10000", "--continues", "10000", "--rewarded", "10000"},
            o, error))
      << error;
  EXPECT_DOUBLE_EQ(*o.seconds, 1e6);
  EXPECT_EQ(o.frames, 60000000);
  EXPECT_EQ(o.level, 9999);
  // This is 2^64 - 1. It does not fit a signed 64-bit integer, and a double would round it up to
  // 2^64, so the seed must be read as an unsigned integer.
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_FLOAT_EQ(o.ads.latency, 3600);
  EXPECT_EQ(o.levels, 10000);
  EXPECT_EQ(o.continues, 10000);
  EXPECT_EQ(o.rewarded, 10000);
}

TEST(OptionsTest, ReadsASession) {
  app::Options o;
  std::string error;
  // --session needs --autoplay, which comes two arguments after it here, so such needs can be
  // judged only once the whole list has been read.
  ASSERT_TRUE(Parse({"--headless", "--session", "--levels", "4", "--autoplay", "--screenshots",
                     "shots", "--continues", "2", "--rewarded", "1", "--days", "3"},
                    o, error))
      << error;
  EXPECT_EQ(o.rewarded, 1);
  EXPECT_TRUE(o.session);
  EXPECT_EQ(o.levels, 4);
  EXPECT_EQ(o.days, 3);
  EXPECT_EQ(o.screenshots->string(), "shots");
  EXPECT_EQ(o.continues, 2);
}

TEST(OptionsTest, TheCollectorIsAnHttpOrHttpsUrlInAnyCase) {
  for (const char* url : {"http://127.0.0.1:8080/collect", "HTTPS://collector.example"}) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--analytics", url}, o, error)) << error;
    // The scheme is matched in any case but the text is kept as typed: HTTPS stays in capitals.
    EXPECT_EQ(o.analytics, url);
  }
}

TEST(OptionsTest, ReadsWhereTheBootFetchesTheRemoteConfiguration) {
  app::Options o;
  std::string error;
  // The value need not be a URL: the next test passes a plain r.json and it is taken.
  ASSERT_TRUE(Parse({"--headless", "--remote-config", "http://127.0.0.1:8080/config"}, o, error))
      << error;
  EXPECT_EQ(o.remoteConfig, "http://127.0.0.1:8080/config");
}

TEST(OptionsTest, TheBotReportsSessionsAndScriptsNeedARunWithoutAWindow) {
  struct Case {
    std::vector<const char*> args;
    const char* refused;  ///< the option the line names; null: taken
  };
  // Where several options need a run without a window, the one named does not follow the order of
  // the arguments: --autoplay before --report still gives --report, and --session is named rather
  // than the --autoplay it requires.
  const Case cases[] = {
      {{"--autoplay"}, "--autoplay"},
      {{"--autoplay", "--boosters"}, "--autoplay"},
      {{"--report", "json"}, "--report"},
      {{"--autoplay", "--report", "json", "--level", "3"}, "--report"},
      {{"--session", "--autoplay"}, "--session"},
      {{"--session", "--autoplay", "--days", "2", "--data-dir", "d"}, "--session"},
      {{"--script", "taps.json"}, "--script"},
      // Options the window uses.
      {{"--level", "3", "--frames", "10", "--seconds", "2", "--seed", "7", "--data-dir", "d",
        "--clock", "2027-03-04 05:06:07", "--ads", "fill=0.5", "--offline", "--analytics",
        "http://127.0.0.1:1/c", "--remote-config", "r.json"},
       nullptr},
      // Without a window: headless, or drawing a screenshot offscreen.
      {{"--headless", "--autoplay", "--report", "json", "--script", "taps.json"}, nullptr},
      {{"--headless", "--session", "--autoplay", "--report", "json"}, nullptr},
      {{"--screenshot", "s.png", "--autoplay", "--script", "taps.json"}, nullptr},
  };
  for (const auto& c : cases) {
    app::Options o;
    std::string error;
    const bool taken = Parse(c.args, o, error);
    // An accepted list has no message to compare, so the loop moves on. Printing front() needs at
    // least one argument in each row.
    if (!c.refused) {
      EXPECT_TRUE(taken) << c.args.front() << ": " << error;
      continue;
    }
    EXPECT_FALSE(taken) << c.refused;
    // The whole line is compared, not just the option's name, so a change of wording has to be
    // made here too.
    EXPECT_EQ(error, std::string(c.refused) + " runs without a window: add --headless");
  }
}

TEST(OptionsTest, RefusesBadArgumentsWithOneLineNamingTheOption) {
  struct Case {
    std::vector<const char*> args;
    // Text the error must contain: an option's name, a key such as fill, or the start of the full
    // message where the stated bounds matter.
    const char* mentions;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "-1"}, "--frames"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--fly"}, "--fly"},
      {{"--seed", "-3"}, "--seed"},
      {{"--screenshot"}, "--screenshot"},
      {{"--level", "0"}, "--level"},
      {{"--level", "two"}, "--level"},
      {{"--report", "xml"}, "--report"},
      {{"--report"}, "--report"},
      {{"--levels", "3"}, "--levels"},
      {{"--session"}, "--session"},
      {{"--session", "--autoplay", "--levels", "0"}, "--levels"},
      {{"--days", "2"}, "--days"},
      {{"--session", "--autoplay", "--days", "0"}, "--days"},
      {{"--session", "--autoplay", "--script", "t.json"}, "--session"},
      {{"--headless", "--report", "json", "--screenshot", "r.png"}, "--report"},
      {{"--boosters"}, "--boosters"},
      {{"--rewarded", "1"}, "--rewarded"},
      {{"--session", "--autoplay", "--rewarded", "-1"}, "--rewarded"},
      {{"--ads", "fill=2"}, "fill"},
      {{"--ads"}, "--ads"},
      {{"--clock"}, "--clock"},
      {{"--clock", "2027-02-30 10:00:00"}, "--clock"},
      {{"--clock", "2027-03-04"}, "--clock"},
      {{"--clock", "tomorrow"}, "--clock"},
      {{"--analytics"}, "--analytics"},
      {{"--analytics", "ftp://collector.example"}, "--analytics"},
      {{"--analytics", "collector.example:8080"}, "--analytics"},
      {{"--analytics", "http://"}, "--analytics"},
      {{"--if-locked"}, "--if-locked"},
      {{"--if-locked", "wait"}, "--if-locked expects 'temp', not 'wait'"},
      // Every number has an upper bound, which the line gives.
      {{"--seconds", "inf"}, "--seconds expects a number of seconds from 0 to 1000000, not 'inf'"},
      {{"--seconds", "4e7"}, "--seconds expects a number of seconds from 0 to 1000000"},
      {{"--frames", "60000001"}, "--frames expects a whole number of frames from 0 to 60000000"},
      {{"--frames", "99999999999"}, "--frames expects a whole number of frames from 0 to"},
      {{"--level", "10000"}, "--level expects a level number from 1 to 9999"},
      {{"--level", "4294967297"}, "--level expects a level number from 1 to 9999"},
      {{"--seed", "18446744073709551616"},
       "--seed expects a whole number from 0 to 18446744073709551615"},
      {{"--session", "--autoplay", "--levels", "10001"},
       "--levels expects a number of levels from 1 to 10000"},
      {{"--session", "--autoplay", "--continues", "10001"},
       "--continues expects a number of continues from 0 to 10000"},
      {{"--session", "--autoplay", "--rewarded", "2147483648"},
       "--rewarded expects a number of continues from 0 to 10000"},
      {{"--ads", "latency=3601"}, "--ads: latency expects a number of seconds from 0 to 3600"},
      {{"--remote-config"}, "--remote-config"},
      {{"--remote-config", ""}, "--remote-config"},
      // Reports and sessions start in the game scene, past the boot that fetches.
      {{"--headless", "--remote-config", "r.json", "--report", "json"}, "--remote-config"},
      {{"--headless", "--session", "--autoplay", "--remote-config", "r.json"}, "--remote-config"},
  };
  for (const auto& c : cases) {
    app::Options o;
    // A marker unlike anything in the table. No row holds a valid --frames, so losing the 99 would
    // mean that a refused parse had reset or overwritten the caller's options.
    o.frames = 99;
    std::string error;
    EXPECT_FALSE(Parse(c.args, o, error)) << c.mentions;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(o.frames, 99);  // nothing half-parsed
  }
}

}  // namespace
