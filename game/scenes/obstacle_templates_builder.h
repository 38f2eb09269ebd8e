#pragma once

#include "game/layouts/obstacle_layout.h"

#include <memory>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

enum class ObjectType;

namespace scene {

/// The layout obstacles' templates under a new inactive object of `parent`: ice, rock and box
/// (static bodies of the sizes `ObstacleSize` gives, each with its handler, look and trigger
/// area), the pendulum's rod and bolt and the circling path's ring, their pictures baked at
/// `pixels` a unit. `walls` are what an obstacle ignoring "Walls" passes through.
ObstacleTemplates BuildObstacleTemplates(engine::GameObject* parent, int pixels,
                                         const std::vector<engine::Collider2D*>& walls);

/// The goal bar's picture of an Ice, Rock or Box goal: the obstacle as it lies in the container.
std::shared_ptr<engine::Sprite> ObstacleGoalSprite(ObjectType kind);

}  // namespace scene
}  // namespace game
