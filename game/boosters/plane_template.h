#pragma once

namespace engine {
class GameObject;
}

namespace game {

class PlaneController;

/// Drawing order of a flying plane: over the board's walls and bursts, under the goal flights.
inline constexpr int kPlaneOrder = 48;

/// The plane the plane pool is made of, inactive, on a new object "Plane" under `parent`
/// (nullptr: a root): its picture with the smoke streak behind it, a kinematic body whose trigger
/// meets the parts it flies into, its explosion point at the nose and its launch sound.
PlaneController* BuildPlaneTemplate(engine::GameObject* parent);

}  // namespace game
