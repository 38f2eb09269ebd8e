/*
 * Checks how events treat callbacks that come and go, and what ranges the random numbers cover.
 * The event tests have callbacks write to a list, so its contents show which ran and in what
 * order, including when a callback adds or removes others during a raise. Subscriptions add
 * ownership to this: moving one hands the callback over, copying one does not, and either side may
 * be destroyed first. The random tests use fixed seeds, so each run draws the same numbers.
 */
#include "engine/core/event.h"
#include "engine/core/random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(EventTest, CallsInSubscriptionOrderAndSurvivesRemovalDuringARaise) {
  engine::Event<int> event;
  event.Raise(1);  // nobody listens: nothing happens

  std::vector<std::string> calls;
  // Captured by reference and filled in by the Add below, so the callback reads its own id only
  // once the event is raised.
  engine::Event<int>::Id second = 0;
  event.Add([&](int v) { calls.push_back("first " + std::to_string(v)); });
  second = event.Add([&](int) {
    calls.push_back("second");
    event.Remove(second);  // removes itself
  });
  auto third = event.Add([&](int) { calls.push_back("third"); });
  event.Add([&](int) {
    calls.push_back("fourth");
    event.Add([&](int) { calls.push_back("added"); });  // waits for the next raise
  });
  event.Raise(7);
  EXPECT_THAT(calls, ::testing::ElementsAre("first 7", "second", "third", "fourth"));

  calls.clear();
  event.Remove(third);
  // The fourth callback adds another one during this raise too, so "added" is heard once here
  // although two such callbacks are now held.
  event.Raise(8);
  EXPECT_THAT(calls, ::testing::ElementsAre("first 8", "fourth", "added"));
}

TEST(EventTest, RemovingALaterCallbackDuringARaiseSkipsIt) {
  engine::Event<> event;
  std::vector<int> calls;
  // The first callback has to name one that is added after it, so the id is declared here and set
  // before the raise.
  engine::Event<>::Id later = 0;
  event.Add([&] {
    calls.push_back(1);
    event.Remove(later);
  });
  later = event.Add([&] { calls.push_back(2); });
  event.Raise();
  EXPECT_THAT(calls, ::testing::ElementsAre(1));
}

TEST(SubscriptionTest, HoldsItsCallbackUntilResetReassignedOrDestroyed) {
  engine::Event<> event;
  std::vector<std::string> calls;
  engine::Subscription a = event.Subscribe([&] { calls.push_back("a"); });
  {
    // Lives only to the end of the block, so the raise inside hears it and the one after hears "a"
    // alone.
    engine::Subscription scoped = event.Subscribe([&] { calls.push_back("scoped"); });
    event.Raise();
  }
  event.Raise();
  EXPECT_THAT(calls, ::testing::ElementsAre("a", "scoped", "a"));

  calls.clear();
  engine::Subscription moved = std::move(a);  // handed over: still subscribed once
  // The moved-from object no longer owns the callback, so resetting it must leave "a" subscribed
  // through moved.
  a.Reset();
  event.Raise();
  moved = event.Subscribe([&] { calls.push_back("b"); });  // "a" goes
  event.Raise();
  moved.Reset();
  EXPECT_FALSE(moved);
  event.Raise();
  EXPECT_THAT(calls, ::testing::ElementsAre("a", "b"));
  EXPECT_TRUE(event.Empty());
}

TEST(SubscriptionTest, ACopyHoldsNothing) {
  engine::Event<int> event;
  int calls = 0;
  engine::Subscription original = event.Subscribe([&](int) { ++calls; });
  {
    // Goes out of scope before the raise; were it to share the callback, its end would unsubscribe
    // the original and the count would stay 0.
    engine::Subscription copy = original;  // NOLINT: the copy is what is tested
    EXPECT_FALSE(copy);
  }
  event.Raise(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(original);
}

TEST(SubscriptionTest, OutlivingItsEventIsHarmless) {
  // Declared outside the block so that the event is destroyed first. The subscription then reads
  // as empty, and Reset has nothing to do.
  engine::Subscription kept;
  {
    engine::Event<> event;
    kept = event.Subscribe([] {});
    EXPECT_TRUE(kept);
  }
  EXPECT_FALSE(kept);
  kept.Reset();
}

TEST(SubscriptionTest, ResetDuringARaiseSkipsTheCallbackLikeRemove) {
  engine::Event<> event;
  std::vector<int> calls;
  engine::Subscription later;
  engine::Subscription first = event.Subscribe([&] {
    calls.push_back(1);
    later.Reset();
  });
  later = event.Subscribe([&] { calls.push_back(2); });
  event.Raise();
  EXPECT_THAT(calls, ::testing::ElementsAre(1));
}

TEST(SubscriptionTest, ACopiedEventKeepsTheCallbacksButNotTheSubscriptions) {
  // Held by pointer so that the original can be destroyed while its copy is still alive.
  auto event = std::make_unique<engine::Event<>>();
  std::vector<std::string> calls;
  engine::Subscription subscription = event->Subscribe([&] { calls.push_back("heard"); });
  engine::Event<> copy = *event;
  subscription.Reset();  // leaves the copy's callback
  copy.Raise();
  // The original lost its callback to the Reset, so the single "heard" comes from the copy.
  event->Raise();
  EXPECT_THAT(calls, ::testing::ElementsAre("heard"));

  // The copy's lifetime does not keep the original's subscriptions reachable.
  subscription = event->Subscribe([] {});
  event.reset();
  EXPECT_FALSE(subscription);
}

TEST(RandomTest, RangesFollowTheGameRules) {
  engine::Random random(42);
  std::set<int> ints;
  std::set<int> rolls;
  // Both start outside 2..4 on the far side, so the first draw replaces them.
  float lo = 10, hi = 0;
  // With 101 possible rolls, 20000 draws give each about 198 chances to turn up, enough to expect
  // the full set.
  for (int i = 0; i < 20000; ++i) {
    ints.insert(random.Range(0, 3));
    rolls.insert(random.Roll());
    const float f = random.Range(2.0f, 4.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));  // the upper bound is excluded
  EXPECT_EQ(*rolls.begin(), 0);               // a roll covers 0..100, both included
  EXPECT_EQ(*rolls.rbegin(), 100);
  EXPECT_EQ(rolls.size(), 101u);
  EXPECT_GE(lo, 2.0f);
  EXPECT_LE(hi, 4.0f);
  // An empty or reversed range gives its lower argument back.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);

  // Both float bounds are reachable: the unit value hits 0 and 1 exactly.
  engine::Random unit(1);
  bool sawZero = false, sawOne = false;
  // Up to 67108864 draws, since an exact 0 or 1 is rare in a float; the loop ends as soon as both
  // have been seen.
  for (int i = 0; i < 1 << 26 && !(sawZero && sawOne); ++i) {
    const float v = unit.Value();
    sawZero |= v == 0.0f;
    sawOne |= v == 1.0f;
  }
  EXPECT_TRUE(sawZero && sawOne);
}

TEST(RandomTest, SameSeedSameSequence) {
  engine::Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // Drawn on every pass so that c stays in step with a. A single difference in the 100 draws is
    // enough, as two seeds may agree on some of them.
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
