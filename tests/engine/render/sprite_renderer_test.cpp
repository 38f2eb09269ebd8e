/*
 * Checks a sprite renderer from two sides: the world bounds it reports, and the vertices that
 * reach the recording backend. Bounds are read straight from the renderer, while the backend has
 * something to show only after a frame has run, and its calls are those of the last frame alone.
 */
#include "engine/render/sprite_renderer.h"

#include "tests/engine/render/render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

using SpriteRendererTest = render_test::RenderTest;

// A 2 x 1 unit sprite (200 x 100 pixels) under a parent that moves, turns and scales it.
TEST_F(SpriteRendererTest, BoundsFollowPivotRotationScaleAndFlip) {
  // The quarter turn, traced: the sprite spans x 0 to 2 and y 0 to 1 from its pivot at (10, 5).
  // Turning maps (x, y) to (-y, x), so x runs from 9 to 10 and y from 5 to 7. At 45 degrees the
  // half extents give (1 + 0.5) * 0.7071 = 1.0607 on both axes.
  struct Case {
    const char* what;
    Vector2 pivot;
    float degrees;
    Vector3 scale;
    bool flipX;
    Vector2 min, max;
  } cases[] = {
      {"centred", {0.5f, 0.5f}, 0, {1, 1, 1}, false, {9, 4.5f}, {11, 5.5f}},
      {"bottom-left pivot", {0, 0}, 0, {1, 1, 1}, false, {10, 5}, {12, 6}},
      {"flipped about the pivot", {0, 0}, 0, {1, 1, 1}, true, {8, 5}, {10, 6}},
      {"quarter turn", {0, 0}, 90, {1, 1, 1}, false, {9, 5}, {10, 7}},
      {"scaled", {0.5f, 0.5f}, 0, {2, 3, 1}, false, {8, 3.5f}, {12, 6.5f}},
      {"eighth turn",
       {0.5f, 0.5f},
       45,
       {1, 1, 1},
       false,
       {10 - 1.0606602f, 5 - 1.0606602f},
       {10 + 1.0606602f, 5 + 1.0606602f}},
  };
  for (const Case& c : cases) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 5, 0});
    parent->transform().SetEulerAngles({0, 0, c.degrees});
    parent->transform().SetLocalScale(c.scale);
    GameObject* child = GameObject::Create("child", parent);
    auto* r = child->AddComponent<SpriteRenderer>(render_test::PlainSprite(200, 100, c.pivot));
    r->flipX = c.flipX;
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.min().x, c.min.x, 1e-4f) << c.what;
    EXPECT_NEAR(b.min().y, c.min.y, 1e-4f) << c.what;
    EXPECT_NEAR(b.max().x, c.max.x, 1e-4f) << c.what;
    EXPECT_NEAR(b.max().y, c.max.y, 1e-4f) << c.what;
    GameObject::Destroy(parent);
  }
}

TEST_F(SpriteRendererTest, QuadCarriesTheTintAndFlipMirrorsThePicture) {
  GameObject* object = GameObject::Create("sprite");
  auto* r = object->AddComponent<SpriteRenderer>(render_test::PlainSprite(100, 100));
  r->color = Color(1, 0, 0, 0.5f);
  r->flipX = true;
  driver.RunFrame();
  ASSERT_EQ(backend.calls.size(), 1u);
  const auto& v = backend.calls[0].vertices;
  for (const RenderVertex& vertex : v) EXPECT_EQ(vertex.color, r->color);
  // The picture's left edge (u = 0) is now on the right.
  EXPECT_EQ(v[0].uv.x, 0);
  EXPECT_GT(v[0].position.x, v[1].position.x);

  r->sprite.reset();
  driver.RunFrame();
  EXPECT_TRUE(backend.calls.empty());
}

TEST_F(SpriteRendererTest, AShadowDrawsFirstOffsetInItsOwnColourAndFadesWithTheSprite) {
  GameObject* object = GameObject::Create("sprite");
  object->transform().SetPosition({1, 0, 0});
  object->transform().SetEulerAngles({0, 0, 90});
  auto* r = object->AddComponent<SpriteRenderer>(render_test::PlainSprite(100, 100));
  r->color = Color(1, 0, 0, 0.5f);
  r->shadow = render_test::PlainSprite(120, 120);  // 1.2 units: reaches past the sprite
  // Applied along the world axes: (1, 0) plus (0.5, -1) is (1.5, -1). Turned with the object it
  // would end at (2, 0.5).
  r->shadowOffset = {0.5f, -1};
  driver.RunFrame();

  ASSERT_EQ(backend.DrawnWidths(), (std::vector<int>{120, 100}));
  // The tint's red is left out; only its alpha of 0.5 carries over.
  for (const RenderVertex& v : backend.calls[0].vertices) {
    EXPECT_EQ(v.color, (Color{1, 1, 1, 0.5f}));
  }
  // The shadow's quad: 1.2 units around (1.5, -1), turned with the sprite, 96 pixels a unit.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const RenderVertex& v : backend.calls[0].vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // The world origin lands on pixel (270, 480) and pixel y grows downwards, so world y -0.4 gives
  // the smaller value.
  EXPECT_NEAR(x0, 270 + 96 * 0.9f, 1e-3f);
  EXPECT_NEAR(x1, 270 + 96 * 2.1f, 1e-3f);
  EXPECT_NEAR(y0, 480 + 96 * 0.4f, 1e-3f);
  EXPECT_NEAR(y1, 480 + 96 * 1.6f, 1e-3f);

  // Bounds join both quads: the sprite covers x 0.5 to 1.5 and y -0.5 to 0.5, the shadow x 0.9 to
  // 2.1 and y -1.6 to -0.4.
  const Bounds b = r->bounds();
  EXPECT_NEAR(b.min().x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.max().x, 2.1f, 1e-4f);
  EXPECT_NEAR(b.min().y, -1.6f, 1e-4f);
  EXPECT_NEAR(b.max().y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
