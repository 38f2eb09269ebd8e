#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class GameObject;
}

namespace game {

/// One spin of the day on the spin screen: its active picture until the spin is used, then
/// its completed one.
class DailyObjectHandler final : public engine::Component {
 public:
  bool IsComplete = false;
  engine::Required<engine::GameObject> ActiveImage{this, "ActiveImage"};
  engine::Required<engine::GameObject> CompletedImage{this, "CompletedImage"};

  /// Shows the picture of `IsComplete`.
  void UpdateImage();
};

}  // namespace game
