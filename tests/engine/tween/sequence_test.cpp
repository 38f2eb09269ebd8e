/*
 * Checks how a Sequence lays tweens, intervals and callbacks on one timeline and then plays,
 * loops, completes or kills them as a unit. The tests build a sequence, advance the fixture's
 * manager by hand with Run, and compare the floats that the tweens write with values worked out
 * from the timeline. Callbacks made by Note append to a journal, which shows both that they ran
 * and in what order. The tweens hold references to the test's local floats, so a test that loops
 * over cases must finish or kill its sequence before those floats go away.
 */
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "tests/engine/tween/tween_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::TweenValue;

class SequenceTest : public test::TweenFixture {
 protected:
  // The line is captured by copy, so the callback may outlive the argument, but it also captures
  // the fixture and must not run after it.
  std::function<void()> Note(std::string line) {
    return [this, line] { journal.push_back(line); };
  }
  std::vector<std::string> journal;
};

TEST_F(SequenceTest, PlacesAppendJoinInsertIntervalsAndCallbacks) {
  float a = 0, b = 0, c = 0, d = 0;
  int completes = 0;
  Sequence seq = Tweens::Sequence();
  seq.AppendCallback(Note("start"))
      .Append(TweenValue(a, 1, 1))            // 0 .. 1
      .Join(TweenValue(b, 1, 0.5f))           // 0 .. 0.5
      .AppendInterval(0.5f)                   // the end moves to 1.5
      .Append(TweenValue(c, 1, 1))            // 1.5 .. 2.5
      .Insert(0.25f, TweenValue(d, 1, 0.5f))  // 0.25 .. 0.75
      .InsertCallback(0.75f, Note("mid"))
      .AppendCallback(Note("end"));
  seq.OnComplete([&] { ++completes; });
  // 1 s for a, 0.5 s of interval and 1 s for c; the joined b and the inserted d end earlier and
  // add nothing.
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

  Run(0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  // d starts exactly at 0.25 s, so it has made no progress yet.
  EXPECT_EQ(d, 0);
  EXPECT_EQ(journal, std::vector<std::string>{"start"});
  Run(0.25f);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_FLOAT_EQ(d, 0.5f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(d, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "mid"}));
  Run(0.25f);
  c = 0.5f;  // moved before its tween starts: read at 1.5 s
  Run(0.5f);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(c, 0.5f);
  // This reaches 2 s, halfway through c's tween: from 0.5 to 1 that gives 0.75. A start read when
  // the sequence was built would give 0.5.
  Run(0.5f);
  EXPECT_FLOAT_EQ(c, 0.75f);
  EXPECT_EQ(completes, 0);
  Run(0.5f);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "mid", "end"}));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(seq.IsActive());
}

// The same 2 s are played as 20 frames of 0.1 s and as one frame that crosses both passes; the
// journal must not depend on the frame length. At the turn of a Yoyo the callback at 1 s runs
// twice, once as the end of the first pass and once as the start of the way back.
TEST_F(SequenceTest, CallbacksRunOncePerPass) {
  for (const LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
    for (const int frames : {20, 1}) {
      journal.clear();
      float x = 0;
      Tweens::Sequence()
          .AppendCallback(Note("0"))
          .Append(TweenValue(x, 1, 1))
          .AppendCallback(Note("1"))
          .InsertCallback(0.5f, Note("0.5"))  // placed last, runs in time order
          .SetLoops(2, type);
      Run(2.0f / frames, frames);
      const std::vector<std::string> expected =
          type == LoopType::Restart ? std::vector<std::string>{"0", "0.5", "1", "0", "0.5", "1"}
                                    : std::vector<std::string>{"0", "0.5", "1", "1", "0.5", "0"};
      EXPECT_EQ(journal, expected) << (type == LoopType::Yoyo ? "Yoyo" : "Restart") << frames;
    }
  }
}

TEST_F(SequenceTest, RestartRewindsItsContentsAndYoyoPlaysThemBackwards) {
  struct Case {
    LoopType type;
    float time;
    float x, y;
  };
  // A pass lasts 2 s: x goes 0 to 10 to 20 and y moves in the second half. Yoyo at 2.5 s is 0.5 s
  // into the way back, so it shows the state of 1.5 s: x 15, y 0.5. At 4 s it is back at the
  // start.
  const Case cases[] = {{LoopType::Restart, 1.5f, 15, 0.5f},
                        {LoopType::Restart, 2, 0, 0},
                        {LoopType::Restart, 2.5f, 5, 0},
                        {LoopType::Restart, 3.5f, 15, 0.5f},
                        {LoopType::Yoyo, 2.5f, 15, 0.5f},
                        {LoopType::Yoyo, 3.5f, 5, 0},
                        {LoopType::Yoyo, 4, 0, 0}};
  for (const Case& c : cases) {
    float x = 0, y = 0;
    // Two tweens of x: the second starts from where the first ended. y waits for 1 s.
    Tweens::Sequence()
        .Append(TweenValue(x, 10, 1))
        .Append(TweenValue(x, 20, 1))
        .Join(TweenValue(y, 1, 1))
        .SetLoops(2, c.type);
    Run(c.time);
    const char* type = c.type == LoopType::Yoyo ? "Yoyo" : "Restart";
    EXPECT_FLOAT_EQ(x, c.x) << type << " at " << c.time;
    EXPECT_FLOAT_EQ(y, c.y) << type << " at " << c.time;
    // Some cases stop before the last pass ends, and the tweens still refer to this iteration's x
    // and y.
    manager.KillAll();
  }
}

