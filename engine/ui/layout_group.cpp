/*
 * Places a group's children in a row or column by rewriting their anchors, positions and, where
 * controlled, sizes. SetLayout first gathers the children that take part, then treats the
 * horizontal and vertical axes separately. ChildSizes gives each child's minimum, preferred and
 * flexible size for an axis; across the row each child is fitted alone, while along it the totals
 * decide how room is shared. PlaceChild then turns a distance from the left or top edge into an
 * anchored position.
 */
#include "engine/ui/layout_group.h"

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// One child's request along one axis. The flexible value is a weight for sharing spare room, not a
// length.
struct Sizes {
  float min = 0, preferred = 0, flexible = 0;
};

Sizes ChildSizes(const RectTransform& child, int axis, bool control, bool forceExpand) {
  Sizes s;
  if (!control) {
    // A size the group does not control can neither shrink nor grow, so minimum and preferred are
    // both the child's own size.
    s.min = s.preferred = Along(child.sizeDelta, axis);
  } else {
    const LayoutElement* element = child.GetComponent<LayoutElement>();
    if (element && !element->enabled()) element = nullptr;
    auto pick = [&](float minW, float minH) { return axis == 0 ? minW : minH; };
    float graphicPreferred = -1;
    for (const Graphic* g : child.gameObject()->GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      graphicPreferred =
          std::max(graphicPreferred, axis == 0 ? g->preferredWidth() : g->preferredHeight());
    }
    const float elementMin = element ? pick(element->minWidth, element->minHeight) : -1;
    const float elementPreferred =
        element ? pick(element->preferredWidth, element->preferredHeight) : -1;
    const float elementFlexible =
        element ? pick(element->flexibleWidth, element->flexibleHeight) : -1;
    s.min = std::max(elementMin, 0.0f);
    // The element's preferred size replaces the graphic's, even when it is 0, but the minimum
    // still wins: minimum 50 with preferred 30 gives 50.
    s.preferred = std::max(
        s.min, elementPreferred >= 0 ? elementPreferred : std::max(graphicPreferred, 0.0f));
    s.flexible = std::max(elementFlexible, 0.0f);
  }
  if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

/// Anchors the child to the parent's upper-left corner and puts its edge `pos` units in from
/// the left (axis 0) or top (axis 1) edge.
void PlaceChild(RectTransform& child, int axis, float pos, float size) {
  child.anchorMin = child.anchorMax = {0, 1};
  Along(child.sizeDelta, axis) = size;
  Vector2 p = child.anchoredPosition();
  // Screen y runs up while `pos` counts down from the top, hence the minus signs: pos 10, size 40
  // and pivot 0.5 give y = -30.
  Along(p, axis) = axis == 0 ? pos + size * child.pivot.x : -pos - size * (1 - child.pivot.y);
  child.SetAnchoredPosition(p);
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::SetLayout(RectTransform& self) {
  std::vector<RectTransform*> children;
  GameObject* o = self.gameObject();
  for (int i = 0; i < o->childCount(); ++i) {
    GameObject* c = o->GetChild(i);
    if (!c->activeSelf() || c->destroyPending()) continue;
    RectTransform* rt = c->GetComponent<RectTransform>();
    if (!rt) continue;
    const LayoutElement* element = c->GetComponent<LayoutElement>();
    if (element && element->enabled() && element->ignoreLayout) continue;
    children.push_back(rt);
  }
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  for (RectTransform* child : children) child->_driven = true;

  const Rect r = self.rect();
  const int mainAxis = _vertical ? 1 : 0;
  for (int axis = 0; axis < 2; ++axis) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float size = Along(r.size(), axis);
    const float paddingSum = axis == 0 ? padding.horizontal() : padding.vertical();
    const float paddingStart = axis == 0 ? padding.left : padding.top;
    // 0 at the left/top, 1 at the right/bottom.
    const float alignment =
        axis == 0 ? HorizontalAlignment(childAlignment) : 1 - VerticalAlignment(childAlignment);
    auto startOffset = [&](float required) {
      return paddingStart + (size - required - paddingSum) * alignment;
    };

    if (axis != mainAxis) {
      const float inner = size - paddingSum;
      for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis, control, expand);
        // With inner room 100, a child of minimum 20 and preferred 60 gets 60, or 100 if it is
        // flexible.
        const float room = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
        if (control) {
          PlaceChild(*child, axis, startOffset(room), room);
        } else {
          const float own = Along(child->sizeDelta, axis);
          PlaceChild(*child, axis, startOffset(room) + (room - own) * alignment, own);
        }
      }
      continue;
    }

    float totalMin = paddingSum, totalPreferred = paddingSum, totalFlexible = 0;
    std::vector<Sizes> sizes;
    for (RectTransform* child : children) {
      sizes.push_back(ChildSizes(*child, axis, control, expand));
      totalMin += sizes.back().min;
      totalPreferred += sizes.back().preferred;
      totalFlexible += sizes.back().flexible;
    }
    // The guard matters because the size is unsigned: with no children, size() - 1 would wrap to a
    // huge number of gaps.
    if (!children.empty()) {
      const float gaps = spacing * static_cast<float>(children.size() - 1);
      totalMin += gaps;
      totalPreferred += gaps;
    }
    float pos = paddingStart;
    float perFlexible = 0;
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
      if (totalFlexible == 0) {
        // startOffset subtracts the padding itself, so it is taken out here to avoid counting it
        // twice. Size 300, padding 10 on both sides and content 180, centred, start at 10 + 100 *
        // 0.5 = 60.
        pos = startOffset(totalPreferred - paddingSum);
      } else {
        // A surplus of 60 over weights 1 and 2 gives 20 per weight, so the children grow by 20 and
        // 40.
        perFlexible = surplus / totalFlexible;
      }
    }
    // Short of room: each child shrinks from its preferred towards its minimum size together.
    const float towardsPreferred =
        totalMin == totalPreferred
            ? 0
            : mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (std::size_t i = 0; i < children.size(); ++i) {
      const Sizes& s = sizes[i];
      // In 150 units, with totals of 100 minimum and 200 preferred, the factor is 0.5, so a child
      // of 20 to 60 gets 40. Below the total minimum the factor stays 0 and the row runs past the
      // end.
      const float cell =
          mathf::Lerp(s.min, s.preferred, towardsPreferred) + s.flexible * perFlexible;
      if (control) {
        PlaceChild(*children[i], axis, pos, cell);
      } else {
        const float own = Along(children[i]->sizeDelta, axis);
        // An uncontrolled child keeps its size and is only aligned within its cell, which may have
        // grown by its flexible share.
        PlaceChild(*children[i], axis, pos + (cell - own) * alignment, own);
      }
      pos += cell + spacing;
    }
  }
}

}  // namespace engine
