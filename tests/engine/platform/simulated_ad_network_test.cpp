#include "engine/platform/simulated_ad_network.h"

#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::AdError;
using engine::AdInfo;
using engine::SimulatedAdNetwork;
using engine::SimulatedAdSettings;

TEST(SimulatedAdSettingsTest, ReadsItsFieldsAndNamesTheOneThatIsWrong) {
  struct Case {
    const char* text;
    bool ok;
    SimulatedAdSettings expected;
    const char* named;  ///< a word the error must hold
  };
  // The empty text shows the defaults: fill 1, fail 0, latency 0.5. The latency range includes
  // 3600 itself, while 1e30 is a proper number but out of range.
  const Case cases[] = {
      {"fill=0.7,fail=0.2,latency=1.5", true, {0.7f, 0.2f, 1.5f}, ""},
      {"latency=3", true, {1, 0, 3}, ""},
      {"", true, {1, 0, 0.5f}, ""},
      {"fill=1.5", false, {}, "fill"},
      {"fail=-0.1", false, {}, "fail"},
      {"latency=soon", false, {}, "latency"},
      {"latency=3600", true, {1, 0, 3600}, ""},
      {"latency=1e30", false, {}, "from 0 to 3600"},
      {"fill=0.5,speed=2", false, {}, "speed"},
      {"fill", false, {}, "fill"},
      {"fail=0.1,fail=0.2", false, {}, "twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SimulatedAdSettings settings;
    std::string error;
    ASSERT_EQ(SimulatedAdSettings::Parse(c.text, settings, error), c.ok) << error;
    if (c.ok) {
      EXPECT_FLOAT_EQ(settings.fill, c.expected.fill);
      EXPECT_FLOAT_EQ(settings.fail, c.expected.fail);
      EXPECT_FLOAT_EQ(settings.latency, c.expected.latency);
    } else {
      EXPECT_NE(error.find(c.named), std::string::npos) << error;
      // The text "fill=0.5,speed=2" begins with a valid field, yet fill must still be 1
      // afterwards: a parse that fails changes nothing, not even from the fields it had read.
      EXPECT_FLOAT_EQ(settings.fill, 1) << "kept on an error";
    }
  }
}

/// A simulated network on a headless engine, with a finger for its buttons.
class SimulatedAdNetworkTest : public test::EngineTest {
 protected:
  // Logs the reward and the two hidden events in one list, so tests can compare their order as
  // well as their number.
  SimulatedAdNetwork* Make(SimulatedAdSettings settings, std::uint64_t seed = 1) {
    SimulatedAdNetwork* network = SimulatedAdNetwork::Create(settings, seed);
    // The handles are kept in the fixture so that the subscriptions outlast this function.
    _subscriptions.push_back(network->onRewardedAdReceivedReward.Subscribe(
        [this](const AdInfo& info) { events.push_back("reward " + info.placement); }));
    _subscriptions.push_back(network->onRewardedAdHidden.Subscribe(
        [this](const AdInfo&) { events.push_back("rewarded hidden"); }));
    _subscriptions.push_back(network->onInterstitialHidden.Subscribe(
        [this](const AdInfo&) { events.push_back("interstitial hidden"); }));
    return network;
  }

  /// A finger taps the middle of `button`.
  void Tap(const engine::Button& button) {
    const auto corners = button.GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 are opposite, so their mean is the centre: (10, 20) and (50, 40) give (30,
    // 30).
    const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // Press and release each get a frame of their own, so the button sees a finger go down and
    // then come up.
    driver.input().Press(engine::PointerSource::Script, 0, at);
    driver.RunFrame();
    driver.input().Release(engine::PointerSource::Script, 0, at);
    driver.RunFrame();
  }

  std::vector<std::string> events;

 private:
  std::vector<engine::Subscription> _subscriptions;
};

TEST_F(SimulatedAdNetworkTest, ALoadAnswersAfterItsLatencyAsFilledNotFilledOrFailed) {
  struct Case {
    float fill, fail;
    const char* outcome;
  };
  // The last case has both chances at 1 and expects the network error, so a failure takes
  // precedence over a fill.
  for (const Case c : {Case{1, 0, "loaded"}, Case{0, 0, "no fill"}, Case{1, 1, "network error"}}) {
    SCOPED_TRACE(c.outcome);
    SimulatedAdNetwork* network = Make({.fill = c.fill, .fail = c.fail, .latency = 1.5f});
    std::string outcome;
    auto loaded =
        network->onInterstitialLoaded.Subscribe([&](const AdInfo&) { outcome = "loaded"; });
    auto failed = network->onInterstitialLoadFailed.Subscribe(
        [&](const std::string&, const AdError& error) { outcome = error.message; });
    network->LoadInterstitial("unit");
    // Stops at 1.4 s and then at 1.6 s, on either side of the 1.5 s latency, with room for whole
    // frames.
    driver.RunSeconds(1.4);
    EXPECT_EQ(outcome, "") << "still loading";
    driver.RunSeconds(0.2);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(network->IsInterstitialReady("unit"), c.fill == 1 && c.fail == 0);
    // Removes this network before the next case creates its own.
    engine::GameObject::Destroy(network->gameObject());
  }
}

TEST_F(SimulatedAdNetworkTest, ItReportsItsStartOnceAfterItsLatency) {
  SimulatedAdNetwork* network = Make({.latency = 1.5f});
  int reports = 0;
  auto started = network->onSdkInitialized.Subscribe([&] { ++reports; });
  network->Initialize();
  EXPECT_EQ(reports, 0) << "never inside the call";
  driver.RunSeconds(1.4);
  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(network->IsInitialized());
  // Called at 1.4 s. If it restarted the wait, the report would come at about 2.9 s and the check
  // at 1.6 s would fail.
  network->Initialize();  // once started, a second start changes nothing
  driver.RunSeconds(0.2);
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(network->IsInitialized());
  network->Initialize();
  driver.RunSeconds(2);
  EXPECT_EQ(reports, 1);
}

TEST_F(SimulatedAdNetworkTest, TheSameSeedFillsTheSameLoads) {
  std::vector<std::vector<bool>> runs;
  for (int run = 0; run < 2; ++run) {
    SimulatedAdNetwork* network = Make({.fill = 0.5f, .fail = 0, .latency = 0}, 7);
    // The reference stays valid while it is in use: the vector grows again only in the next run,
    // when this run's subscriptions are gone.
    std::vector<bool>& fills = runs.emplace_back();
    auto loaded =
        network->onRewardedAdLoaded.Subscribe([&](const AdInfo&) { fills.push_back(true); });
    auto failed = network->onRewardedAdLoadFailed.Subscribe(
        [&](const std::string&, const AdError&) { fills.push_back(false); });
    for (int i = 0; i < 16; ++i) {
      // With no latency, one frame is enough for the answer, so each load adds one entry before
      // the next begins.
      network->LoadRewardedAd("unit");
      driver.RunFrame();
    }
    engine::GameObject::Destroy(network->gameObject());
  }
  EXPECT_EQ(runs[0], runs[1]);
  // Both outcomes must occur among the 16 loads; otherwise two runs that always fill, or never do,
  // would count as equal.
  EXPECT_NE(std::count(runs[0].begin(), runs[0].end(), true), 0);
  EXPECT_NE(std::count(runs[0].begin(), runs[0].end(), false), 0);
}

TEST_F(SimulatedAdNetworkTest, ARewardedVideoPaysOnlyWhenClosedAfterItsCountdown) {
  for (const double watched : {3.0, 5.5}) {
    SCOPED_TRACE(watched);
    // The list belongs to the fixture, so the first video's events would otherwise be counted with
    // the second's.
    events.clear();
    SimulatedAdNetwork* network = Make({.latency = 0});
    network->LoadRewardedAd("unit");
    driver.RunFrame();
    network->ShowRewardedAd("unit", "MoveCount");
    EXPECT_EQ(network->shown(), SimulatedAdNetwork::Format::Rewarded);
    // Showing uses up the load at once, before any frame has run.
    EXPECT_FALSE(network->IsRewardedAdReady("unit")) << "one show a load";
    driver.RunSeconds(watched);
    // What is expected follows from the network's own countdown constant, here and in the branches
    // below.
    EXPECT_EQ(network->SecondsLeft() > 0, watched < SimulatedAdNetwork::kRewardedSeconds);
    ASSERT_NE(network->closeButton(), nullptr) << "the video can be closed at any time";
    Tap(*network->closeButton());
    EXPECT_EQ(network->shown(), SimulatedAdNetwork::Format::None);
    if (watched < SimulatedAdNetwork::kRewardedSeconds) {
      EXPECT_EQ(events, (std::vector<std::string>{"rewarded hidden"}));
    } else {
      // The reward has to come before the hidden event, and it carries the placement given to
      // ShowRewardedAd.
      EXPECT_EQ(events, (std::vector<std::string>{"reward MoveCount", "rewarded hidden"}));
    }
    engine::GameObject::Destroy(network->gameObject());
  }
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialCanBeClosedAfterACoupleOfSeconds) {
  SimulatedAdNetwork* network = Make({.latency = 0});
  std::string failed;
  auto failure = network->onInterstitialDisplayFailed.Subscribe(
      [&](const AdError& error, const AdInfo&) { failed = error.message; });
  network->ShowInterstitial("unit");
  // No frame has run since the call, so the failure is reported from inside ShowInterstitial.
  EXPECT_NE(failed, "") << "none loaded";
  network->LoadInterstitial("unit");
  driver.RunFrame();
  network->ShowInterstitial("unit");
  // Looks at 1.9 s and again at 2.1 s, so the close button has to appear between the two.
  driver.RunSeconds(1.9);
  EXPECT_EQ(network->closeButton(), nullptr);
  driver.RunSeconds(0.2);
  ASSERT_NE(network->closeButton(), nullptr);
  Tap(*network->closeButton());
  EXPECT_EQ(events, (std::vector<std::string>{"interstitial hidden"}));
}

TEST_F(SimulatedAdNetworkTest, TheBannerShowsOnceLoadedAndWhileWanted) {
  SimulatedAdNetwork* network = Make({.latency = 1});
  network->SetLocalExtraParameter("banner", "bid", "answer");
  network->CreateBanner("banner", "placement");
  // Asked for while still loading: the network must remember the wish and show the banner once the
  // load is done.
  network->ShowBanner("banner");
  driver.RunFrame();
  EXPECT_FALSE(network->BannerOnScreen()) << "still loading";
  // Together with the frame above, this takes the clock past the 1 s latency.
  driver.RunSeconds(1);
  EXPECT_TRUE(network->BannerOnScreen());
  network->HideBanner("banner");
  // Hiding works at once, without a frame.
  EXPECT_FALSE(network->BannerOnScreen());
  // The extra parameter was set before the banner was created and must outlast both creating and
  // hiding it.
  EXPECT_EQ(network->LocalExtraParameter("banner", "bid"), "answer");
}

}  // namespace
