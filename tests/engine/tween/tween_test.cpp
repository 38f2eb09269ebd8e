/*
 * Checks the life of a single tween: when it starts and ends, how it eases, loops, pauses and
 * completes, and which callbacks run on the way. The tests create tweens on the fixture's manager,
 * pass time with Run and compare the tweened floats and callback counters with values worked out
 * by hand. Several tests kill, complete or create tweens from inside a callback, while the manager
 * is in the middle of its update. Time passes just through manager updates, so a test controls
 * exactly how much each tween receives.
 */
#include "engine/tween/tween.h"

#include "engine/runtime/engine_context.h"
#include "engine/scene/object.h"
#include "engine/tween/tween_manager.h"
#include "tests/engine/tween/tween_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using TweenTest = test::TweenFixture;
using test::TweenValue;

TEST_F(TweenTest, ReachesItsEndAfterExactlyItsDurationAndNotBefore) {
  struct Case {
    float duration, frame;
    int frames;  // frames of `frame` seconds that add up to the duration
  };
  // 3 x 0.1f falls just short of 0.3f in floating point: it still counts as the end.
  for (const Case c : {Case{1, 1.0f / 60, 60}, Case{0.3f, 0.1f, 3}}) {
    float x = 0;
    int completes = 0;
    Tween tween = TweenValue(x, 10, c.duration).OnComplete([&] { ++completes; });
    // Stops one frame short: 59 of 60 frames give about 9.833 and 2 of 3 give about 6.667, with
    // the tween still active.
    Run(c.frame, c.frames - 1);
    EXPECT_NEAR(x, 10 * (c.frames - 1.0f) / c.frames, 1e-4f) << c.duration;
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completes, 0);
    Run(c.frame);
    EXPECT_EQ(x, 10) << c.duration;
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
    // Time after the end must not complete the tween a second time, and the manager must have
    // dropped it.
    Run(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndACurveCanEase) {
  float quad = 0, curved = 0;
  // Built directly, because TweenValue sets a linear ease and would hide the default.
  Tweens::To<float>([&] { return quad; }, [&](float v) { quad = v; }, 10, 1);
  TweenValue(curved, 10, 1).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
  Run(0.25f);
  // OutQuad at 0.25 is 1 - 0.75 x 0.75 = 0.4375, times 10.
  EXPECT_FLOAT_EQ(quad, 4.375f);
  EXPECT_FLOAT_EQ(curved, 1.5625f);  // smoothstep(0.25)
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
  float x = 0;
  int updates = 0;
  Tween tween = TweenValue(x, 10, 1).SetDelay(0.5f).OnUpdate([&] { ++updates; });
  Run(0.25f);
  EXPECT_EQ(updates, 0);
  x = 4;      // moved by someone else during the delay
  // The first 0.25 s use up the delay and the rest goes to the tween: 4 + 0.25 x (10 - 4) = 5.5.
  // Elapsed leaves the delay out.
  Run(0.5f);  // 0.25 s into the tween
  EXPECT_FLOAT_EQ(x, 5.5f);
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
  Run(0.75f);
  EXPECT_EQ(x, 10);
  EXPECT_FALSE(tween.IsActive());
}

// A tween created while the manager is updating must not receive the delta already being handed
// out, or it would begin with time that passed before it existed.
TEST_F(TweenTest, CreatedBeforeAnUpdateGetsItsWholeDeltaCreatedDuringOneWaits) {
  float a = 0, b = 0;
  Tween late;
  TweenValue(a, 10, 1).OnUpdate([&] {
    // The handle is false until assigned, so later updates of a do not create another tween.
    if (!late) late = TweenValue(b, 10, 1);
  });
  Run(0.25f);
  EXPECT_FLOAT_EQ(a, 2.5f);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(late.Elapsed(), 0);
  Run(0.25f);
  EXPECT_FLOAT_EQ(b, 2.5f);
}

TEST_F(TweenTest, ZeroOrInvalidDurationAppliesTheEndAtTheFirstUpdate) {
  float a = 0, b = 0;
  int completes = 0;
  // A duration of zero is valid and logs nothing; the negative one below logs an error and then
  // acts like zero.
  TweenValue(a, 3, 0).OnComplete([&] { ++completes; });
  TweenValue(b, 4, -1).OnComplete([&] { ++completes; });
  EXPECT_EQ(errors().size(), 1u);  // the negative duration, named
  EXPECT_NE(errors()[0].find("duration"), std::string::npos);
  Run(0.01f);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, TweensUpdateInCreationOrder) {
  float x = 0;
  std::vector<int> order;
  for (int id = 0; id < 3; ++id) {
    // The id is captured by value because the callbacks run after the loop variable is gone.
    TweenValue(x, 10.0f * (id + 1), 1).OnUpdate([&order, id] { order.push_back(id); });
  }
  Run(0.5f);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  // Each reads its start from the one before: 0 -> 5, 5 -> 12.5, 12.5 -> 21.25.
  EXPECT_FLOAT_EQ(x, 21.25f);
}

// One case for a linear tween from 0 to 10 over 1 s per loop; value is where it should stand after
// a single update of the given time.
struct LoopCase {
  LoopType type;
  int loops;
  float time;  // one update of this length
  float value;
};

TEST_F(TweenTest, LoopValuesCarryLeftoverTimeIntoTheNextLoop) {
  // At 1.25 s one loop is done and 0.25 s is left over: Restart gives 2.5, while Yoyo runs back
  // from 10 and gives 7.5. An update past the last loop stops at its end, so Yoyo ends at 0 after
  // 2 loops and at 10 after 3. Loops of -1 go on without end.
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 0.25f, 2.5f},
      {LoopType::Restart, 3, 1.25f, 2.5f},
      {LoopType::Restart, 3, 2.5f, 5},
      {LoopType::Restart, 3, 9, 10},
      {LoopType::Yoyo, 4, 1.25f, 7.5f},
      {LoopType::Yoyo, 4, 1.5f, 5},
      {LoopType::Yoyo, 4, 2.25f, 2.5f},
      {LoopType::Yoyo, 4, 3.75f, 2.5f},
      {LoopType::Yoyo, 2, 9, 0},
      {LoopType::Yoyo, 3, 9, 10},
      {LoopType::Restart, -1, 100.25f, 2.5f},
  };
  for (const LoopCase& c : cases) {
    float x = 0;
    TweenValue(x, 10, 1).SetLoops(c.loops, c.type);
    Run(c.time);
    EXPECT_FLOAT_EQ(x, c.value) << (c.type == LoopType::Yoyo ? "Yoyo " : "Restart ") << c.loops
                                << " loops at " << c.time;
    // Unfinished cases still refer to this iteration's x.
    manager.KillAll();
  }
}

