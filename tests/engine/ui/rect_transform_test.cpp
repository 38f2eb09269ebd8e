/*
 * Checks how UI rectangles are placed on the screen, going from anchors, pivot, position and size
 * to world corners in screen pixels. Tests build elements under the fixture's canvas, run a layout
 * pass or a frame, then read positions back. The canvas is 1080 x 1920 units on a 540 x 960
 * screen, so expected pixels are canvas units times 0.5 until a test changes the screen or the
 * scaler. Later tests cover the link between anchored position and Transform in both directions,
 * and the scale factor itself.
 */
#include "engine/ui/rect_transform.h"

#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using RectTransformTest = ui_test::UiTest;

// Compares corners 0 and 2 only, the lower left and upper right, which is enough for rectangles
// that are not rotated.
void ExpectCorners(const RectTransform& rt, Vector2 lowerLeft, Vector2 upperRight,
                   const char* name) {
  const auto c = rt.GetWorldCorners();
  EXPECT_NEAR(c[0].x, lowerLeft.x, 1e-3f) << name;
  EXPECT_NEAR(c[0].y, lowerLeft.y, 1e-3f) << name;
  EXPECT_NEAR(c[2].x, upperRight.x, 1e-3f) << name;
  EXPECT_NEAR(c[2].y, upperRight.y, 1e-3f) << name;
}

TEST_F(RectTransformTest, AnchorsPivotsAndSizesPlaceElementsOnTheScreen) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    bool underScaledParent;
    Vector2 lowerLeft, upperRight;  // screen pixels at 540 x 960, canvas 1080 x 1920
  };
  // Worked example, top-left: the anchor is at (0, 1920) units and the offset puts the pivot at
  // (20, 1890). The 100 x 50 size hangs right and down from it, giving (20, 1840) to (120, 1890),
  // or (10, 920) to (60, 945) in pixels. With spread anchors the size is added to the anchored
  // span: 1080 - 40 = 1040 units wide.
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       false,
       {220, 455},
       {320, 505}},
      {"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false, {0, 0}, {540, 960}},
      {"top-left with offset",
       {0, 1},
       {0, 1},
       {0, 1},
       {20, -30},
       {100, 50},
       false,
       {10, 920},
       {60, 945}},
      {"stretched, pivot bottom-left",
       {0, 0},
       {1, 1},
       {0, 0},
       {10, 20},
       {-40, -60},
       false,
       {5, 10},
       {525, 940}},
      // The parent: 400 x 400 at (100, 0), Transform scale 2; the child hangs in its top-right
      // corner, 10 units in.
      {"child of a scaled parent",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {50, 50},
       true,
       {460, 620},
       {510, 670}},
  };
  for (const Case& c : cases) {
    GameObject* parent = canvas->gameObject();
    if (c.underScaledParent) {
      RectTransform* p = Element(parent, {100, 0}, {400, 400}, "Parent");
      // The scale doubles the child's offset and size too. The parent's top-right corner is at
      // (1040, 1360) units, so the child's pivot is at (1020, 1340) and its 50 units cover 100.
      p->transform().SetLocalScale({2, 2, 1});
      parent = p->gameObject();
    }
    RectTransform* rt = Element(parent, c.position, c.size, c.name);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    // The anchors and pivot were written as plain fields after the element was made, so a layout
    // pass has to run before corners are read.
    Canvas::ForceUpdateCanvases();
    ExpectCorners(*rt, c.lowerLeft, c.upperRight, c.name);
    // The Transform sits on the pivot.
    const Vector2 pivotPoint(mathf::Lerp(c.lowerLeft.x, c.upperRight.x, c.pivot.x),
                             mathf::Lerp(c.lowerLeft.y, c.upperRight.y, c.pivot.y));
    EXPECT_NEAR(rt->transform().position().x, pivotPoint.x, 1e-3f) << c.name;
    EXPECT_NEAR(rt->transform().position().y, pivotPoint.y, 1e-3f) << c.name;
  }
}

TEST_F(RectTransformTest, ElementsAreMadeAtAnAnchorOrFillingTheirParent) {
  // The pivot is (980, 50) in canvas units, so the panel covers 880 to 1080 across and 0 to 100
  // up, which halves to the corners expected below.
  RectTransform* panel = AddElement(canvas->gameObject(), "Panel", {1, 0}, {-100, 50}, {200, 100});
  RectTransform* fill = AddStretchedElement(panel->gameObject(), "Fill");
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(panel->gameObject()->name(), "Panel");
  EXPECT_EQ(fill->parentRect(), panel);
  // The canvas is 1080 x 1920 units on a 540 x 960 screen.
  ExpectCorners(*panel, {440, 0}, {540, 50}, "at the lower-right anchor");
  ExpectCorners(*fill, {440, 0}, {540, 50}, "filling it");
}

TEST_F(RectTransformTest, OffsetsAndSizeWithAnchorsKeepTheOtherEdge) {
  RectTransform* rt = Element(canvas->gameObject(), {0, 0}, {0, 0});
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  rt->pivot = {0.5f, 0};
  // Each offset runs from an anchor to the matching corner. Across, the anchors span 1080 units,
  // so the width is 1080 - 40 - 60 = 980; upwards both are at 0, so the height is 300 - 100 = 200.
  // The rect is relative to the pivot, hence x = -490 and y = 0.
  rt->SetOffsetMin({40, 100});
  rt->SetOffsetMax({-60, 300});
  EXPECT_EQ(rt->rect(), Rect(-490, 0, 980, 200));
  // Works on the horizontal axis alone, so the vertical offsets must come out unchanged.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  EXPECT_FLOAT_EQ(rt->rect().width, 500);
  EXPECT_EQ(rt->offsetMin().y, 100);
  EXPECT_EQ(rt->offsetMax().y, 300);
}

