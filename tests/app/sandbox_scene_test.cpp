/*
 * Runs the sandbox scene without a window and reads the dropped pieces back from the scene's root
 * objects. Both tests register the scene at index 0, load it and then run frames; one drops a
 * piece by a simulated tap, the other lets timed drops fill the container and compares whole runs
 * by seed.
 */
#include "app/sandbox_scene.h"

#include "engine/input/input_system.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

// Looks at root objects only and keeps their order, which the comparison of runs depends on. The
// pointers belong to the scene, so call this again after running frames rather than keep an old
// list.
std::vector<GameObject*> Pieces() {
  std::vector<GameObject*> pieces;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  for (int i = 0; i < scene->rootCount(); ++i) {
    if (scene->GetRoot(i)->name() == "piece") pieces.push_back(scene->GetRoot(i));
  }
  return pieces;
}

class SandboxSceneTest : public test::EngineTest {
 protected:
  // Built after the inherited driver, whose runtime it needs.
  engine::InputSystem input{driver.runtime()};
};

TEST_F(SandboxSceneTest, ATapDropsAPieceOfThreeRingsWhereTheFingerWas) {
  app::RegisterSandboxScene(0, {});
  engine::SceneManager::LoadScene(0);
  driver.RunFrames(2);
  EXPECT_TRUE(Pieces().empty());

  const engine::Vector2 tap{405, 700};  // three quarters across the screen
  input.Press(engine::PointerSource::Mouse, 0, tap);
  // A frame runs between press and release so that the two do not fall into the same one.
  driver.RunFrame();
  input.Release(engine::PointerSource::Mouse, 0, tap);
  driver.RunFrames(2);
  ASSERT_EQ(Pieces().size(), 1u);

  const float expectedX = engine::Camera::main()->ScreenToWorldPoint({tap.x, tap.y, 10}).x;
  driver.RunSeconds(3);  // it falls onto the floor and rests there
  const GameObject* piece = Pieces()[0];
  ASSERT_EQ(piece->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const engine::Vector3 ring = piece->GetChild(i)->transform().position();
    EXPECT_NEAR(ring.x, expectedX, 0.3f);
    EXPECT_LT(ring.y, -3.5f);
    EXPECT_GT(ring.y, -4.6f);  // on the floor, not through it
    EXPECT_TRUE(piece->GetChild(i)->GetComponent<engine::Rigidbody2D>()->IsSimulating());
  }
}

TEST(SandboxAutoDropTest, FillsTheContainerTheSameWayForTheSameSeed) {
  // Each run has a driver of its own, hence no fixture. Only plain floats are returned, since the
  // pieces do not outlive the run.
  auto positions = [&](std::uint64_t seed) {
    engine::HeadlessDriver run;
    app::RegisterSandboxScene(0, {.autoDropSeconds = 0.5f, .seed = seed});
    engine::SceneManager::LoadScene(0);
    run.RunSeconds(3);
    std::vector<float> xs;
    for (GameObject* piece : Pieces()) xs.push_back(piece->GetChild(0)->transform().position().x);
    return xs;
  };
  const auto first = positions(7);
  EXPECT_EQ(first.size(), 7u);  // at once, then every half second up to 3 s
  // The floats are compared exactly, so the physics must repeat to the last bit.
  EXPECT_EQ(first, positions(7));
  EXPECT_NE(first, positions(8));
}

}  // namespace
