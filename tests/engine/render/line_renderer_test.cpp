#include "engine/render/line_renderer.h"

#include "tests/engine/render/render_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using LineRendererTest = render_test::RenderTest;

// The camera shows 96 pixels a unit with the origin at pixel (270, 480).
TEST_F(LineRendererTest, TwoPointStripTapersAndFadesOverOnePixel) {
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPosition(0, {-1, 0, 0});
  line->SetPosition(1, {1, 0, 0});
  line->startWidth = 0.5f;  // 48 px
  line->endWidth = 0.25f;   // 24 px
  line->startColor = Color(1, 0, 0, 1);
  line->endColor = Color(0, 0, 1, 1);
  driver.RunFrame();
  ASSERT_EQ(backend.calls.size(), 1u);
  const render_test::RecordingBackend::Call& call = backend.calls[0];
  EXPECT_FALSE(call.texture);
  ASSERT_EQ(call.vertices.size(), 16u);  // four across at each end and one faded row beyond each
  EXPECT_EQ(call.indices.size(), 3u * 3 * 6);

  float startReach = 0, endReach = 0, left = 1e9f, right = -1e9f;
  for (const RenderVertex& v : call.vertices) {
    const float across = std::fabs(v.position.y - 480);
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    if (v.position.x < 270) startReach = std::max(startReach, across);
    if (v.position.x > 270) endReach = std::max(endReach, across);
    // Only the core rows at the two points are seen; the edges and the end rows are clear.
    const float halfWidth = v.position.x < 270 ? 24 : 12;
    const bool core = across < halfWidth && std::fabs(std::fabs(v.position.x - 270) - 96) < 1e-3f;
    EXPECT_EQ(v.color.a, core ? 1.0f : 0.0f) << v.position.x << ", " << v.position.y;
    if (core) {
      EXPECT_EQ(v.color, v.position.x < 270 ? line->startColor : line->endColor);
    }
  }
  EXPECT_FLOAT_EQ(startReach, 24.5f);
  EXPECT_FLOAT_EQ(endReach, 12.5f);
  EXPECT_FLOAT_EQ(left, 173);
  EXPECT_FLOAT_EQ(right, 367);

  const Bounds b = line->bounds();
  EXPECT_FLOAT_EQ(b.min().x, -1.25f);
  EXPECT_FLOAT_EQ(b.max().y, 0.25f);
}

TEST_F(LineRendererTest, CornersAreMitredAndLocalPointsFollowTheObject) {
  GameObject* object = GameObject::Create("line");
  object->transform().SetPosition({-1, 0, 0});
  auto* line = object->AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});  // a right angle at the world origin
  line->startWidth = line->endWidth = 0.5f;
  driver.RunFrame();
  ASSERT_EQ(backend.calls.size(), 1u);
  // The outer corner lies on the diagonal, half the width / cos 45 degrees out.
  bool outer = false, inner = false;
  for (const RenderVertex& v : backend.calls[0].vertices) {
    outer |= Vector2::Distance(v.position, {294.5f, 504.5f}) < 1e-3f;
    inner |= Vector2::Distance(v.position, {245.5f, 455.5f}) < 1e-3f;
  }
  EXPECT_TRUE(outer);
  EXPECT_TRUE(inner);

  line->SetPositionCount(1);
  driver.RunFrame();
  EXPECT_TRUE(backend.calls.empty());
}

}  // namespace
}  // namespace engine
