#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class Transform;
}

namespace game {

/// Moves its object's body's centre of mass, on the first frame, to the marker
/// `_centerOfMassLocal` (a child of the object, at the local position (x, y) the centre takes):
/// a swinging part hangs the way its weight lies.
class CenterOfMassController final : public engine::Component {
 public:
  engine::Required<engine::Transform> _centerOfMassLocal{this, "_centerOfMassLocal"};

  void Start() override;
};

}  // namespace game
