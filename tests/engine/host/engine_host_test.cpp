#include "engine/host/engine_host.h"

#include "engine/host/headless_driver.h"
#include "engine/scene/game_object.h"
#include "tests/support/local_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;

/// Asks the server once when it goes, as a service flushing its last report would.
class LastWords : public engine::Component {
 public:
  LastWords(engine::HttpClient& http, std::string url, bool& answered)
      : _http(http), _url(std::move(url)), _answered(answered) {}
  void OnDestroy() override {
    _call = _http.Send({.url = _url}, [this](const engine::HttpResponse&) { _answered = true; });
  }

 private:
  engine::HttpClient& _http;
  std::string _url;
  bool& _answered;
  engine::HttpCall _call;
};

TEST(EngineHostTest, ItsHttpClientServesTheSceneUntilItsTeardownIsOver) {
  test::LocalHttpServer server;
  bool answered = false;
  {
    engine::HeadlessDriver driver;
    engine::HttpClient& http = driver.host().http();
    EXPECT_EQ(&driver.host().http(), &http) << "one client a host";
    std::optional<int> status;
    engine::HttpCall call = http.Send({.url = server.Url("/ping")},
                                      [&](const engine::HttpResponse& r) { status = r.status; });
    for (int frame = 0; frame < 2000 && !status; ++frame) {
      driver.RunFrame();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(status, 200) << "replies come through the runtime's frames";
    engine::GameObject::Create("Reporter")
        ->AddComponent<LastWords>(http, server.Url("/bye"), answered);
  }
  // The request sent from the teardown reached nothing that was gone, and no callback came.
  EXPECT_FALSE(answered);
}

}  // namespace
