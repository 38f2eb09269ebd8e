#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Parse(std::vector<const char*> args, app::Options& out, std::string& error) {
  args.insert(args.begin(), "ringfall");
  return app::ParseOptions(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(OptionsTest, ReadsEveryOption) {
  app::Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--frames",
                     "120",        "--seconds",
                     "2.5",        "--data-dir",
                     "/tmp/x",     "--seed",
                     "42",         "--screenshot",
                     "out.png",    "--script",
                     "taps.json",  "--check-content",
                     "--level",    "7",
                     "--autoplay", "--boosters",
                     "--report",   "json",
                     "--ads",      "fill=0.7,fail=0.2,latency=1.5",
                     "--offline"},
                    o, error))
      << error;
  EXPECT_FLOAT_EQ(o.ads.fill, 0.7f);
  EXPECT_FLOAT_EQ(o.ads.fail, 0.2f);
  EXPECT_FLOAT_EQ(o.ads.latency, 1.5f);
  EXPECT_TRUE(o.offline);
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
  EXPECT_TRUE(o.report);
}

TEST(OptionsTest, ReadsASession) {
  app::Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--session", "--levels", "4", "--autoplay", "--screenshots",
                     "shots", "--continues", "2", "--rewarded", "1"},
                    o, error))
      << error;
  EXPECT_EQ(o.rewarded, 1);
  EXPECT_TRUE(o.session);
  EXPECT_EQ(o.levels, 4);
  EXPECT_EQ(o.screenshots->string(), "shots");
  EXPECT_EQ(o.continues, 2);
}

TEST(OptionsTest, ReadsWhereTheBootFetchesTheRemoteConfiguration) {
  app::Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--remote-config", "http://127.0.0.1:8080/config"}, o, error))
      << error;
  EXPECT_EQ(o.remoteConfig, "http://127.0.0.1:8080/config");
}

TEST(OptionsTest, RefusesBadArgumentsWithOneLineNamingTheOption) {
  struct Case {
    std::vector<const char*> args;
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
      {{"--session", "--autoplay", "--script", "t.json"}, "--session"},
      {{"--boosters"}, "--boosters"},
      {{"--rewarded", "1"}, "--rewarded"},
      {{"--session", "--autoplay", "--rewarded", "-1"}, "--rewarded"},
      {{"--ads", "fill=2"}, "fill"},
      {{"--ads"}, "--ads"},
      {{"--remote-config"}, "--remote-config"},
      {{"--remote-config", ""}, "--remote-config"},
      // Reports and sessions start in the game scene, past the boot that fetches.
      {{"--headless", "--remote-config", "r.json", "--report", "json"}, "--remote-config"},
      {{"--headless", "--session", "--autoplay", "--remote-config", "r.json"}, "--remote-config"},
  };
  for (const auto& c : cases) {
    app::Options o;
    o.frames = 99;
    std::string error;
    EXPECT_FALSE(Parse(c.args, o, error)) << c.mentions;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(o.frames, 99);  // nothing half-parsed
  }
}

}  // namespace
