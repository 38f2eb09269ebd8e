/*
 * Runs connection checks against a local HTTP server and compares the verdict the checker holds
 * afterwards. A check is a coroutine, so the fixture starts it, drives frames until it ends and
 * only then reads the result. The scripted reply, the forced-offline flag and a null HTTP client
 * are the inputs varied.
 */
#include "game/services/internet_checker.h"

#include "engine/platform/http_client.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "tests/support/engine_test.h"
#include "tests/support/local_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using game::InternetChecker;
using namespace std::chrono_literals;
using Kind = test::LocalHttpServer::Reply::Kind;

class InternetCheckerTest : public test::EngineTest {
 protected:
  // The server and the checker are members with initialisers, so both exist before this body takes
  // the server's address.
  InternetCheckerTest() {
    checker->testUrl = server.Url("/generate_204");
    checker->http = &driver.host().http();
  }

  /// Runs a check to its end: frames, with real time for the server to answer.
  bool Check() {
    const engine::RoutineHandle check = checker->StartCoroutine(checker->CheckInternetConnection());
    // The reply comes in real time, not frame time, hence the sleep in each turn. The cap of 3000
    // turns makes a hung check fail instead of blocking the run.
    for (int frame = 0; frame < 3000 && driver.runtime().routines().IsRunning(check); ++frame) {
      driver.RunFrame();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(driver.runtime().routines().IsRunning(check)) << "the check never ended";
    return checker->HasInternetConnection();
  }

  test::LocalHttpServer server;
  InternetChecker* checker =
      engine::GameObject::Create("Internet Checker")->AddComponent<InternetChecker>();
};

TEST_F(InternetCheckerTest, AHeaderOnlyRequestToTheTestAddressDecides) {
  struct Case {
    const char* name;
    test::LocalHttpServer::Reply reply;
    bool connected;
  };
  const Case cases[] = {
      {"answers 204", {.status = 204}, true},
      {"answers 200", {.status = 200, .body = "ok"}, true},
      {"server error", {.status = 503}, false},
      {"not found", {.status = 404}, false},
      {"garbage", {.kind = Kind::Garbage}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One reply is scripted per check, matching the single request each check may send.
    server.Script({c.reply});
    EXPECT_EQ(Check(), c.connected);
  }
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), std::size(cases)) << "one request a check";
  EXPECT_EQ(requests[0].method, "HEAD");
  EXPECT_EQ(requests[0].path, "/generate_204");
  EXPECT_EQ(InternetChecker::Instance, checker);
}

TEST_F(InternetCheckerTest, ForcedOfflineOrWithoutANetworkNoRequestIsMade) {
  checker->forcedOffline = true;
  EXPECT_FALSE(Check());
  // A run without a network (headless) takes the connection as there.
  checker->forcedOffline = false;
  checker->http = nullptr;
  EXPECT_TRUE(Check());
  checker->forcedOffline = true;
  EXPECT_FALSE(Check());
  // The server belongs to this test alone, so an empty list covers all three checks above.
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