TEST_F(SequenceTest, ContentsReadTheirStartOnlyTheFirstTimeTheyStart) {
  float x = 0;
  Tweens::Sequence().Append(TweenValue(x, 10, 0.5f).SetDelay(0.5f)).SetLoops(2);
  Run(1);  // the first pass ends; the second rewinds x to 0
  EXPECT_EQ(x, 0);
  x = 100;
  // 0.5 s of delay, then half of the 0.5 s tween. From the remembered start 0 that gives 5;
  // reading the start again would give 55, halfway from 100 to 10.
  Run(0.75f);
  EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(SequenceTest, DelayAndPrependIntervalShiftTheContents) {
  float a = 0;
  Sequence seq = Tweens::Sequence();
  // The interval moves a to 0.5 .. 1.5 and counts in the duration. The delay comes before the
  // whole timeline and counts in neither Duration nor Elapsed: after 1.25 s in all, Elapsed is 1.
  seq.Append(TweenValue(a, 1, 1)).PrependInterval(0.5f).SetDelay(0.25f);
  EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
  Run(0.75f);
  EXPECT_EQ(a, 0);
  Run(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(seq.Elapsed(), 1);
}

TEST_F(SequenceTest, ContentsAreControlledByTheSequenceOnly) {
  float a = 0;
  Tween inner = TweenValue(a, 1, 1);
  Sequence seq = Tweens::Sequence();
  seq.Append(inner);
  inner.Pause();  // ignored: the sequence controls it
  Run(0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  seq.Pause();
  Run(0.5f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  inner.Kill();  // ignored too
  seq.Play();
  Run(0.25f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  // The sequence counts as one active tween; its contents are not counted separately.
  EXPECT_EQ(manager.ActiveCount(), 1);
  seq.Kill();
  EXPECT_FALSE(inner.IsActive());
  Run(1);
  EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, KillAndCompleteReachIntoSequences) {
  float a = 0, b = 0;
  int aTag = 0, bTag = 0, completes = 0;
  Sequence seq = Tweens::Sequence();
  seq.Join(TweenValue(a, 1, 1).SetTarget(&aTag))
      .Join(TweenValue(b, 1, 1).SetTarget(&bTag).OnComplete([&] { ++completes; }))
      .AppendCallback(Note("end"));
  Run(0.25f);
  EXPECT_TRUE(Tweens::IsTweening(&aTag));
  // A kill by target finds tweens inside a sequence. Without completing, a stays at 0.25 for good,
  // even when the sequence is completed later.
  Tweens::Kill(&aTag);
  EXPECT_FALSE(Tweens::IsTweening(&aTag));
  Tweens::Kill(&bTag, true);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(completes, 1);
  Run(0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_TRUE(seq.IsActive());
  // Completing skips to the end and still runs the callback there, but b is already done and must
  // not report completion again.
  seq.Complete();
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(journal, std::vector<std::string>{"end"});
  EXPECT_FALSE(seq.IsActive());
}

// The tween is completed from inside its own update, while the sequence is still playing it. At
// 0.25 s b jumps to 1, and neither the rest of that update nor the second pass may write to it
// again.
TEST_F(SequenceTest, AContentCompletingItselfFromItsOwnUpdateStaysDone) {
  float a = 0, b = 0;
  int tag = 0, completes = 0;
  Tweens::Sequence()
      .Append(TweenValue(a, 1, 1))
      .Join(TweenValue(b, 1, 1)
                .SetTarget(&tag)
                .OnUpdate([&] { Tweens::Kill(&tag, true); })
                .OnComplete([&] { ++completes; }))
      .SetLoops(2);
  Run(0.25f);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(Tweens::IsTweening(&tag));
  Run(1);  // the second pass rewinds a, not the killed b
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
  float a = 0, b = 0;
  Sequence seq = Tweens::Sequence();
  seq.Append(TweenValue(a, 1, 1)).AppendCallback([&] { seq.Kill(); }).Append(TweenValue(b, 1, 1));
  // One update spans the callback at 1 s and the first half of b. The kill has to stop the rest of
  // that same update, so b stays 0.
  Run(1.5f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AContentWithADeadTargetDiesQuietly) {
  auto owner = std::make_unique<Object>();
  float a = 0, b = 0;
  int calls = 0;
  Tween doomed =
      TweenValue(a, 1, 1).SetTarget(owner.get(), owner->LifeToken()).OnUpdate([&] { ++calls; });
  Tweens::Sequence().Join(doomed).Join(TweenValue(b, 1, 1));
  Run(0.25f);
  // Destroying the owner ends the tween of a at its last value without another OnUpdate, while b
  // plays on to 0.5 in the same sequence.
  owner.reset();
  const int before = calls;
  Run(0.25f);
  EXPECT_EQ(calls, before);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FALSE(doomed.IsActive());
}

TEST_F(SequenceTest, RejectsTweensItCannotControl) {
  float a = 0;
  Sequence first = Tweens::Sequence();
  Tween inner = TweenValue(a, 1, 1);
  first.Append(inner);
  Sequence second = Tweens::Sequence();
  // Three refusals with one error each: inner already belongs to first, a sequence cannot contain
  // itself, and an empty handle has no tween to add.
  second.Append(inner).Append(second).Append(Tween{});
  EXPECT_EQ(errors().size(), 3u);
  Run(0.25f);
  first.Append(TweenValue(a, 1, 1));  // already started
  EXPECT_EQ(errors().size(), 4u);
  EXPECT_NE(errors().back().find("Sequence.Append"), std::string::npos);
  EXPECT_FLOAT_EQ(second.Duration(), 0);
}

}  // namespace
}  // namespace engine
