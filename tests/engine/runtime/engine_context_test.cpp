/*
 * Checks that the state of one engine stays apart from that of another in the same process. Static
 * calls such as those for preferences, cameras and tweens act on the current context, so what they
 * touch depends on which engine was made, or ran a frame, last. The first test fills one engine,
 * makes a second, and switches between them; the second test looks at how a context makes and
 * drops its states.
 */
#include "engine/runtime/engine_context.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/host/headless_driver.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/game_object.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/store/player_prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Shared by the whole process on purpose: it counts bakes across engines, which a count kept per
// engine could not show.
int gBakes = 0;
Bitmap Dot() {
  ++gBakes;
  return Bitmap::Create(2, 2, Pixel{255, 255, 255, 255});
}

// What one engine leaves behind in its context: a saved value, a drawn random number, the
// listener's volume, a camera, a canvas, a baked sprite and a running tween of `mover`.
void Leave(Transform*& mover) {
  PlayerPrefs::SetInt("coins", 5);
  EngineContext::Current().random().Seed(7);
  AudioListener::SetVolume(0.25f);
  GameObject::Create("Camera")->AddComponent<Camera>();
  GameObject::Create("Canvas")->AddComponent<Canvas>();
  SpriteLibrary::Get("dot", {2, 2}, Dot)->image().bitmap();
  mover = &GameObject::Create("Mover")->transform();
  Tweens::Move(*mover, {1, 0, 0}, 10);
}

TEST(EngineContextTest, TwoEnginesInOneProcessShareNothing) {
  // Declared before the engines that hold pointers to them, so they are destroyed after them, even
  // when an ASSERT leaves the test early.
  MemoryKeyValueStore storeA, storeB;
  SilentAudioBackend audioA, audioB;
  auto a = std::make_unique<HeadlessDriver>(HeadlessSetup{.store = &storeA, .audio = &audioA});
  EngineContext& contextA = EngineContext::Current();
  ASSERT_EQ(contextA.runtime(), &a->runtime());
  Transform* mover = nullptr;
  gBakes = 0;
  // Everything lands in A, the only engine so far and therefore the current one.
  Leave(mover);
  Camera* cameraA = Camera::main();
  {
    HeadlessDriver b({.store = &storeB, .audio = &audioB});
    EngineContext& contextB = EngineContext::Current();
    ASSERT_NE(&contextB, &contextA) << "the engine made last is the current one";
    EXPECT_EQ(contextB.runtime(), &b.runtime());
    EXPECT_EQ(contextB.physics(), &b.physics());
    EXPECT_EQ(contextB.input(), &b.input());
    EXPECT_EQ(contextB.ui(), &b.ui());
    EXPECT_EQ(contextB.tweens(), &b.runtime().tweens());
    EXPECT_EQ(AudioListener::backend(), &audioB);

    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    // B's generator gives the same first number as a fresh one seeded with 1, so the seed 7 set in
    // A did not reach it.
    EXPECT_EQ(contextB.random().Range(0, 1 << 30), Random(1).Range(0, 1 << 30));
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Canvas::All().empty());
    EXPECT_FALSE(Tweens::IsTweening(mover));
    // Same name, size and bake function as in A. A shared library would find the sprite and leave
    // the count at 1.
    SpriteLibrary::Get("dot", {2, 2}, Dot)->image().bitmap();
    EXPECT_EQ(gBakes, 2) << "each engine bakes its own sprites";

    a->RunFrame();
    EXPECT_EQ(&EngineContext::Current(), &contextA) << "running a frame makes an engine current";
    EXPECT_EQ(Camera::main(), cameraA);
    EXPECT_GT(mover->position().x, 0);
    b.RunFrame();
    EXPECT_EQ(&EngineContext::Current(), &contextB);
  }
  EXPECT_EQ(&EngineContext::Current(), &contextA) << "the other engine is current once B goes";
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  EXPECT_EQ(AudioListener::volume(), 0.25f);
  EXPECT_EQ(Canvas::All().size(), 1u);
  // Read from the store itself, which outlives engine B: A's coins were not written there.
  EXPECT_EQ(storeB.GetInt("coins", -1), -1);

  a.reset();
  EXPECT_EQ(EngineContext::Current().runtime(), nullptr) << "with no engine, the idle context";
}

struct Journal {
  // A function-local static outlives each context, so destructors can still write to it while a
  // context goes.
  static std::vector<std::string>& lines() {
    static std::vector<std::string> kept;
    return kept;
  }
};
struct FirstState {
  ~FirstState() { Journal::lines().push_back("first"); }
};
struct SecondState {
  ~SecondState() { Journal::lines().push_back("second"); }
};

TEST(EngineContextTest, StatesAreMadeOnFirstUseAndGoTheLastMadeFirst) {
  Journal::lines().clear();
  {
    EngineContext context;
    // Made in the opposite order to the names: SecondState comes first and so goes last. The
    // repeated Get below finds it and does not change that order.
    SecondState& second = context.Get<SecondState>();
    context.Get<FirstState>();
    EXPECT_EQ(&context.Get<SecondState>(), &second) << "one state of a kind per engine";
  }
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace engine
