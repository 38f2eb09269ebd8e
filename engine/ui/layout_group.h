#pragma once

#include "engine/scene/component.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;

namespace detail {
class UILayout;
}

/// Space kept free inside a rectangle's edges, canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

/// Places its object's active children (those with a RectTransform and no LayoutElement with
/// ignoreLayout) in a row or a column during the layout pass: their anchors go to the upper-left
/// corner and their positions (and, where the group controls it, their sizes) are set. A
/// disabled group leaves its children alone.
///
/// Along the row, each child gets its preferred size (its minimum when room is short), then
/// room that is left goes to the children by their flexible sizes; without any, childAlignment
/// places the row. childForceExpand makes every child at least flexible 1. Across the row, a
/// controlled child fills the inner height (up to its preferred size unless flexible); a child
/// not controlled keeps its size and is aligned.
class HorizontalOrVerticalLayoutGroup : public Component {
 public:
  RectOffset padding;
  /// Between neighbouring children, canvas units.
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  /// Children in the opposite order (the last one first).
  bool reverseArrangement = false;

  /// Places the children now (the layout pass calls it).
  void SetLayout(RectTransform& self);

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

 private:
  bool _vertical;
};

/// Children in a row, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

/// Children in a column, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
