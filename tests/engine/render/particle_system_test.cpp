/*
 * Steps particle systems through time and checks what they emit, when their particles die and how
 * they are drawn. Simulate moves one system by a given time, while the driver's RunFrames runs the
 * whole engine, 60 frames to the second. MakeSystem leaves playOnAwake off, so a test can set the
 * remaining fields first and then start the system with Play, Emit or by enabling it. The
 * simulation tests have no backend and read counts, ages and positions; the last test draws into a
 * recording backend and reads vertices.
 */
#include "engine/render/particle_system.h"

#include "engine/core/random.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine_context.h"
#include "engine/time/time.h"
#include "tests/engine/render/render_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A system that plays only when told, its particles long-lived unless a test says otherwise.
ParticleSystem* MakeSystem(bool loop, float duration, std::vector<ParticleSystem::Burst> bursts,
                           float rate = 0) {
  auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.loop = loop;
  ps->main.duration = duration;
  ps->main.startLifetime = 10;
  ps->emission.rateOverTime = rate;
  ps->emission.bursts = std::move(bursts);
  return ps;
}

class ParticleSystemTest : public test::EngineTest {
 protected:
  RenderSystem render{driver.runtime(), nullptr};
};

TEST_F(ParticleSystemTest, BurstsRateLifetimeAndTheParticleLimit) {
  ParticleSystem* ps = MakeSystem(false, 1, {{0, 10}, {0.5f, 5}});
  ps->main.startLifetime = 0.3f;
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Simulate(0.25f);  // the first burst has lived 0.35 s
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
  // The clock now stands at 0.55 s: the 0.5 s burst has fired and its particles are at most 0.05 s
  // old.
  ps->Simulate(0.2f);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Simulate(0.5f);  // past the duration and the last particle's life
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());

  ParticleSystem* rate = MakeSystem(true, 0.3f, {}, 20);
  rate->Play();
  // Twenty steps of 0.05 s make 1 s, so a rate of 20 gives 20 particles. The 0.3 s cycle restarts
  // several times on the way, and a remainder lost at a restart would show as a missing particle.
  for (int i = 0; i < 20; ++i) rate->Simulate(0.05f);
  EXPECT_EQ(rate->particleCount(), 20);

  ParticleSystem* looping = MakeSystem(true, 0.5f, {{0, 3}});
  looping->Play();
  for (int i = 0; i < 5; ++i) looping->Simulate(0.2f);
  EXPECT_EQ(looping->particleCount(), 6);  // cycles began at 0 and 0.5 s
  looping->Simulate(0.01f);
  EXPECT_EQ(looping->particleCount(), 9);

  ParticleSystem* capped = MakeSystem(false, 1, {{0, 50}});
  capped->main.maxParticles = 30;
  capped->Play();
  capped->Simulate(0.1f);
  // The limit holds for both ways in: the burst of 50 is cut to 30, and Emit adds nothing to a
  // full system.
  capped->Emit(5);
  EXPECT_EQ(capped->particleCount(), 30);
}

TEST_F(ParticleSystemTest, StopActionsApplyWhenTheLastParticleHasDied) {
  for (const auto action : {ParticleSystemStopAction::None, ParticleSystemStopAction::Disable,
                            ParticleSystemStopAction::Destroy}) {
    // A looping emitter, stopped by hand.
    ParticleSystem* ps = MakeSystem(true, 1, {}, 30);
    ps->main.startLifetime = 0.2f;
    ps->main.stopAction = action;
    // Turns false once the object is destroyed, which the raw pointer ps cannot tell; ps must not
    // be used after that.
    Ref<GameObject> object = ps->gameObject();
    ps->Play();
    driver.RunFrames(10);
    ASSERT_GT(ps->particleCount(), 0);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // Two frames are about 0.03 s, less than the 0.2 s life of the newest particles. The 12 frames
    // further down bring the time since Stop to about 0.23 s, when the last one has died and the
    // action applies.
    driver.RunFrames(2);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->activeSelf()) << "particles still live";
    driver.RunFrames(12);
    switch (action) {
      case ParticleSystemStopAction::None:
        EXPECT_TRUE(object && object->activeSelf());
        break;
      case ParticleSystemStopAction::Disable:
        EXPECT_TRUE(object && !object->activeSelf());
        break;
      case ParticleSystemStopAction::Destroy:
        EXPECT_FALSE(object);
        break;
    }
  }

  // A burst that ends by itself.
  ParticleSystem* burst = MakeSystem(false, 0.1f, {{0, 5}});
  burst->main.startLifetime = 0.2f;
  burst->main.stopAction = ParticleSystemStopAction::Destroy;
  burst->main.playOnAwake = true;
  Ref<GameObject> object = burst->gameObject();
  // playOnAwake was set after the component was made, so the object is switched off and on to be
  // enabled anew.
  object->SetActive(false);
  object->SetActive(true);  // plays on enable
  driver.RunFrames(6);
  ASSERT_TRUE(object);
  EXPECT_EQ(burst->particleCount(), 5);
  driver.RunFrames(20);
  EXPECT_FALSE(object);
}

