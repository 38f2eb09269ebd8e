/*
 * Checks when coroutines owned by a component start, resume and stop. A test hands one of the
 * runner's routines to StartCoroutine, moves the clock on by running frames, and reads the
 * journal, whose entries carry the frame in which each point was reached. The frame count is 0
 * until the first frame runs, and a frame lasts a sixtieth of a second, so the expected numbers
 * can be worked out by hand.
 */
#include "engine/time/time.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;

// Keeps a journal of what its routines reach, with the frame number.
class Runner : public engine::Component {
 public:
  std::vector<std::string> log;

  void Mark(const std::string& what) {
    log.push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
  }

  Routine Frames() {
    Mark("start");
    co_await engine::NextFrame{};
    Mark("next");
    co_await engine::WaitForEndOfFrame{};
    Mark("end");
  }
  Routine Scaled(float s) {
    co_await engine::WaitForSeconds{s};
    Mark("scaled");
  }
  Routine Real(float s) {
    co_await engine::WaitForSecondsRealtime{s};
    Mark("real");
  }
  // Reads the flag through the pointer at each check, so the bool must outlive the wait.
  Routine Until(const bool* flag) {
    co_await engine::WaitUntil{[flag] { return *flag; }};
    Mark("until");
  }
  Routine Forever() {
    for (;;) {
      co_await engine::NextFrame{};
      Mark("tick");
    }
  }
  // Waits on a handle rather than on the routine itself: the inner one is already running by then.
  Routine Outer() {
    RoutineHandle inner = StartCoroutine(Scaled(0.1f));
    co_await inner;
    Mark("outer");
  }
  // Stopping does not cut the body short where it stands: it runs on to the next co_await and is
  // not resumed from there.
  Routine StopsItself() {
    Mark("before");
    StopAllCoroutines();
    co_await engine::NextFrame{};
    Mark("never");
  }
};

class RoutineTest : public test::EngineTest {
 protected:
  // Made while the fixture is constructed; the base class comes first, so the driver is there
  // already.
  Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceThenResumesInLaterFrames) {
  driver.RunFrame();  // frame 1
  runner->StartCoroutine(runner->Frames());
  EXPECT_THAT(runner->log, ::testing::ElementsAre("start@1"));
  // Runs one frame more than needed. The end-of-frame wait finishes in frame 2, the same frame
  // that resumed the routine, and frame 3 adds nothing.
  driver.RunFrames(2);
  EXPECT_THAT(runner->log, ::testing::ElementsAre("start@1", "next@2", "end@2"));
}

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
  runner->StartCoroutine(runner->Scaled(0.5f));
  runner->StartCoroutine(runner->Real(0.5f));
  engine::Time::SetTimeScale(0);
  driver.RunSeconds(1.0);
  EXPECT_EQ(runner->log.size(), 1u);
  EXPECT_TRUE(runner->log[0].starts_with("real@"));
  // The real wait ends in the first frame at or past 0.5 s: frame 30 at 60 frames a second.
  EXPECT_EQ(runner->log[0], "real@30");

  // The scaled wait gained nothing while time stood still, so it needs its whole 0.5 s now; 0.6 s
  // covers it.
  engine::Time::SetTimeScale(1);
  driver.RunSeconds(0.6);
  ASSERT_EQ(runner->log.size(), 2u);
  EXPECT_TRUE(runner->log[1].starts_with("scaled@"));
}

TEST_F(RoutineTest, WaitUntilAndWaitingForAnotherRoutine) {
  bool flag = false;
  runner->StartCoroutine(runner->Until(&flag));
  runner->StartCoroutine(runner->Outer());
  driver.RunFrames(3);
  EXPECT_TRUE(runner->log.empty());
  flag = true;
  driver.RunFrames(5);  // 8 frames = 0.133 s: the inner 0.1 s wait is over
  // The inner wait takes 6 frames of 1/60 s, and the outer routine resumes one frame after the
  // inner one has ended.
  EXPECT_THAT(runner->log, ::testing::ElementsAre("until@4", "scaled@6", "outer@7"));

  bool already = true;  // a condition that holds does not wait at all
  runner->log.clear();
  runner->StartCoroutine(runner->Until(&already));
  EXPECT_THAT(runner->log, ::testing::ElementsAre("until@8"));
}

TEST_F(RoutineTest, StoppedByHandleByOwnerAndFromInside) {
  RoutineHandle a = runner->StartCoroutine(runner->Forever());
  runner->StartCoroutine(runner->Forever());
  driver.RunFrames(2);
  // Two routines tick once in each of two frames, giving 4; with one stopped, two more frames give
  // 6.
  EXPECT_EQ(runner->log.size(), 4u);
  runner->StopCoroutine(a);
  driver.RunFrames(2);
  EXPECT_EQ(runner->log.size(), 6u);
  EXPECT_FALSE(driver.runtime().routines().IsRunning(a));
  runner->StopAllCoroutines();
  driver.RunFrames(2);
  EXPECT_EQ(runner->log.size(), 6u);

  runner->log.clear();
  runner->StartCoroutine(runner->StopsItself());
  driver.RunFrames(2);
  EXPECT_EQ(runner->log.size(), 1u);
  EXPECT_EQ(driver.runtime().routines().Count(), 0);
}

TEST_F(RoutineTest, DeactivationAndDestroyStopRoutinesForGood) {
  runner->StartCoroutine(runner->Forever());
  driver.RunFrame();
  runner->gameObject()->SetActive(false);
  driver.RunFrames(2);
  runner->gameObject()->SetActive(true);
  driver.RunFrames(2);
  EXPECT_EQ(runner->log.size(), 1u);  // not resumed on reactivation
  // An inactive object cannot start routines.
  runner->gameObject()->SetActive(false);
  EXPECT_FALSE(runner->StartCoroutine(runner->Forever()));
  runner->gameObject()->SetActive(true);

  // Disabling the component alone keeps them running.
  runner->StartCoroutine(runner->Forever());
  // The log stood at 1, so the single new tick comes from a routine whose component is disabled.
  runner->SetEnabled(false);
  driver.RunFrame();
  EXPECT_EQ(runner->log.size(), 2u);

  GameObject::Destroy(runner->gameObject());
  driver.RunFrame();
  EXPECT_EQ(driver.runtime().routines().Count(), 0);
}

}  // namespace
