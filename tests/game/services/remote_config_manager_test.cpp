/*
 * Feeds a RemoteConfigManager hand-built fetch results and checks what becomes of the record in
 * use, the move switch, the ready report and the log. Most tests pass a fetch straight to
 * FetchComplete, so they need no network; the last one sends a real request to a local server and
 * abandons it through StopFetch. The fixture's report counter and log capture are the shared
 * observers, and the loops clear the log before each case because they expect exactly one line
 * from it.
 */
#include "game/services/remote_config_manager.h"

#include "engine/platform/http_client.h"
#include "engine/scene/game_object.h"
#include "tests/support/analytics_log.h"
#include "tests/support/engine_test.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>
#include <thread>

namespace {

using game::RemoteConfig;
using game::RemoteConfigManager;
using namespace std::chrono_literals;

/// A manager holding an authored record, counting its `OnInitialized` reports.
class RemoteConfigManagerTest : public test::EngineTest {
 protected:
  RemoteConfigManagerTest() {
    manager->RemoteConfig.LevelRewardPrice = 50;
    manager->RemoteConfig.LevelIndex = 0;
  }

  /// A successful fetch of the JSON object `values`.
  static engine::RemoteConfigFetch Fetched(const std::string& values) {
    // Text that does not parse is noted as a non-fatal failure and still returned with succeeded
    // false, so a mistyped literal shows up here and not only in the case that uses it.
    engine::RemoteConfigFetch fetch;
    std::string error;
    fetch.succeeded = engine::RemoteConfigValues::Parse(values, fetch.values, error);
    EXPECT_TRUE(fetch.succeeded) << error;
    return fetch;
  }

  // Members are built in the order written: the manager comes first and the log capture last, so
  // lines logged while the component is created are not counted by the tests.
  RemoteConfigManager* manager =
      engine::GameObject::Create("Remote")->AddComponent<RemoteConfigManager>();
  int reports = 0;
  engine::Subscription counted =
      RemoteConfigManager::OnInitialized.Subscribe([this] { ++reports; });
  test::LogCapture log{engine::LogLevel::Info};
};

TEST_F(RemoteConfigManagerTest, AFetchedRecordReplacesTheOneInUseAndTheMoveSwitchFollows) {
  struct Case {
    const char* name;
    std::string values;
    int price, levelIndex, moveCountIndex;
    const char* cohort;  ///< the A/B cohort reported; none when null
  };
  const Case cases[] = {
      // A cohort no experiment names still replaces the record, and reports nothing.
      {"cohort 2", R"({"LevelConfig": "{\"LevelIndex\": 2}", "MoveCountIndex": 1})", 50, 2, 1,
       nullptr},
      {"cohort 1", R"({"LevelConfig": "{\"LevelIndex\": 1}", "MoveCountIndex": 1})", 50, 1, 1,
       "NewLevels"},
      {"reward 80", R"({"LevelConfig": "{\"LevelRewardPrice\": 80}", "MoveCountIndex": 1})", 80, 0,
       1, "Baseline"},
      {"no move limit", R"({"LevelConfig": "{}", "MoveCountIndex": 0})", 50, 0, 0, "Baseline"},
      {"truncated", R"({"LevelConfig": "{}", "MoveCountIndex": 2.7})", 50, 0, 2, "Baseline"},
      {"move switch absent", R"({"LevelConfig": "{}"})", 50, 0, 1, "Baseline"},
  };
  test::AnalyticsLog events;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One manager serves all the cases. Without this reset the price of 80 from the third case
    // would still be in use when the fourth begins.
    manager->RemoteConfig.LevelRewardPrice = 50;
    manager->RemoteConfig.LevelIndex = 0;
    // Starting from 1, a fetched 0 must change the switch to 0 and 2.7 must lose its fraction and
    // give 2, while a fetch without the key must leave it reading 1.
    manager->moveCountIndex = 1;
    reports = 0;
    log.Clear();
    events.Clear();
    manager->FetchComplete(Fetched(c.values));
    if (c.cohort) {
      // An assertion, because the next check indexes the first event and must not run on an empty
      // list.
      ASSERT_EQ(events.Names(), std::vector<std::string>{"ab_cohort"});
      EXPECT_EQ(events.Fields("ab_cohort")[0],
                (nlohmann::json{{"experiment", "QTZ_Anroid_Level"}, {"cohort", c.cohort}}));
    } else {
      EXPECT_TRUE(events.Names().empty());
    }
    EXPECT_EQ(manager->RemoteConfig.LevelRewardPrice, c.price);
    EXPECT_EQ(manager->RemoteConfig.LevelIndex, c.levelIndex);
    EXPECT_EQ(manager->moveCountIndex, c.moveCountIndex);
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("LevelRewardPrice " + std::to_string(c.price)), std::string::npos)
        << log.lines()[0];
  }
}