// Positions after a second of a burst, in a fresh engine each time.
std::vector<Vector2> RunBurst(int systems) {
  HeadlessDriver driver;
  RenderSystem render(driver.runtime(), nullptr);
  std::vector<Vector2> positions;
  std::vector<ParticleSystem*> made;
  for (int i = 0; i < systems; ++i) {
    ParticleSystem* ps = MakeSystem(false, 1, {{0, 8}});
    ps->main.startSpeed = {1, 3};
    ps->main.gravityModifier = 1;
    ps->shape.radius = 0.5f;
    ps->Play();
    made.push_back(ps);
  }
  driver.RunFrames(60);
  // Copied out system by system while the engine still lives: the first 8 positions are the first
  // system's.
  for (ParticleSystem* ps : made) {
    for (const ParticleSystem::Particle& p : ps->particles()) positions.push_back(p.position);
  }
  return positions;
}

TEST(ParticleSystemRandomTest, RunsRepeatAndLeaveTheSharedSourceAlone) {
  EngineContext::Current().random().Seed(77);
  const std::vector<Vector2> first = RunBurst(2);
  const std::vector<Vector2> second = RunBurst(2);
  ASSERT_EQ(first.size(), 16u);
  EXPECT_EQ(first, second);
  // Two systems draw different streams.
  EXPECT_NE(std::vector<Vector2>(first.begin(), first.begin() + 8),
            std::vector<Vector2>(first.begin() + 8, first.end()));
  // If the shared source's next number is the first one of a fresh generator with the same seed,
  // the runs drew none from it.
  Random fresh(77);
  EXPECT_EQ(EngineContext::Current().random().Value(), fresh.Value());
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesEverything) {
  ParticleSystem* ps = MakeSystem(false, 1, {{0, 4}});
  ps->main.startLifetime = 0.5f;
  ps->Play();
  driver.RunFrames(3);
  const std::vector<ParticleSystem::Particle> before = ps->particles();
  const float clock = ps->time();
  Time::SetTimeScale(0);
  driver.RunFrames(120);
  ASSERT_EQ(ps->particleCount(), 4);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(ps->particles()[i].position, before[i].position);
    EXPECT_EQ(ps->particles()[i].age, before[i].age);
  }
  EXPECT_EQ(ps->time(), clock);
  Time::SetTimeScale(1);
  driver.RunFrames(60);
  EXPECT_EQ(ps->particleCount(), 0);
}

using ParticleDrawTest = render_test::RenderTest;

TEST_F(ParticleDrawTest, ColourAndSizeChangeOverLifetime) {
  ParticleSystem* ps = MakeSystem(false, 1, {});
  ps->main.startLifetime = 1;
  ps->main.startSpeed = 0;
  ps->main.startSize = 1;
  ps->main.startColor = Color(1, 0.5f, 0, 1);
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.start = Color::White();
  ps->colorOverLifetime.end = Color(1, 1, 1, 0);
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 1;
  ps->sizeOverLifetime.end = 0;
  ps->Emit(1);
  ps->Simulate(0.5f);
  driver.RunFrame();  // about half of the life is gone
  ASSERT_EQ(backend.calls.size(), 1u);
  const auto& v = backend.calls[0].vertices;
  // Read after the frame, so it is the age the vertices were drawn with. With a lifetime of 1 it
  // is also the fraction of life gone: at 0.5 the quad would be 96 * 0.5 = 48 pixels wide, with
  // alpha 0.5.
  const float age = ps->particles()[0].age;
  EXPECT_NEAR(v[1].position.x - v[0].position.x, 96 * (1 - age), 1e-3f);
  EXPECT_NEAR(v[0].color.a, 1 - age, 1e-5f);
  // The colours multiply: 0.5 from startColor times 1 from the white over its lifetime.
  EXPECT_EQ(v[0].color.g, 0.5f);
}

}  // namespace
}  // namespace engine
