/*
 * Checks the order in which components wake, start, update and go, and how scene loads fit around
 * that. Recorder components write each step to the shared journal as object name, dot, step; a
 * test clears the journal, triggers one change or runs frames, and compares the lines. Where a
 * call is made matters: outside a frame, destroys and plain scene loads take effect at once, while
 * inside one they wait for its end.
 */
#include "engine/time/time.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::GameObject;
using test::Recorder;
using ::testing::ElementsAre;

class LifecycleTest : public test::EngineTest {
 protected:
  // Steps of one kind, in the order they ran.
  std::vector<std::string> Only(const std::string& step) const {
    // The dot belongs to the match: without it, asking for Update would also collect FixedUpdate
    // and LateUpdate.
    std::vector<std::string> out;
    for (const auto& line : journal) {
      if (line.ends_with("." + step)) out.push_back(line);
    }
    return out;
  }
  long IndexOf(const std::string& line) const {
    auto it = std::find(journal.begin(), journal.end(), line);
    // Gives the first occurrence, or -1 for a line that did not run. As -1 is below each real
    // index, a less-than comparison says something about order only when its left line is known to
    // exist.
    return it == journal.end() ? -1 : it - journal.begin();
  }
};

// A component that looks up another one in Awake: it must already exist, whatever the order.
class NeedsSibling : public engine::Component {
 public:
  bool foundAtAwake = false;
  void Awake() override { foundAtAwake = Find(); }
  // Walks from the owner's scene to a root object by name and also wants its Recorder, so an
  // object without its components yet does not count as found.
  bool Find() const {
    GameObject* other = gameObject()->scene()->FindRoot("late");
    return other && other->GetComponent<Recorder>();
  }
};

TEST_F(LifecycleTest, LoadedSceneCreatesEverythingBeforeAnyFirstFrame) {
  NeedsSibling* early = nullptr;
  engine::SceneManager::RegisterScene(1, "Game", [&](engine::Scene&) {
    // The builder runs within LoadScene, and waking waits until it has returned. That is why
    // `early` can find an object created after it.
    GameObject* a = GameObject::Create("a");
    auto* recorder = a->AddComponent<Recorder>(&journal);
    recorder->SetEnabled(false);  // toggling while the scene is built wakes nothing yet
    recorder->SetEnabled(true);
    early = a->AddComponent<NeedsSibling>();
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Recorder>(&journal);
    // Switched off only after its component was added. It still does not wake, because nothing has
    // woken yet at this point of the build.
    hidden->SetActive(false);
    GameObject::Create("late")->AddComponent<Recorder>(&journal);
    EXPECT_TRUE(journal.empty());
  });
  engine::SceneManager::LoadScene(1);
  EXPECT_TRUE(early->foundAtAwake);
  // Awake and OnEnable for every active object, in hierarchy order; the inactive one sleeps.
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "late.Awake", "late.OnEnable"));

  journal.clear();
  driver.RunFrame();
  // Two starts, from `a` and `late`. Checking the count first also makes sure that the lines
  // compared below exist.
  ASSERT_EQ(Only("Start").size(), 2u);
  EXPECT_LT(IndexOf("late.Start"), IndexOf("a.Update"));  // every Start before any Update
  EXPECT_LT(IndexOf("a.Update"), IndexOf("a.LateUpdate"));
  EXPECT_EQ(IndexOf("hidden.Awake"), -1);
}

