/*
 * Builds a row of evenly spaced launch points near the bottom edge of the camera's view, each with
 * a smoke puff as its child. The points and their puffs go into two lists of the plane controller
 * in the same pass, so one index means the same place in both. The lists are appended to and not
 * cleared, so a second call on one controller would add a second row after the first.
 */
#include "game/scenes/plane_launch_builder.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/boosters/plane_targets.h"
#include "game/boosters/plane_template.h"
#include "game/boosters/plane_ui_controller.h"
#include "game/effects/effect_templates.h"
#include "game/scenes/board_builder.h"

namespace game::scene {

namespace {

using engine::Color;
using engine::GameObject;

// World units: the row's height just above the screen's bottom edge, and its half width, that
// of the container's inside.
constexpr float kRowAboveScreenBottom = 0.25f;
constexpr float kRowHalfWidth = board::kInnerHalfWidth;

/// A puff that plays once each time its object is shown and hides it when it has blown away.
GameObject* BuildSmoke(GameObject* point) {
  GameObject* object = GameObject::Create("Smoke", point);
  auto* smoke = object->AddComponent<engine::ParticleSystem>();
  // One below the planes' order, so the puff is drawn behind the plane that leaves through it.
  smoke->sortingOrder = kPlaneOrder - 1;
  smoke->main.loop = false;
  smoke->main.duration = 0.2f;
  smoke->main.startLifetime = {0.5f, 0.9f};
  smoke->main.startSpeed = {0.6f, 1.6f};
  smoke->main.startSize = {0.25f, 0.5f};
  smoke->main.startRotation = {0, 360};
  smoke->main.startColor = Color(0.95f, 0.95f, 1.0f, 0.85f);
  smoke->main.stopAction = engine::ParticleSystemStopAction::Disable;
  // With no steady rate, the single burst at time 0 gives all seven puffs at once.
  smoke->emission.rateOverTime = 0;
  smoke->emission.bursts = {{0, 7}};
  smoke->shape.shapeType = engine::ParticleSystemShapeType::Cone;
  smoke->shape.radius = 0.12f;
  smoke->shape.angle = 35;
  smoke->sizeOverLifetime = {true, 0.6f, 1.4f};
  smoke->limitVelocityOverLifetime = {true, 2.0f};
  smoke->colorOverLifetime = {true, Color::White(), Color::White().WithAlpha(0)};
  smoke->sprite = SmokePuffSprite();
  object->SetActive(false);
  return object;
}

}  // namespace

void BuildPlaneLaunch(PlaneUIController& planes) {
  GameObject* row = GameObject::Create("Plane Launch");
  const float y = board::kCameraY - board::kCameraSize + kRowAboveScreenBottom;
  const int count = kExplodablePlaneCount;
  for (int i = 0; i < count; ++i) {
    GameObject* point = GameObject::Create("Launch Point " + std::to_string(i), row);
    // The share runs from 0 at the first point to 1 at the last, so the ends land exactly on the
    // two half widths. With ten points, point 3 has share 3/9 and lies a third of the way across.
    // The division needs a count of at least two.
    const float share = static_cast<float>(i) / static_cast<float>(count - 1);
    point->transform().SetPosition({-kRowHalfWidth + 2 * kRowHalfWidth * share, y, 0});
    planes._planeSpawnPoints.push_back(&point->transform());
    planes._smokeParticles.push_back(&BuildSmoke(point)->transform());
  }
}

}  // namespace game::scene
