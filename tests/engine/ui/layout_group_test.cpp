/*
 * Checks how a horizontal layout group sizes and places the children of a 600 x 100 bar. The tests
 * set the group's options, add children and call ForceUpdateCanvases, which has to run before any
 * position is read. Edges then gives a child's borders in the bar's own space, whose origin is the
 * centre: x runs from -300 to 300 and y from -50 to 50. The expected numbers follow from padding,
 * spacing, preferred sizes and the share of free room.
 */
#include "engine/ui/layout_group.h"

#include "engine/ui/layout_element.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class LayoutGroupTest : public ui_test::UiTest {
 protected:
  /// A 600 x 100 bar centred on the canvas (canvas x -300..300).
  RectTransform* bar = Element(canvas->gameObject(), {0, 0}, {600, 100}, "Bar");
  // Initialised from bar, so it must stay declared after it.
  HorizontalLayoutGroup* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();

  // A negative width means not set. With both unset the child gets no LayoutElement at all,
  // leaving the group nothing but its RectTransform.
  RectTransform* Child(Vector2 size, float preferredWidth = -1, float flexibleWidth = -1) {
    RectTransform* rt = Element(bar->gameObject(), {0, 0}, size, "Child");
    if (preferredWidth >= 0 || flexibleWidth >= 0) {
      auto* e = rt->gameObject()->AddComponent<LayoutElement>();
      e->preferredWidth = preferredWidth;
      e->flexibleWidth = flexibleWidth;
    }
    return rt;
  }

  /// The child's left and right edges and its bottom and top, in the bar's units.
  static std::array<float, 4> Edges(const RectTransform& child) {
    // The local position is that of the pivot and the rect is measured from the pivot, so their
    // sum gives the edges. This holds for children without rotation or scale.
    const Vector3 p = child.transform().localPosition();
    const Rect r = child.rect();
    return {p.x + r.xMin(), p.x + r.xMax(), p.y + r.yMin(), p.y + r.yMax()};
  }
};

TEST_F(LayoutGroupTest, PreferredSizesPaddingSpacingAndFlexibleRoom) {
  group->padding = {10, 20, 5, 5};
  group->spacing = 15;
  // Without forced expansion the free room goes to the flexible child alone.
  group->childForceExpandWidth = false;
  RectTransform* one = Child({0, 0}, 50);
  RectTransform* two = Child({0, 0}, 60, 1);
  RectTransform* three = Child({0, 0}, 70);
  Canvas::ForceUpdateCanvases();
  // Preferred 50 + 60 + 70, padding 30, spacing 30: 240 of 600; the 360 left go to `two`.
  const std::array<float, 4> expected[] = {
      {-290, -240, -45, 45}, {-225, 195, -45, 45}, {210, 280, -45, 45}};
  // From the left: -300 + 10 is -290, and 50 wide ends at -240. After 15 of spacing, two is 60 +
  // 360 = 420 wide and ends at 195; three runs from 210 to 280, which leaves the right padding of
  // 20. Heights fill 100 less 5 at each side.
  const RectTransform* children[] = {one, two, three};
  for (int i = 0; i < 3; ++i) {
    const auto e = Edges(*children[i]);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(e[k], expected[i][k], 1e-3f) << i << " " << k;
  }
}

TEST_F(LayoutGroupTest, FixedIconsCentreAndFlexibleButtonsShareTheRow) {
  // A goal bar: icons keep their 80-unit size, centred as a group, 20 apart.
  group->childControlWidth = group->childControlHeight = false;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  group->spacing = 20;
  group->childAlignment = TextAnchor::MiddleCenter;
  std::vector<RectTransform*> icons;
  for (int count = 1; count <= 4; ++count) {
    icons.push_back(Child({80, 80}));
    Canvas::ForceUpdateCanvases();
    // For 3 icons the span is 240 + 40 = 280, so their left edges are at -140, -40 and 60. Each
    // added icon must shift the ones already placed.
    const float span = 80.0f * static_cast<float>(count) + 20.0f * static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
      const auto e = Edges(*icons[static_cast<std::size_t>(i)]);
      EXPECT_NEAR(e[0], -span / 2 + 100.0f * static_cast<float>(i), 1e-3f) << count << "/" << i;
      EXPECT_NEAR(e[2], -40, 1e-3f);
      EXPECT_NEAR(e[3], 40, 1e-3f);
    }
  }

  // A navigation bar: five flexible buttons share the whole width.
  for (RectTransform* icon : icons) GameObject::Destroy(icon->gameObject());
  // The group sets the sizes again, so the buttons' own 10 x 10 gives way to 600 / 5 = 120 by the
  // full height of 100. The destroyed icons must no longer take up room.
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandHeight = true;
  group->spacing = 0;
  std::vector<RectTransform*> buttons;
  for (int i = 0; i < 5; ++i) buttons.push_back(Child({10, 10}, -1, 1));
  Canvas::ForceUpdateCanvases();
  for (int i = 0; i < 5; ++i) {
    const auto e = Edges(*buttons[static_cast<std::size_t>(i)]);
    EXPECT_NEAR(e[0], -300 + 120.0f * static_cast<float>(i), 1e-3f);
    EXPECT_NEAR(e[1] - e[0], 120, 1e-3f);
    EXPECT_NEAR(e[3] - e[2], 100, 1e-3f);
  }
}

TEST_F(LayoutGroupTest, IgnoredChildrenAndADisabledGroupAreLeftAlone) {
  RectTransform* placed = Child({0, 0}, 100);
  RectTransform* ignored = Child({30, 30});
  ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  ignored->SetAnchoredPosition({7, 9});
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(ignored->anchoredPosition(), Vector2(7, 9));
  EXPECT_EQ(ignored->sizeDelta, Vector2(30, 30));
  // The ignored child takes no share, so the other one grows from its preferred 100 to the whole
  // bar.
  EXPECT_NEAR(Edges(*placed)[1] - Edges(*placed)[0], 600, 1e-3f);  // forced to expand

  group->SetEnabled(false);
  // The anchors are set again because the group may have changed them while it was placing the
  // child. Centred anchors make the anchored position equal the local position checked below.
  placed->anchorMin = placed->anchorMax = {0.5f, 0.5f};
  placed->SetAnchoredPosition({-50, 10});
  placed->sizeDelta = {40, 40};
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(placed->anchoredPosition(), Vector2(-50, 10));
  EXPECT_EQ(placed->sizeDelta, Vector2(40, 40));
  EXPECT_EQ(placed->transform().localPosition(), Vector3(-50, 10, 0));
}

}  // namespace
}  // namespace engine
