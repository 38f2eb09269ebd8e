/*
 * Checks the order in which MainThreadQueue runs its tasks, first on a bare queue and then inside
 * a running engine. Any thread may post, but tasks run on the thread that drains, and a task
 * posted during a drain waits for the next one. In the engine, a component's journal shows where
 * in a frame the drain falls.
 */
#include "engine/platform/main_thread_queue.h"

#include "tests/support/engine_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using ::testing::ElementsAre;

TEST(MainThreadQueueTest, RunsTasksFromEveryThreadInPostingOrderAndLeavesLatePostsForTheNextDrain) {
  engine::MainThreadQueue queue;
  // Needs no lock: the workers only post, and the tasks that write here run inside Drain on this
  // thread.
  std::vector<int> ran;
  std::vector<std::thread> workers;
  for (int worker = 0; worker < 4; ++worker) {
    workers.emplace_back([&queue, &ran, worker] {
      for (int i = 0; i < 100; ++i)
        queue.Post([&ran, worker, i] { ran.push_back(worker * 1000 + i); });
    });
  }
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(queue.Drain(), 400u);
  ASSERT_EQ(ran.size(), 400u);
  for (int worker = 0; worker < 4; ++worker) {
    std::vector<int> own;
    for (int value : ran) {
      // Each value carries its worker and its place: 2037 is task 37 of worker 2. Order is checked
      // within a worker, since the workers' posts may interleave freely.
      if (value / 1000 == worker) own.push_back(value % 1000);
    }
    EXPECT_TRUE(std::is_sorted(own.begin(), own.end())) << "worker " << worker;
  }

  ran.clear();
  queue.Post([&] {
    ran.push_back(1);
    queue.Post([&] { ran.push_back(2); });
  });
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_THAT(ran, ElementsAre(1));
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_THAT(ran, ElementsAre(1, 2));
}

class Reader : public engine::Component {
 public:
  explicit Reader(std::vector<std::string>* journal) : _journal(journal) {}
  void Start() override { _journal->push_back("Start"); }
  void Update() override { _journal->push_back("Update"); }

 private:
  std::vector<std::string>* _journal;
};

class MainThreadDeliveryTest : public test::EngineTest {};

TEST_F(MainThreadDeliveryTest, AResultPostedBetweenFramesIsDeliveredBeforeTheNextFramesUpdates) {
  engine::GameObject::Create("reader")->AddComponent<Reader>(&journal);
  engine::MainThreadQueue& queue = driver.runtime().mainThread();
  // Joining before the frame makes sure the post is already in the queue.
  std::thread([&] { queue.Post([&] { journal.push_back("delivered"); }); }).join();
  driver.RunFrame();
  EXPECT_THAT(journal, ElementsAre("Start", "delivered", "Update"));

  journal.clear();
  queue.Post([&] {
    journal.push_back("delivered");
    // Work a delivery starts waits for the next frame: a frame drains the queue once.
    queue.Post([&] { journal.push_back("follow-up"); });
  });
  driver.RunFrame();
  driver.RunFrame();
  EXPECT_THAT(journal, ElementsAre("delivered", "Update", "follow-up", "Update"));
}

}  // namespace