TEST_F(LifecycleTest, FrameOrderAndFixedStepsFollowGameTime) {
  GameObject::Create("a")->AddComponent<Recorder>(&journal);
  int steps = 0;                  // as each frame tells them
  for (int i = 0; i < 60; ++i) {  // one second at 60 frames a second
    driver.RunFrame();
    const engine::FrameParts& parts = driver.runtime().lastFrameParts();
    steps += parts.steps;
    EXPECT_GE(parts.fixedSteps, 0);
    EXPECT_GE(parts.updates, 0);
    EXPECT_GE(parts.drawing, 0);
  }
  // Fifty steps in one second make a step of 0.02 s. Sixty frames share them, so at least ten
  // frames run no fixed step at all.
  EXPECT_EQ(Only("FixedUpdate").size(), 50u);
  EXPECT_EQ(steps, 50);
  EXPECT_EQ(Only("Update").size(), 60u);
  EXPECT_LT(IndexOf("a.Start"), IndexOf("a.FixedUpdate"));

  journal.clear();
  engine::Time::SetTimeScale(0);
  driver.RunFrames(30);
  // Fixed steps are driven by scaled time and stop with it; Update keeps running once a frame.
  EXPECT_TRUE(Only("FixedUpdate").empty());
  EXPECT_EQ(driver.runtime().lastFrameParts().steps, 0);
  EXPECT_EQ(Only("Update").size(), 30u);
}

// Creates a recorded object from its Update, once.
class Spawner : public engine::Component {
 public:
  explicit Spawner(std::vector<std::string>* journal) : _journal(journal) {}
  void Update() override {
    // Without this, each later frame would spawn another child and the second frame's journal
    // would hold more than one.
    if (_done) return;
    _done = true;
    _journal->push_back("spawn");
    GameObject::Create("child")->AddComponent<Recorder>(_journal);
  }

 private:
  std::vector<std::string>* _journal;
  bool _done = false;
};

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsBeforeItsNextUpdate) {
  GameObject::Create("spawner")->AddComponent<Spawner>(&journal);
  driver.RunFrame();
  // Awake and OnEnable at once; no Update in the frame that made it.
  EXPECT_THAT(journal, ElementsAre("spawn", "child.Awake", "child.OnEnable"));
  journal.clear();
  driver.RunFrame();
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "child.Start");
  EXPECT_LT(IndexOf("child.Start"), IndexOf("child.Update"));
}

// Every step comes from Recorder; the class itself overrides none.
class InheritedRecorder : public Recorder {
 public:
  using Recorder::Recorder;
};

// Activates `target` in its Start.
class ActivatesInStart : public engine::Component {
 public:
  GameObject* target = nullptr;
  // The target wakes in the middle of the Start pass, which is the case the test below needs.
  void Start() override { target->SetActive(true); }
};