TEST_F(RemoteConfigManagerTest, AFailedOrUnreadableFetchKeepsTheRecordAndSaysSoOnce) {
  // Only the error text is filled in; the case counts on a fresh fetch not being marked as
  // succeeded.
  engine::RemoteConfigFetch failed;
  failed.error = "http://127.0.0.1:1/config: connection refused";
  struct Case {
    const char* name;
    engine::RemoteConfigFetch fetch;
    const char* said;
  };
  // Where these fetches carry a move switch it is 0, unlike the 1 in use, so applying it despite a
  // refused record would show. The last two parse as outer JSON and fail only in the record text
  // nested inside.
  const Case cases[] = {
      {"failed", failed, "connection refused"},
      {"no record", Fetched(R"({"MoveCountIndex": 0})"), "LevelConfig: no record text"},
      {"record not JSON",
       Fetched(R"({"LevelConfig": "{\"LevelRewardPrice\": 80", "MoveCountIndex": 0})"),
       "LevelConfig: "},
      {"record of the wrong shape",
       Fetched(R"({"LevelConfig": "{\"LevelRewardPrice\": -80}", "MoveCountIndex": 0})"),
       "LevelConfig: LevelRewardPrice: expected coins from 0 to 10000, got -80"},
  };
  // Nothing but the log is reset here, since no case may change anything. The report counter runs
  // over the whole loop, so one stray report fails every later case too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    manager->FetchComplete(c.fetch);
    EXPECT_EQ(manager->RemoteConfig.LevelRewardPrice, 50);
    EXPECT_EQ(manager->moveCountIndex, 1) << "not read from a fetch that did not take";
    EXPECT_EQ(reports, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.said), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("the record in use stays"), std::string::npos);
  }
}

TEST_F(RemoteConfigManagerTest, WithoutAServiceNothingIsFetched) {
  // With no source set the call refuses at once and logs one line; the two frames show that
  // nothing arrives afterwards.
  EXPECT_FALSE(manager->FetchDataAsync());
  driver.RunFrames(2);
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(RemoteConfigManagerTest, AFetchGivenUpNeverLands) {
  test::LocalHttpServer server;
  // The answer would set the price to 80 if it landed, and its 200 ms delay leaves time to give up
  // first.
  server.Script({{.body = R"({"LevelConfig": "{\"LevelRewardPrice\": 80}"})", .delay = 200ms}});
  manager->source =
      std::make_unique<engine::RemoteConfigSource>(driver.host().http(), server.Url("/config"));
  EXPECT_TRUE(manager->FetchDataAsync());
  EXPECT_FALSE(manager->FetchDataAsync()) << "one fetch a run";
  // Waits until the server has the request, so that StopFetch abandons one already under way.
  ASSERT_TRUE(server.WaitForRequests(1, 2s));
  manager->StopFetch();
  // Forty sleeps of 10 ms make at least 400 ms, twice the server's delay.
  for (int frame = 0; frame < 40; ++frame) {  // past the server's answer
    driver.RunFrame();
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(manager->RemoteConfig.LevelRewardPrice, 50);
  EXPECT_EQ(reports, 0);
  // The single line is the one for the abandoned fetch, so the refused second call logged nothing.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(server.Url("/config") + ": no answer in time"), std::string::npos)
      << log.lines()[0];
}

}  // namespace
