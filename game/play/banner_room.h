#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

/// Leaves room for the bottom banner: while it is on the screen the board's camera takes in a
/// little more below, its top edge kept, so the container rises clear of the banner; the
/// interface along the bottom (`_raised`) rises as well. They go back when it hides.
class BannerRoom final : public engine::Component {
 public:
  /// World units the bottom of the view moves down by: the banner's height and a little air.
  static constexpr float kBoardLift = 0.75f;
  /// Canvas units (of the 1920 high screen) the raised interface rises by.
  static constexpr float kInterfaceLift = 170;

  void LateUpdate() override;

  engine::Required<engine::Camera> _camera{this, "_camera"};
  engine::WireList<engine::RectTransform> _raised{this, "_raised"};

 private:
  bool _lifted = false;
};

}  // namespace game
