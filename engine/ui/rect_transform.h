#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <array>
#include <string>

namespace engine {

class HorizontalOrVerticalLayoutGroup;

namespace detail {
class UILayout;
}

/// An axis-aligned rectangle: `x`, `y` is its lower-left corner (y up).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_)
      : x(x_), y(y_), width(width_), height(height_) {}

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges included.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

/// Where a user-interface element sits in its parent's rectangle: anchors and pivot in
/// normalised parent (anchors) or own (pivot) coordinates, size and position in canvas units.
///
/// The object's Transform carries the result: its world position is the pivot in screen pixels
/// (origin bottom-left, y up), its local position is relative to the parent's pivot in the
/// parent's units, and its scale and z rotation apply to drawing and hit tests. The layout pass
/// (run before drawing, before taps are routed and by Canvas::ForceUpdateCanvases) writes the
/// local position from the anchors. The UI system's passes skip branches that are not active in
/// their hierarchy and place such a branch when it becomes active, before its components are
/// enabled; Canvas::ForceUpdateCanvases places hidden branches too. When code moved the Transform
/// since the pass last wrote it (a tween, SetPosition, SetParent), the pass first takes the
/// anchored position from it, so both ways of moving an element work; when both changed, the
/// anchored position wins. An element placed by a layout group follows the group.
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  /// The size beyond the anchors' span, canvas units (the size itself when the anchors meet).
  Vector2 sizeDelta{100, 100};
  /// The pivot's position relative to the anchors' reference point (z: the local z).
  Vector3 anchoredPosition3D{};

  Vector2 anchoredPosition() const { return anchoredPosition3D.xy(); }
  /// Keeps z.
  void SetAnchoredPosition(Vector2 position) {
    anchoredPosition3D.x = position.x;
    anchoredPosition3D.y = position.y;
  }

  /// The rectangle in the element's own units, relative to its pivot. Computed from the current
  /// fields of this element and its ancestors (no layout pass needed).
  Rect rect() const;
  /// The lower-left corner relative to the lower-left anchor, and the upper-right corner
  /// relative to the upper-right anchor, canvas units. Setting one keeps the other.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  /// Makes the rectangle `size` units along `axis` without touching the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The corners in screen pixels (bottom-left, top-left, top-right, bottom-right), through the
  /// Transform chain as the last layout pass left it.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// Whether `screenPoint` (pixels, origin bottom-left) lies in the rectangle, with the
  /// Transform's scale and rotation applied.
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  /// `screenPoint` in the element's own units (relative to its pivot).
  Vector2 ScreenPointToLocal(Vector2 screenPoint) const;

  /// The RectTransform of the parent object, or nullptr.
  RectTransform* parentRect() const;

 private:
  friend class detail::UILayout;
  friend class HorizontalOrVerticalLayoutGroup;

  // What the layout pass last wrote, to see which side code changed since.
  Vector3 _writtenLocal{};
  Vector3 _writtenAnchored{};
  bool _driven = false;  ///< placed by a layout group in the current pass
};

/// A new object named `name` under `parent` (a root when nullptr) with a RectTransform whose
/// anchors both sit at `anchor` (normalised parent coordinates), its pivot `at` from them, `size`
/// canvas units.
RectTransform* AddElement(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 at,
                          Vector2 size);
/// A new object named `name` under `parent` whose RectTransform fills the parent's rectangle.
RectTransform* AddStretchedElement(GameObject* parent, const std::string& name);

}  // namespace engine
