/*
 * Checks that what the player sees of the container matches what the physics collides with. The
 * first test builds the board, then compares two boxes for each part edge by edge: one measured
 * from the sprite's half-opaque pixels, the other computed from the collider. The second draws
 * real frames offscreen with an explosion in the bottom-left corner and counts its green pixels on
 * either side of the wall and the floor. Both need BuildBoard first, since they look objects up in
 * the active scene or rely on its camera.
 */
#include "game/scenes/board_builder.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/effects/effect_templates.h"
#include "game/effects/explosion_handler.h"
#include "game/scenes/game_scene.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace game::scene;
using engine::Vector2;

/// A world rectangle: left, bottom, right, top.
struct Box {
  // Brace initialisers below rely on this field order. World y grows upwards, so y0 is the lower
  // edge.
  float x0, y0, x1, y1;
};

// Asks each root of the active scene in turn and returns the first match. A miss is a non-fatal
// failure plus null, so callers must assert the result before using it.
engine::GameObject* Named(const std::string& name) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  for (int i = 0; i < scene->rootCount(); ++i) {
    if (engine::GameObject* found = scene->GetRoot(i)->Find(name)) return found;
  }
  ADD_FAILURE() << "no " << name;
  return nullptr;
}

/// Where a drawn board part shows: the world box of its sprite's pixels that are at least half
/// covered (the edge a player sees), for an unrotated renderer.
Box DrawnBox(const engine::SpriteRenderer& look) {
  const engine::Sprite& sprite = *look.sprite;
  const engine::Bitmap& bitmap = sprite.image().bitmap();
  const engine::PixelRect r = sprite.rect();
  // Starts inside out, so the first covered pixel sets all four limits. With no covered pixel the
  // edges stay crossed.
  int left = r.width, right = -1, top = r.height, bottom = -1;
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      if (bitmap.At(r.x + x, r.y + y).a < 128) continue;
      left = std::min(left, x);
      // The far edge is one past the pixel: covered columns 3 to 7 give left 3 and right 8, a
      // width of 5.
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  const engine::Vector3 at = look.transform().position();
  const engine::Vector3 scale = look.transform().lossyScale();
  const float unit = 1 / sprite.pixelsPerUnit();
  // The pivot is a fraction measured from the bottom, while bitmap rows count from the top, hence
  // the flip: 0.25 in a rect 100 high is row 75.
  const Vector2 pivot{sprite.pivot().x * r.width, (1 - sprite.pivot().y) * r.height};
  // At 100 pixels per unit and scale 1, a left edge at column 10 with the pivot at column 50 lies
  // 0.4 units left of the object. Rows grow downwards, so y is subtracted and `bottom` yields the
  // lower edge.
  return {at.x + (left - pivot.x) * unit * scale.x, at.y - (bottom - pivot.y) * unit * scale.y,
          at.x + (right - pivot.x) * unit * scale.x, at.y - (top - pivot.y) * unit * scale.y};
}

// Uses position, offset and half the size, leaving out the transform's scale and rotation, so it
// suits unscaled, unrotated solids that carry a BoxCollider2D.
Box ColliderBox(const engine::GameObject& solid) {
  const auto* box = solid.GetComponent<engine::BoxCollider2D>();
  const engine::Vector3 at = solid.transform().position();
  const Vector2 c = Vector2{at.x, at.y} + box->offset(), h = box->size() * 0.5f;
  return {c.x - h.x, c.y - h.y, c.x + h.x, c.y + h.y};
}

// One bitmap pixel of the board's art, well under a screen pixel.
constexpr float kPixel = 0.01f;

void ExpectBox(const Box& drawn, const Box& physical, const char* what) {
  EXPECT_NEAR(drawn.x0, physical.x0, kPixel) << what << ": left edge";
  EXPECT_NEAR(drawn.y0, physical.y0, kPixel) << what << ": bottom edge";
  EXPECT_NEAR(drawn.x1, physical.x1, kPixel) << what << ": right edge";
  EXPECT_NEAR(drawn.y1, physical.y1, kPixel) << what << ": top edge";
}

