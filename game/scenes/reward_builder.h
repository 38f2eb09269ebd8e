#pragma once

namespace engine {
class GameObject;
}

namespace game {

class RewardController;

namespace scene {

/// The reward popup's template under `templates` (inactive): a dark pill with the amount in
/// white beside the picture of the reward's kind. The controller that shows it goes on
/// `canvas`, with the coin picture and each booster's; the game scene wires the boosters it
/// adds to.
RewardController* BuildRewardController(engine::GameObject* canvas, engine::GameObject* templates);

}  // namespace scene
}  // namespace game
