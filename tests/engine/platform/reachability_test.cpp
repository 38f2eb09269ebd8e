/*
 * Checks how Reachability turns an HTTP probe of a local server into a yes or no. Answers arrive
 * at a queue drain and never inside Check, so the tests pump the queue after asking. Checks made
 * during a probe share it, a forced offline state skips the network, and destroying the checker
 * silences its callbacks.
 */
#include "engine/platform/reachability.h"

#include "engine/platform/main_thread_queue.h"
#include "tests/support/local_http_server.h"
#include "tests/support/pump.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Kind = test::LocalHttpServer::Reply::Kind;

class ReachabilityTest : public testing::Test {
 protected:
  test::LocalHttpServer server;
  MainThreadQueue queue;
  HttpClient http{queue};
  // Declared last because it uses the client and the server's address. The 200 ms limit is what
  // ends the probe of a hung server.
  Reachability reachability{http, server.Url("/generate_204"), 200ms};

  std::optional<bool> CheckOnce() {
    // Optional, so a check that never answers differs from one that answers false.
    std::optional<bool> answer;
    reachability.Check([&](bool reachable) { answer = reachable; });
    EXPECT_TRUE(test::PumpUntil(queue, [&] { return answer.has_value(); }));
    return answer;
  }
};

TEST_F(ReachabilityTest, IsReachableOnlyWhenTheProbeAddressAnswersWithSuccess) {
  struct Case {
    const char* name;
    test::LocalHttpServer::Reply reply;
    bool reachable;
  };
  // A 503 is a reply, yet it counts as not reachable: success is required, not just contact.
  const Case cases[] = {{"204", {.status = 204}, true},
                        {"server error", {.status = 503}, false},
                        {"no answer in time", {.kind = Kind::Hang}, false},
                        {"broken reply", {.kind = Kind::Garbage}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Script({c.reply});
    EXPECT_EQ(CheckOnce(), c.reachable);
  }
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 4u);
  for (const auto& request : requests) {
    EXPECT_EQ(request.method, "HEAD");
    EXPECT_EQ(request.path, "/generate_204");
  }
}

TEST_F(ReachabilityTest, ChecksDuringOneProbeShareItsAnswer) {
  // Holds the first probe open for 50 ms, so the second Check comes while it is running.
  server.Script({{.delay = 50ms}});
  std::vector<bool> answers;
  reachability.Check([&](bool reachable) { answers.push_back(reachable); });
  reachability.Check([&](bool reachable) { answers.push_back(reachable); });
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(ReachabilityTest, ForcedOfflineReportsNotReachableWithoutAskingTheNetwork) {
  reachability.SetForcedOffline(true);
  bool called = false;
  reachability.Check([&](bool) { called = true; });
  EXPECT_FALSE(called) << "answers on the main thread at the next drain, not inside Check";
  EXPECT_EQ(CheckOnce(), false);
  EXPECT_TRUE(server.Requests().empty());

  reachability.SetForcedOffline(false);
  // Nothing was scripted, so the server's default reply has to count as success.
  EXPECT_EQ(CheckOnce(), true);
}

TEST_F(ReachabilityTest, ACheckerThatIsGoneCallsNobodyBack) {
  int calls = 0;
  // Covers both routes to an answer, the forced one and a real probe. Each checker is destroyed at
  // the end of its turn with the answer still pending.
  for (bool offline : {true, false}) {
    Reachability checker(http, server.Url("/"), 200ms);
    checker.SetForcedOffline(offline);
    checker.Check([&](bool) { ++calls; });
  }
  test::PumpFor(queue, 50ms);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
