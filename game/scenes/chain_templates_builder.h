#pragma once

namespace engine {
class GameObject;
}

namespace game {

class ChainTemplates;

namespace scene {

/// The physics layer of the chains' colliders: chains do not collide with each other.
inline constexpr int kChainLayer = 9;

/// The inactive templates of the chained goals' pieces, with their looks baked at `pixels` a
/// world unit, on a new object "Chain Templates" under `parent`: the two end pieces, the two
/// alternating links and the padlock with its goal icon. Returns the component that holds them.
ChainTemplates* BuildChainTemplates(engine::GameObject* parent, int pixels);

}  // namespace scene
}  // namespace game
