#pragma once

#include "engine/scene/component.h"

namespace engine {

/// What a child asks of the layout group that places it, canvas units. A negative value leaves
/// that size to the child's graphic (an image's sprite size, a label's text size) or to 0.
class LayoutElement : public Component {
 public:
  /// The group leaves this child where it is and gives it no room.
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  /// Share of the room left over after every child has its preferred size.
  float flexibleWidth = -1;
  float flexibleHeight = -1;
};

}  // namespace engine
