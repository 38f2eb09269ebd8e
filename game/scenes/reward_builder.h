#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class BasePowerUpController;
class RewardController;

namespace scene {

/// The side of the reward popup's picture, canvas units.
inline constexpr float kRewardPictureSide = 116;

/// The reward popup's template under `templates` (inactive): a dark pill with the amount in
/// white beside the picture of the reward's kind. The controller that shows it goes on
/// `canvas`, with the coin picture and each booster's, adding booster rewards to `boosters`
/// (the level's booster buttons).
RewardController* BuildRewardController(engine::GameObject* canvas, engine::GameObject* templates,
                                        const std::vector<BasePowerUpController*>& boosters);

}  // namespace scene
}  // namespace game
