#include "game/services/game_starter.h"

#include "engine/platform/http_client.h"
#include "engine/platform/publisher_sdk.h"
#include "engine/platform/remote_config_source.h"
#include "engine/platform/simulated_ad_network.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "game/core/content_catalog.h"
#include "game/scenes/boot_scene.h"
#include "game/services/max_manager.h"
#include "game/services/remote_config_manager.h"
#include "tests/support/analytics_log.h"
#include "tests/support/engine_test.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <thread>

namespace {

using game::GameStarter;
using namespace std::chrono_literals;
using Awaitables = GameStarter::Awaitables;

/// The publisher's SDK, reporting when the test says.
class ScriptedPublisher final : public engine::PublisherSdk {
 public:
  void Initialize() override {}
  bool IsInitialized() const override { return _up; }
  void Report() {
    _up = true;
    onInitialized.Raise();
  }

 private:
  bool _up = false;
};

/// A header-bidding partner counting its starts: one per initialisation of the ads manager.
class CountingPartner final : public engine::HeaderBidding {
 public:
  int starts = 0;
  void Initialize(const std::string&, const std::string&) override { ++starts; }
  void RequestBid(const BidRequest&, std::function<void(const BidResult&)> done) override {
    done({.ok = true, .response = "bid"});
  }
};

constexpr char kRecord[] = R"({"LevelConfig": "{\"LevelRewardPrice\": 80}", "MoveCountIndex": 1})";

/// The boot scene on a bare engine: the ad network reports after `adSeconds` (started as the
/// platform starts it), the publisher when the test says, the remote configuration from
/// `remoteAt`; the game scene only counts its loads.
class GameStarterTest : public test::EngineTest {
 protected:
  void Boot(float adSeconds, const std::string& remoteAt) {
    engine::SceneManager::RegisterScene(1, "Game", [this](engine::Scene&) { ++gameLoads; });
    network = engine::SimulatedAdNetwork::Create({.latency = adSeconds}, 1);
    network->Initialize();
    game::StartupServices services{.content = &content,
                                   .adNetwork = network,
                                   .headerBidding = &partner,
                                   .publisherSdk = &publisher};
    if (!remoteAt.empty()) {
      services.remoteConfigSource = [this, remoteAt] {
        return std::make_unique<engine::RemoteConfigSource>(driver.host().http(), remoteAt);
      };
    }
    game::RegisterBootScene(services);
    engine::SceneManager::LoadScene(game::kBootSceneBuildIndex);
    starter = engine::SceneManager::GetActiveScene()
                  ->FindRoot("Game Starter")
                  ->GetComponent<GameStarter>();
    bar = starter->slider.get();
  }

