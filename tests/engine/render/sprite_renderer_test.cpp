#include "engine/render/sprite_renderer.h"

#include "tests/engine/render/render_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using SpriteRendererTest = render_test::RenderTest;

// A 2 x 1 unit sprite (200 x 100 pixels) under a parent that moves, turns and scales it.
TEST_F(SpriteRendererTest, BoundsFollowPivotRotationScaleAndFlip) {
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

}  // namespace
}  // namespace engine