// Notes where its element is on the screen when it is enabled.
class PositionAtEnable : public Component {
 public:
  Vector3 seen;
  void OnEnable() override { seen = transform().position(); }
};

TEST_F(RectTransformTest, AHiddenBranchIsPlacedWhenShownAndChangedTreesAreLaidOutAgain) {
  GameObject* panel = Element(canvas->gameObject(), {100, 0}, {400, 400}, "Panel")->gameObject();
  // Hidden before the probe is added, so that OnEnable first runs when the panel is shown further
  // down.
  panel->SetActive(false);
  RectTransform* inner = Element(panel, {0, 0}, {100, 100}, "Inner");
  auto* probe = inner->gameObject()->AddComponent<PositionAtEnable>();
  driver.RunFrame();
  // Moved while hidden, the panel and the element in it: both in place before OnEnable.
  panel->GetComponent<RectTransform>()->SetAnchoredPosition({-200, 0});
  inner->SetAnchoredPosition({0, 100});
  panel->SetActive(true);
  // The panel's centre is at 540 - 200 = 340 units across and the inner element 100 above the
  // middle at 1060, which halves to (170, 530).
  EXPECT_EQ(probe->seen, Vector3(170, 530, 0));

  RectTransform* added = Element(panel, {40, 0}, {10, 10}, "Added");
  driver.RunFrame();
  EXPECT_EQ(added->transform().position(), Vector3(190, 480, 0));
  // Without keeping the world position, the anchored position (40, 0) now counts from the canvas
  // centre: (540 + 40) / 2 = 290.
  added->gameObject()->SetParent(canvas->gameObject(), false);
  driver.RunFrame();
  EXPECT_EQ(added->transform().position(), Vector3(290, 480, 0));
}

TEST_F(RectTransformTest, AnchoredPositionAndTransformFollowEachOther) {
  RectTransform* rt = Element(canvas->gameObject(), {0, 0}, {100, 100});
  rt->anchorMin = rt->anchorMax = {1, 0.5f};  // on the right edge
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(rt->transform().position(), Vector3(540, 480, 0));

  // A tween moving the Transform moves the element, its anchored position and what is drawn.
  Tweens::Move(rt->transform(), {400, 300, 0}, 0.25f);
  driver.RunSeconds(0.5);
  EXPECT_NEAR(rt->anchoredPosition().x, (400 - 540) * 2, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, (300 - 480) * 2, 1e-3f);
  rt->gameObject()->AddComponent<Image>();
  ui_test::RecordingBackend backend;
  DrawInto(backend);
  const auto b = backend.Bounds();
  EXPECT_NEAR((b[0] + b[2]) / 2, 400, 1e-3f);
  // Drawn rows count downwards from the top while world y counts upwards, hence 960 - 300.
  EXPECT_NEAR((b[1] + b[3]) / 2, 960 - 300, 1e-3f);

  // The anchors still hold: the element keeps its place relative to the right edge.
  ui.SetScreenSize({600, 960});
  CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>();
  // A fixed factor of 0.5 keeps the wider screen from changing the scale, so only the anchor
  // moves: 600 - 280 * 0.5 = 460.
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 0.5f;
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(rt->transform().position().x, 460, 1e-3f);

  // Setting the anchored position (directly or by a UI tween) moves the Transform back.
  Tweens::AnchorPos(*rt, {-100, 0}, 0.1f);
  driver.RunSeconds(0.2);
  EXPECT_NEAR(rt->transform().position().x, 550, 1e-3f);
  EXPECT_NEAR(rt->transform().position().y, 480, 1e-3f);

  // Re-parenting with the world position kept keeps it on screen.
  RectTransform* box = Element(canvas->gameObject(), {-200, 0}, {300, 300});
  Canvas::ForceUpdateCanvases();
  // The anchors now refer to the box, whose right edge is at 275 pixels, so the anchored position
  // has to be worked out afresh for the element to stay at 550.
  rt->gameObject()->SetParent(box->gameObject(), true);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(rt->transform().position().x, 550, 1e-3f);
}

// Match 0 takes the width ratio, 1 the height ratio, and values between blend their logarithms.
// For 720 x 960 the ratios are 2/3 and 1/2, and match 0.5 gives their geometric mean, 0.57735, not
// the plain average 0.58333.
TEST(CanvasScalerTest, ScaleFactorBlendsWidthAndHeightInLogSpace) {
  struct Case {
    Vector2 screen;
    float match;
    float factor;
  };
  const Case cases[] = {
      {{540, 960}, 0, 0.5f},         {{540, 960}, 1, 0.5f}, {{1080, 1920}, 0.3f, 1},
      {{720, 960}, 0, 2 / 3.0f},     {{720, 960}, 1, 0.5f}, {{720, 960}, 0.5f, 0.57735f},
      {{1080, 960}, 0.5f, 0.70711f},
  };
  CanvasScaler scaler;
  for (const Case& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 1.5f;
  EXPECT_EQ(scaler.ScaleFactorFor({540, 960}), 1.5f);
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInCanvasUnits) {
  Canvas::ForceUpdateCanvases();
  const RectTransform* rt = canvas->GetComponent<RectTransform>();
  EXPECT_EQ(rt->rect().size(), Vector2(1080, 1920));
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);

  ui.SetScreenSize({720, 960});
  // Matching height alone gives 960 / 1920 = 0.5, so the canvas becomes 720 / 0.5 = 1440 units
  // wide and keeps its 1920 height.
  canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(rt->rect().size(), Vector2(1440, 1920));
  ExpectCorners(*rt, {0, 0}, {720, 960}, "canvas");
}

}  // namespace
}  // namespace engine