TEST_F(TweenTest, LoopsStepEachLoopAndCompleteOnceInfiniteNeverCompletes) {
  for (const int frames : {40, 1}) {  // small steps, then one delta across every loop
    float x = 0;
    int steps = 0, completes = 0;
    Tween tween = TweenValue(x, 10, 1).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] {
      ++completes;
    });
    // 4 s against 3 s of loops: the extra second must add no fourth step, and a single long delta
    // must still report each loop it crosses.
    Run(4.0f / frames, frames);
    EXPECT_EQ(steps, 3) << frames;
    EXPECT_EQ(completes, 1) << frames;
    EXPECT_EQ(x, 10);
  }
  float y = 0;
  int steps = 0, completes = 0;
  Tween endless = TweenValue(y, 10, 1)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
  // 200 updates of 0.5 s are 100 loops of 1 s, so 100 steps and no completion.
  Run(0.5f, 200);
  EXPECT_EQ(steps, 100);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
  int tag1 = 0, tag2 = 0;
  float a = 0, b = 0;
  int completes = 0;
  TweenValue(a, 10, 1).SetTarget(&tag1).OnComplete([&] { ++completes; });
  Tween delayed =
      TweenValue(b, 10, 1).SetTarget(&tag2).SetDelay(5).OnComplete([&] { ++completes; });
  Run(0.5f);
  EXPECT_TRUE(Tweens::IsTweening(&tag1));
  Tweens::Kill(&tag1);
  EXPECT_FALSE(Tweens::IsTweening(&tag1));
  EXPECT_FLOAT_EQ(a, 5);
  b = 3;
  // The delayed tween has to read its start, now 3, before it can be completed. Its OnComplete is
  // the one counted below; the plain kill of tag1 reports nothing.
  Tweens::Kill(&tag2, true);  // still in its delay: starts, then jumps to the end
  EXPECT_EQ(b, 10);
  EXPECT_FALSE(delayed.IsActive());
  Run(1);
  EXPECT_FLOAT_EQ(a, 5);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillingInsideCallbacksIsSafe) {
  float a = 0, b = 0, c = 0;
  int bUpdates = 0, completes = 0;
  // Declared before the callbacks that refer to them, since those callbacks run once all three are
  // assigned.
  Tween ta, tb, tc;
  // a kills b (created later, not updated yet this frame) and completes c through its target.
  ta = TweenValue(a, 10, 1).OnUpdate([&] {
    tb.Kill();
    Tweens::Kill(&c, true);
  });
  tb = TweenValue(b, 10, 1).OnUpdate([&] { ++bUpdates; });
  tc = TweenValue(c, 10, 1).SetTarget(&c).OnComplete([&] {
    // Reached from inside a's update, by way of the kill of c by target. Both calls below find c
    // already completing and must not run this callback again, or the count would exceed 1. b was
    // killed before its first update, so KillAll(true) must not complete it either.
    ++completes;
    tc.Kill();
    Tweens::KillAll(true);  // completes a too, from inside a's own update
  });
  Run(0.25f);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(bUpdates, 0);
  EXPECT_EQ(c, 10);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(ta.IsActive());
  Run(1);
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, CompleteFromItsOwnUpdateAndOnComplete) {
  float x = 0;
  int completes = 0;
  Tween tween;
  tween = TweenValue(x, 10, 1).SetLoops(-1).OnUpdate([&] { tween.Complete(); }).OnComplete([&] {
    // The tween is already completing here, so both calls below must do nothing; otherwise they
    // would call this callback again without end.
    ++completes;
    tween.Complete();
    tween.Kill(true);
  });
  Run(0.25f);
  EXPECT_EQ(x, 10);  // the end of the current loop
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CompleteJumpsToTheEndOfTheLastLoop) {
  float x = 0;
  int steps = 0, completes = 0;
  Tween tween = TweenValue(x, 10, 1)
                    .SetLoops(2, LoopType::Yoyo)
                    .OnStepComplete([&] { ++steps; })
                    .OnComplete([&] { ++completes; });
  Run(0.25f);
  // Called in the first loop, yet it reports a step for that loop and for the second one it skips,
  // then completes once.
  tween.Complete();
  EXPECT_EQ(x, 0);  // the second loop plays backwards
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ADeadTargetsTweenDiesQuietly) {
  auto owner = std::make_unique<Object>();
  float x = 0;
  int calls = 0;
  Tween tween = Tweens::To<float>([&] { return x; },
                                  [&](float v) {
                                    // The setter counts too, so calls would reveal a write to the
                                    // dead target as well as a callback.
                                    x = v;
                                    ++calls;
                                  },
                                  10, 1)
                    .SetTarget(owner.get(), owner->LifeToken())
                    .OnUpdate([&] { ++calls; })
                    .OnComplete([&] { ++calls; });
  Run(0.25f);
  const int before = calls;
  owner.reset();
  Run(0.25f);
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(tween.IsActive());
  tween.Complete();  // also quiet
  EXPECT_EQ(calls, before);
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZero) {
  float scaled = 0, unscaled = 0;
  TweenValue(scaled, 10, 1);
  TweenValue(unscaled, 10, 1).SetUpdate(true);
  // The first argument is the scaled delta and the second the unscaled one. SetUpdate(true)
  // chooses the second, so that tween moves while scaled time stands still.
  manager.Update(0, 0.5f);
  EXPECT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 5);
  manager.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(scaled, 2.5f);
  EXPECT_FLOAT_EQ(unscaled, 7.5f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  float x = 0;
  Tween tween = TweenValue(x, 10, 1);
  Run(0.25f);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(tween.IsActive());
  Run(1);
  EXPECT_FLOAT_EQ(x, 2.5f);
  tween.Play();
  // The second spent paused is not made up: 0.25 + 0.5 s gives 7.5.
  Run(0.5f);
  EXPECT_FLOAT_EQ(x, 7.5f);
}

TEST_F(TweenTest, EmptyHandlesAndNoActiveManagerAreSafe) {
  Tween empty;
  // Setters on an empty handle do nothing but still return something to chain on.
  empty.SetEase(Ease::InBack).SetLoops(3).SetDelay(1).OnComplete([] {});
  empty.Kill(true);
  empty.Complete();
  empty.Pause();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_EQ(empty.Duration(), 0);

  // Without a manager, creating a tween or a sequence gives an empty handle. The three attempts
  // below share one error, and the calls on the empty handle above logged none.
  EngineContext::Current().SetTweens(nullptr);
  float x = 0;
  EXPECT_FALSE(TweenValue(x, 1, 1));
  EXPECT_FALSE(Tweens::Sequence().Append(TweenValue(x, 1, 1)));
  EXPECT_EQ(errors().size(), 1u);  // reported once
  Tweens::KillAll();
  EXPECT_FALSE(Tweens::IsTweening(&x));
}

}  // namespace
}  // namespace engine
