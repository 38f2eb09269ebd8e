#pragma once

#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace game {

/// Where a goal flight to `target` ends, world units. An interface element (one with a
/// RectTransform) sits at screen pixels and is converted through the main camera; any other
/// transform (a chained icon in the layout, the plane spawn point) is already in the world.
engine::Vector3 FlightTarget(const engine::Transform& target);

}  // namespace game
