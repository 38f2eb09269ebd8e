/*
 * Checks how cameras convert between screen pixels, viewport fractions and world points, and which
 * camera main() picks. The fixture joins a headless backend of 540 by 960 pixels to a render
 * system, and MakeCamera adds tagged cameras to the scene. One test does without both and takes
 * its screen size from the runtime. Expected points are worked out by hand from the half height of
 * the view, and several are converted both ways.
 */
#include "engine/render/camera.h"

#include "engine/host/headless_driver.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class CameraTest : public test::EngineTest {
 protected:
  Camera* MakeCamera(const char* name, const char* tag = "Untagged") {
    GameObject* object = GameObject::Create(name);
    object->SetTag(tag);
    return object->AddComponent<Camera>();
  }

  HeadlessRenderBackend backend{540, 960};
  // Takes a pointer to backend, so it is declared after it and destroyed before it.
  RenderSystem render{driver.runtime(), &backend};
};

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(CameraTest, ScreenPointsMapToTheViewAroundTheCamera) {
  Camera* camera = MakeCamera("Main Camera", "MainCamera");
  camera->transform().SetPosition({2, 3, -10});
  // Half the view is 5 units high, and its width follows the aspect: 5 * 540 / 960 = 2.8125.
  const float halfWidth = 5.0f * 540 / 960;
  struct Case {
    const char* what;
    Vector3 screen;
    Vector3 world;
  } cases[] = {
      {"centre", {270, 480, 10}, {2, 3, 0}},
      {"top edge", {270, 960, 10}, {2, 8, 0}},
      {"bottom left", {0, 0, 4}, {2 - halfWidth, -2, -6}},
      {"right edge", {540, 480, 10}, {2 + halfWidth, 3, 0}},
  };
  // The z of a screen point is its distance in front of the camera: from z -10, a depth of 10
  // reaches world z 0 and a depth of 4 reaches -6.
  for (const Case& c : cases) {
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, c.what);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, c.what);
  }
  EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);
  // 960 pixels over a view 10 units high.
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 96.0f);
  ExpectNear(camera->ScreenToViewportPoint({540, 240, 1}), {1, 0.25f, 1}, "viewport");
  ExpectNear(camera->ViewportToWorldPoint({0.5f, 1, 10}), {2, 8, 0}, "viewport to world");
}

// Runs with no drawing at all (a headless session between its pictures) lay out for the screen
// the game gave the runtime.
TEST(CameraWithoutDrawingTest, LaysOutForTheRuntimesScreen) {
  HeadlessDriver driver;
  driver.runtime().SetScreenSize({600, 800});
  Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 80.0f);
  // 800 pixels over 10 units gives the 80 above. The top right corner is 5 units up and 5 * 0.75 =
  // 3.75 across from a camera at the origin.
  ExpectNear(camera->ScreenToWorldPoint({600, 800, 10}), {3.75f, 5, 10}, "top right");
}

TEST_F(CameraTest, TurnedAndZoomedCameraRoundTrips) {
  Camera* camera = MakeCamera("Main Camera", "MainCamera");
  camera->orthographicSize = 7.5f;
  camera->transform().SetPosition({-1, 4, -10});
  camera->transform().SetEulerAngles({0, 0, 30});
  // Screen up is the camera's turned up.
  const Vector3 top = camera->ScreenToWorldPoint({270, 960, 10});
  // Turned by 30 degrees, up becomes (-sin 30, cos 30) = (-0.5, 0.866), and the top edge lies 7.5
  // units along it.
  ExpectNear(top, {-1 - 7.5f * 0.5f, 4 + 7.5f * 0.8660254f, 0}, "top edge");
  for (const Vector3 screen : {Vector3{0, 0, 10}, Vector3{123, 777, 3}, Vector3{540, 960, 10}}) {
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen,
               "round trip");
  }
}

TEST_F(CameraTest, MainIsTheFirstTaggedActiveCameraElseTheFirstCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Created before the tagged cameras, so a choice by age alone would go on returning it.
  Camera* plain = MakeCamera("plain");
  EXPECT_EQ(Camera::main(), plain);
  Camera* tagged = MakeCamera("tagged", Camera::kMainCameraTag);
  Camera* laterTagged = MakeCamera("later", Camera::kMainCameraTag);
  EXPECT_EQ(Camera::main(), tagged);
  // A camera drops out in two ways, tried in turn: its object is made inactive, or the component
  // itself is disabled.
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), laterTagged);
  laterTagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), plain);
  // The two tagged cameras still exist but are out of use, so nothing is left to pick, and no
  // frame has to run first.
  GameObject::Destroy(plain->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