  /// Frames, with real time for the fetch to come back, until the remote configuration reported;
  /// the bar's value before the frame it reported in.
  float RunUntilTheRemoteReports() {
    float before = bar ? bar->value() : 0;
    for (int frame = 0; frame < 600 && starter->awaitables().contains(Awaitables::Remote);
         ++frame) {
      before = bar ? bar->value() : 0;
      driver.RunFrame();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(starter && starter->awaitables().contains(Awaitables::Remote));
    return before;
  }

  std::string RecordFile(const std::string& text) {
    std::ofstream(dir / "remote.json") << text;
    return (dir / "remote.json").string();
  }

  test::TempDir dir{"ringfall-boot"};
  game::ContentCatalog content;  // not loaded: the default record and ads
  ScriptedPublisher publisher;
  CountingPartner partner;
  engine::SimulatedAdNetwork* network = nullptr;
  engine::Ref<GameStarter> starter;
  engine::Ref<engine::Slider> bar;
  int gameLoads = 0;
  test::AnalyticsLog events;
};

TEST_F(GameStarterTest, AllThreeReadyAfterTwoSecondsTheBarRunsToItsEndAndTheGameLoads) {
  Boot(1.9f, RecordFile(kRecord));
  driver.RunSeconds(2);
  EXPECT_EQ(starter->awaitables(), (std::set{Awaitables::Korvel, Awaitables::Remote}));
  publisher.Report();
  EXPECT_NEAR(RunUntilTheRemoteReports(), 0.25f, 0.02f) << "two of the eight seconds crept";
  EXPECT_TRUE(starter->isSceneLoaded);
  EXPECT_EQ(partner.starts, 1) << "the ads manager is initialised once all have reported";
  EXPECT_EQ(game::RemoteConfigManager::Instance->RemoteConfig.LevelRewardPrice, 80);

  int frames = 1;  // the bar began its run in the frame the last report came
  while (gameLoads == 0 && frames < 60) {
    EXPECT_LT(bar->value(), 1.0f + 1e-6f);
    driver.RunFrame();
    ++frames;
  }
  EXPECT_EQ(gameLoads, 1);
  EXPECT_LE(frames * driver.frameSeconds(), 0.1f + 1e-4f) << "at 10 a second from 0.25";
  EXPECT_FALSE(starter) << "the boot scene is gone";
  // The time-out path does not run: no second load or initialisation.
  driver.RunSeconds(8);
  EXPECT_EQ(gameLoads, 1);
  EXPECT_EQ(partner.starts, 1);
  EXPECT_EQ(events.Names(), (std::vector<std::string>{"ab_cohort", "game_start"}));
}

TEST_F(GameStarterTest, AFailedFetchLeavesTheBootToItsTimeOut) {
  Boot(1, (dir / "absent.json").string());
  driver.RunSeconds(1.5);
  publisher.Report();
  for (int frame = 0; frame < 30; ++frame) {  // the failure comes back; nothing reports
    driver.RunFrame();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(starter->awaitables(), std::set{Awaitables::Remote});
  driver.RunSeconds(7.9 - 2);
  EXPECT_EQ(gameLoads, 0);
  EXPECT_EQ(partner.starts, 0);
  EXPECT_GT(bar->value(), 0.97f) << "the bar near its end";
  driver.RunSeconds(0.2);
  EXPECT_EQ(gameLoads, 1) << "at eight seconds";
  EXPECT_EQ(partner.starts, 1);
  // A report after the boot scene is gone reaches nothing.
  game::RemoteConfigManager::OnInitialized.Raise();
  driver.RunSeconds(1);
  EXPECT_EQ(gameLoads, 1);
  EXPECT_EQ(partner.starts, 1);
  EXPECT_EQ(events.Names(), std::vector<std::string>{"game_start"}) << "no cohort, one start";
}

TEST_F(GameStarterTest, ThePublisherBeforeTheAdNetworkStartsTheFetchAtOnceAndTheLoadWaits) {
  test::LocalHttpServer server;
  server.Script({{.body = kRecord}});
  Boot(3, server.Url("/config"));
  driver.RunSeconds(0.5);
  EXPECT_TRUE(server.Requests().empty()) << "no fetch before the publisher's SDK is up";
  publisher.Report();
  EXPECT_TRUE(server.WaitForRequests(1, 2s)) << "the fetch starts at once";
  RunUntilTheRemoteReports();
  EXPECT_EQ(starter->awaitables(), std::set{Awaitables::Max});
  driver.RunSeconds(2.4);  // 2.9 s in
  EXPECT_EQ(gameLoads, 0) << "waiting for the ad network";
  EXPECT_EQ(partner.starts, 0);
  driver.RunSeconds(0.3);
  EXPECT_EQ(partner.starts, 1);
  EXPECT_TRUE(driver.RunUntil([&] { return gameLoads == 1; }, 12));
  driver.RunSeconds(6);
  EXPECT_EQ(gameLoads, 1);
  EXPECT_EQ(partner.starts, 1);
}

TEST_F(GameStarterTest, WithoutARemoteServiceThereIsNoFetchToWaitFor) {
  Boot(0.5f, "");
  driver.RunFrame();
  publisher.Report();
  EXPECT_EQ(starter->awaitables(), std::set{Awaitables::Max});
  EXPECT_TRUE(driver.RunUntil([&] { return gameLoads == 1; }, 60)) << "well before 8 s";
  EXPECT_EQ(partner.starts, 1);
}

}  // namespace
