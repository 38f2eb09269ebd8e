#include "game/services/internet_checker.h"

#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using game::InternetChecker;

class InternetCheckerTest : public test::EngineTest {
 protected:
  InternetChecker* checker =
      engine::GameObject::Create("Internet Checker")->AddComponent<InternetChecker>();

  bool Running(engine::RoutineHandle routine) {
    return driver.runtime().routines().IsRunning(routine);
  }
};

TEST_F(InternetCheckerTest, ACheckWaitsForTheProbesAnswerAndKeepsIt) {
  std::function<void(bool)> answer;
  checker->probe = [&](std::function<void(bool)> done) { answer = std::move(done); };
  for (const bool reachable : {true, false}) {
    SCOPED_TRACE(reachable);
    const engine::RoutineHandle check = checker->StartCoroutine(checker->CheckInternetConnection());
    driver.RunFrames(3);
    EXPECT_TRUE(Running(check)) << "no answer yet";
    answer(reachable);
    driver.RunFrame();
    EXPECT_FALSE(Running(check));
    EXPECT_EQ(checker->HasInternetConnection(), reachable);
  }
}

TEST_F(InternetCheckerTest, WithoutAProbeThereIsNoConnection) {
  checker->StartCoroutine(checker->CheckInternetConnection());
  EXPECT_FALSE(checker->HasInternetConnection());
  EXPECT_EQ(InternetChecker::Instance, checker);
}

}  // namespace
