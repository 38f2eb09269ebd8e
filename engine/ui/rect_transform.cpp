/*
 * Works out an element's rectangle from its anchors, sizeDelta and pivot, and tests screen points
 * against it. The size is computed on demand, asking the parent's rectangle whenever the anchors
 * are apart, so nested stretched elements recurse upwards. The result is in the element's own
 * units with the pivot at the origin; the Transform carries it to the world and screen points
 * back.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_layout.h"

#include <cmath>

namespace engine {

namespace {

float& Along(Vector2& v, RectTransform::Axis axis) {
  return axis == RectTransform::Axis::Horizontal ? v.x : v.y;
}

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

RectTransform* RectTransform::parentRect() const {
  GameObject* o = gameObject();
  if (!o || !o->parent()) return nullptr;
  return o->parent()->GetComponent<RectTransform>();
}

Rect RectTransform::rect() const {
  Vector2 size = sizeDelta;
  if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    // A root canvas covers the screen even before a layout pass set its size.
    size = detail::UILayout::RootCanvasSize(*canvas);
  } else if (anchorMax != anchorMin) {
    // Anchors that meet take nothing of the parent's size.
    if (const RectTransform* parent = parentRect()) {
      // For a stretched element sizeDelta is a difference from the anchors' span: a parent 400
      // wide, anchors 0 to 1 and sizeDelta -20 give 380.
      size += Mul(anchorMax - anchorMin, parent->rect().size());
    }
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta, pivot); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta, Vector2(1, 1) - pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. Raising offsetMin.x by 10
// narrows the element by 10 and, with pivot 0.5, shifts its position by 5.
void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 offset = value - offsetMin();
  sizeDelta -= offset;
  SetAnchoredPosition(anchoredPosition() + Mul(offset, Vector2(1, 1) - pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
  // The change must be measured before sizeDelta is touched, since offsetMax() reads it.
  const Vector2 offset = value - offsetMax();
  sizeDelta += offset;
  SetAnchoredPosition(anchoredPosition() + Mul(offset, pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parentSize;
  if (const RectTransform* parent = parentRect()) parentSize = parent->rect().size();
  Vector2 span = Mul(anchorMax - anchorMin, parentSize);
  // The anchors' span already provides part of the size: with a span of 200, asking for 150 stores
  // -50.
  Along(sizeDelta, axis) = size - Along(span, axis);
}

// Corners run lower-left, upper-left, upper-right, lower-right in the element's own axes.
std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
          t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 screenPoint) const {
  // A screen point has no depth: take the element's own plane.
  const Vector3 world = transform().position();
  return transform().InverseTransformPoint({screenPoint.x, screenPoint.y, world.z}).xy();
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  // A collapsed element (scaled to nothing while it pops in) covers no point.
  const Vector3 scale = transform().lossyScale();
  // Checked before the conversion below, because a scale of zero has no inverse.
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
  return rect().Contains(ScreenPointToLocal(screenPoint));
}

RectTransform* AddElement(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 at,
                          Vector2 size) {
  auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->SetAnchoredPosition(at);
  rect->sizeDelta = size;
  return rect;
}

RectTransform* AddStretchedElement(GameObject* parent, const std::string& name) {
  RectTransform* rect = AddElement(parent, name, {0, 0}, {0, 0}, {0, 0});
  // With the anchors at opposite corners, the zero sizeDelta makes the element exactly the
  // parent's size.
  rect->anchorMax = {1, 1};
  return rect;
}

}  // namespace engine
