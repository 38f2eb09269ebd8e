// The analytics of headless sessions and level reports, written to the saved state's folder and
// sent to a local collector.
#include "app/analytics_start.h"

#include "app/autoplay.h"
#include "app/session.h"
#include "engine/store/sqlite_key_value_store.h"
#include "tests/game/scenes/scene_test_support.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

/// An event as both sinks keep it, without the time each stamps on it.
json Stripped(const json& record) {
  return {{"name", record["name"]}, {"fields", record["fields"]}};
}

/// The events of the analytics file, in order.
std::vector<json> FileEvents(const std::filesystem::path& file) {
  std::vector<json> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) events.push_back(Stripped(json::parse(line)));
  return events;
}

/// The events the collector received in `requests`, by their number in the device's count, each
/// with every copy that came.
std::map<long, std::vector<json>> Received(
    const std::vector<test::LocalHttpServer::Request>& requests) {
  std::map<long, std::vector<json>> byNumber;
  for (const auto& request : requests) {
    for (const json& event : json::parse(request.body)) {
      const std::string id = event["id"];
      byNumber[std::stol(id.substr(id.rfind('-') + 1))].push_back(Stripped(event));
    }
  }
  return byNumber;
}

/// A saved state in a folder of its own, and a collector.
class AnalyticsSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(saved, nullptr); }

  test::TempDir dir{"ringfall-analytics"};
  const std::unique_ptr<engine::SqliteKeyValueStore> saved =
      engine::SqliteKeyValueStore::Open(dir / "save.db");
  test::LocalHttpServer collector;
};

TEST_F(AnalyticsSessionTest, EveryEventReachesTheCollectorOnceAcrossARestartWhileItWasDown) {
  collector.SetDefault({.status = 503});  // down for the whole first run

  app::SessionRun run;
  run.plays = 2;
  run.store = saved.get();
  run.dataDir = dir.path();
  run.analytics = collector.Url("/collect");
  app::SessionReport report;
  std::string error;
  ASSERT_TRUE(app::PlaySession(game::scene_test::Content(), run, report, error)) << error;
  const std::vector<json> firstRun = FileEvents(dir / app::kAnalyticsFileName);
  ASSERT_GE(firstRun.size(), 2u);
  EXPECT_EQ(firstRun[0]["name"], "game_start");
  EXPECT_EQ(firstRun[1]["name"], "mission_started");
  EXPECT_EQ(firstRun[1]["fields"]["mission_name"], "Level_1");
  const std::size_t refused = collector.Requests().size();
  ASSERT_GT(refused, 0u) << "the first run tried";

  // The next start, on the same saved state, with the collector back.
  collector.SetDefault({});
  ASSERT_TRUE(app::PlaySession(game::scene_test::Content(), run, report, error)) << error;
  const std::vector<json> written = FileEvents(dir / app::kAnalyticsFileName);
  ASSERT_GT(written.size(), firstRun.size()) << "the second run's events follow the first's";

  std::vector<test::LocalHttpServer::Request> requests = collector.Requests();
  requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(refused));
  const auto received = Received(requests);
  std::vector<json> delivered;
  for (const auto& [number, copies] : received) {
    EXPECT_EQ(copies.size(), 1u) << "event " << number << " was sent again";
    delivered.push_back(copies.front());
  }
  EXPECT_EQ(delivered, written) << "each event once, in the order it happened";
}

TEST_F(AnalyticsSessionTest, ALevelReportKeepsItsStateAndEventsInTheDataFolderAndSendsThemOn) {
  app::LevelRun run;
  run.store = saved.get();
  run.dataDir = dir.path();
  run.analytics = collector.Url("/collect");
  const app::LevelReport report = app::PlayLevel(game::scene_test::Content(), run);
  ASSERT_EQ(report.outcome, "win");

  EXPECT_EQ(saved->GetInt("LevelAttemptNumber"), 1) << "the level's start is saved there";
  EXPECT_EQ(saved->GetInt("Tutorial"), 1) << "and the player's first drag";
  const std::vector<json> written = FileEvents(dir / app::kAnalyticsFileName);
  ASSERT_GE(written.size(), 2u);
  EXPECT_EQ(written[1]["name"], "mission_started");
  std::vector<json> delivered;
  for (const auto& [number, copies] : Received(collector.Requests())) {
    delivered.push_back(copies.front());
  }
  EXPECT_EQ(delivered, written) << "the collector has every event the file has";
}

}  // namespace