TEST_F(LifecycleTest, ComponentsThatBecomeActiveLaterStartInRegistrationOrder) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  // Registered first although it is on an inactive object. Using the inherited class also checks
  // that steps found only in a base class are called.
  hidden->AddComponent<InheritedRecorder>(&journal);
  auto* disabled = GameObject::Create("disabled")->AddComponent<Recorder>(&journal);
  disabled->SetEnabled(false);
  driver.RunFrames(2);
  EXPECT_TRUE(Only("Start").empty());

  journal.clear();
  // Woken in the opposite order to registration, so an engine that queued components as they woke
  // would list `disabled` first.
  disabled->SetEnabled(true);
  hidden->SetActive(true);
  driver.RunFrame();
  EXPECT_THAT(Only("Start"), ElementsAre("hidden.Start", "disabled.Start"));
  EXPECT_THAT(Only("Update"), ElementsAre("hidden.Update", "disabled.Update"));
  EXPECT_THAT(Only("LateUpdate"), ElementsAre("hidden.LateUpdate", "disabled.LateUpdate"));

  // Woken by a Start after its turn in that pass went by: it starts before its first Update.
  journal.clear();
  GameObject* early = GameObject::Create("early");
  early->SetActive(false);
  // Registered before the waker and the tail, so its place in the Start pass is already behind
  // when the waker activates it. The tail still starts in that pass, then `early` gets its own
  // Start in the same frame.
  early->AddComponent<Recorder>(&journal);
  GameObject::Create("waker")->AddComponent<ActivatesInStart>()->target = early;
  GameObject::Create("tail")->AddComponent<Recorder>(&journal);
  driver.RunFrame();
  EXPECT_THAT(Only("Start"), ElementsAre("tail.Start", "early.Start"));
  EXPECT_LT(IndexOf("early.Start"), IndexOf("early.Update"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<Recorder>(&journal);
  GameObject* child = GameObject::Create("child", parent);
  child->AddComponent<Recorder>(&journal);
  // Turns false once the object is gone, which a raw pointer could not tell.
  engine::Ref<GameObject> childRef(child);
  // Lets the first Start and Update go by, so the next frame differs only by the destroy.
  driver.RunFrame();

  // Destroying from an update: the tree still answers queries this frame, then goes.
  struct Killer : engine::Component {
    GameObject* target = nullptr;
    bool stillThere = false;
    void Update() override {
      if (!target) return;
      GameObject::Destroy(target);
      stillThere = target->GetComponentInChildren<Recorder>() != nullptr;
      // Dropped right after use: the object goes at the end of this frame, and a later Update must
      // not touch it.
      target = nullptr;
    }
  };
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->target = parent;
  journal.clear();
  driver.RunFrame();
  EXPECT_TRUE(killer->stillThere);
  EXPECT_FALSE(childRef);
  // The parent is told before its child.
  EXPECT_THAT(Only("OnDestroy"), ElementsAre("parent.OnDestroy", "child.OnDestroy"));
  EXPECT_LT(IndexOf("parent.OnDisable"), IndexOf("parent.OnDestroy"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->FindRoot("parent"), nullptr);
}

/// A second copy of a one-of-a-kind component: it removes its object as it wakes.
struct SelfRemover : engine::Component {
  // Static because the component is gone by the time the test reads the count.
  static inline int enables = 0;
  void Awake() override { GameObject::Destroy(gameObject()); }
  void OnEnable() override { ++enables; }
};

TEST_F(LifecycleTest, ComponentWhoseAwakeDestroysItsObjectOutsideAFrameGetsNoEnableStep) {
  GameObject* object = GameObject::Create("second");
  engine::Ref<GameObject> ref(object);
  // The object is gone when this call returns, so its result is not kept and only `ref` is asked
  // afterwards.
  object->AddComponent<SelfRemover>();
  driver.RunFrame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(SelfRemover::enables, 0);
}

// Goes at once when it wakes (outside a frame, a destroy is immediate).
class GoesWhenAwake : public engine::Component {
 public:
  void Awake() override { GameObject::Destroy(this); }
};

TEST_F(LifecycleTest, AComponentThatGoesWhenItWakesLeavesItsNeighboursToWake) {
  GameObject* object = GameObject::Create("composed");
  // Kept inactive while the four components are added, so that they wake together in one pass. On
  // an active object each would wake as it was added.
  object->SetActive(false);
  object->AddComponent<GoesWhenAwake>();
  object->AddComponent<Recorder>(&journal);
  object->AddComponent<GoesWhenAwake>();
  object->AddComponent<Recorder>(&journal);
  object->SetActive(true);
  EXPECT_EQ(object->GetComponent<GoesWhenAwake>(), nullptr);
  // Each recorder follows a component that removes itself. A pass that lost its place would skip
  // one and list a single line, or wake one twice and list three.
  EXPECT_THAT(Only("Awake"), ElementsAre("composed.Awake", "composed.Awake"));
  EXPECT_THAT(Only("OnEnable"), ElementsAre("composed.OnEnable", "composed.OnEnable"));
}

TEST_F(LifecycleTest, ActivationRunsEnableAndDisableStepsDownTheTree) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  child->AddComponent<Recorder>(&journal);
  GameObject* off = GameObject::Create("off", root);
  off->SetActive(false);
  off->AddComponent<Recorder>(&journal);  // on an inactive object: asleep until activated
  journal.clear();

  root->SetActive(false);
  // `off` has a recorder too but adds no line: it has not been woken, so there is nothing to
  // disable.
  EXPECT_THAT(journal, ElementsAre("child.OnDisable"));
  EXPECT_FALSE(child->activeInHierarchy());
  // Switching the root off leaves the child's own flag alone, which is how it comes back when the
  // root does.
  EXPECT_TRUE(child->activeSelf());

  journal.clear();
  root->SetActive(true);
  // No second Awake: that step runs once, while OnEnable follows each activation.
  EXPECT_THAT(journal, ElementsAre("child.OnEnable"));  // "off" stays inactive and asleep

  journal.clear();
  off->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("off.Awake", "off.OnEnable"));

  journal.clear();
  child->GetComponent<Recorder>()->SetEnabled(false);
  driver.RunFrame();
  // Looks for single lines instead of the whole list, since the recorder on `off` is active by now
  // and writes its own steps in this frame.
  EXPECT_THAT(journal, ::testing::Contains("child.OnDisable"));
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains("child.Update")));
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneLoad) {
  engine::SceneManager::RegisterScene(0, "A", [&](engine::Scene&) {
    GameObject::Create("kept")->AddComponent<Recorder>(&journal);
    GameObject::Create("dropped")->AddComponent<Recorder>(&journal);
  });
  engine::SceneManager::RegisterScene(1, "B", [](engine::Scene&) { GameObject::Create("new"); });
  engine::SceneManager::LoadScene(0);
  GameObject* kept = engine::SceneManager::GetActiveScene()->FindRoot("kept");
  // Must come before the next load: it moves the object to the persistent scene, out of the one
  // about to be dropped.
  GameObject::DontDestroyOnLoad(kept);
  driver.RunFrame();
  journal.clear();

  engine::SceneManager::LoadScene(1);
  // The full list shows that the kept object was neither disabled nor woken again by the load.
  EXPECT_THAT(journal, ElementsAre("dropped.OnDisable", "dropped.OnDestroy"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "B");
  EXPECT_NE(engine::SceneManager::GetActiveScene()->FindRoot("new"), nullptr);
  EXPECT_EQ(driver.runtime().persistentScene()->FindRoot("kept"), kept);
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressAndWaitsForActivation) {
  engine::SceneManager::RegisterScene(0, "A", [](engine::Scene&) {});
  engine::SceneManager::RegisterScene(1, "B", [](engine::Scene&) {});
  engine::SceneManager::LoadScene(0);
  auto op = engine::SceneManager::LoadSceneAsync(1);
  // Set before a frame runs, so the load cannot activate the scene on its own.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  driver.RunFrames(3);
  // Progress stops at 0.9 while activation is held back, however many frames pass; the rest comes
  // with the activation itself.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "A");
  op->allowSceneActivation = true;
  // Allowing activation is not enough by itself: the next frame carries it out.
  driver.RunFrame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "B");
}

TEST_F(LifecycleTest, LoadRequestedInsideAFrameHappensAtItsEnd) {
  engine::SceneManager::RegisterScene(
      0, "A", [&](engine::Scene&) { GameObject::Create("old")->AddComponent<Recorder>(&journal); });
  engine::SceneManager::RegisterScene(1, "B", [](engine::Scene&) {});
  engine::SceneManager::LoadScene(0);
  struct Loader : engine::Component {
    void Update() override { engine::SceneManager::LoadScene(1); }
  };
  // Created after the load, so it belongs to scene A and goes with it, which also ends its
  // requests.
  GameObject::Create("loader")->AddComponent<Loader>();
  journal.clear();
  // No frame has run since the load, so the old object has its Start here. Its LateUpdate comes
  // after the request made in Update, which shows that the load waited.
  driver.RunFrame();
  // The old scene finished its frame, then went.
  EXPECT_THAT(journal, ElementsAre("old.Start", "old.Update", "old.LateUpdate", "old.OnDisable",
                                   "old.OnDestroy"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "B");
}

}  // namespace