class BoardBuilderTest : public test::EngineTest {};

TEST_F(BoardBuilderTest, TheDrawnContainerIsThePhysicalOne) {
  BuildBoard();
  engine::GameObject* glass = Named("Glass");
  engine::GameObject* left = Named("Left Wall");
  engine::GameObject* right = Named("Right Wall");
  engine::GameObject* floor = Named("Floor");
  ASSERT_TRUE(glass && left && right && floor);

  const Box leftWall = ColliderBox(*left), rightWall = ColliderBox(*right);
  const Box floorBox = ColliderBox(*floor);
  ExpectBox(DrawnBox(*left->GetComponent<engine::SpriteRenderer>()), leftWall, "left wall");
  ExpectBox(DrawnBox(*right->GetComponent<engine::SpriteRenderer>()), rightWall, "right wall");
  ExpectBox(DrawnBox(*floor->GetComponent<engine::SpriteRenderer>()), floorBox, "floor");
  // The glass fills the inside: from wall to wall, from the floor's top to the walls' top, so a
  // piece resting on the floor sits on the glass's bottom edge.
  ExpectBox(DrawnBox(*glass->GetComponent<engine::SpriteRenderer>()),
            {leftWall.x1, floorBox.y1, rightWall.x0, leftWall.y1}, "glass");
  EXPECT_FLOAT_EQ(floorBox.y1, board::kFloorY);
}

TEST_F(BoardBuilderTest, ABurstInTheCornerShowsInsideTheContainerOnly) {
  BuildBoard();
  auto picture = engine::SdlRenderBackend::OpenOffscreen(game::kReferenceScreen.width,
                                                         game::kReferenceScreen.height);
  ASSERT_TRUE(picture);
  // Must exist before the frames run, as it draws them into `picture`. Being declared later, it is
  // also destroyed before the picture it points to.
  engine::RenderSystem render(driver.runtime(), picture.get());

  // A bright green burst in the bottom-left corner flings its particles into the wall, through
  // the floor and up into the container.
  engine::GameObject* templ =
      game::BuildExplosionTemplate(game::VFXController::VFXType::DefaultExplosion);
  engine::GameObject* burst = engine::GameObject::Instantiate(*templ);
  engine::ParticleSystem* blast =
      burst->GetComponent<game::ExplosionHandler>()->beadBubbleBlast.get();
  // Pure green is what the pixel filter below looks for. The two lifetime modules are switched off
  // so that they cannot change the particles' colour or size.
  blast->main.startColor = engine::Color(0, 1, 0);
  blast->colorOverLifetime.enabled = false;
  blast->sizeOverLifetime.enabled = false;
  const float left = -board::kInnerHalfWidth, floor = board::kFloorY;
  burst->transform().SetPosition({left + 0.2f, floor + 0.2f, 0});
  burst->SetActive(true);
  for (int frame = 0; frame < 10; ++frame) driver.RunFrame();
  // With no live particles, finding none outside would prove nothing.
  ASSERT_GT(blast->particleCount(), 0);

  engine::Bitmap frame;
  ASSERT_TRUE(picture->ReadPixels(frame));
  const engine::Vector3 corner = engine::Camera::main()->WorldToScreenPoint({left, floor, 0});
  // Screen y counts from the bottom and bitmap rows from the top, so the floor's row is the height
  // minus its screen y.
  const int wallX = static_cast<int>(corner.x), floorY = frame.height - static_cast<int>(corner.y);
  int inside = 0, outside = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const engine::Pixel p = frame.At(x, y);
      // Green must lead both other channels by 60: (40, 120, 50) counts, (90, 140, 100) does not.
      if (p.g < p.r + 60 || p.g < p.b + 60) continue;  // not the burst's green
      ++(x >= wallX && y <= floorY ? inside : outside);
    }
  }
  // Shows that the burst really was drawn, without which the zero below would also hold for an
  // empty picture.
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0) << "burst pixels on or past the wall and the floor";
}

}  // namespace
