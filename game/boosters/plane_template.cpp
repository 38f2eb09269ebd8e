/*
 * Assembles the inactive plane that serves as the pool's template and wires its nose and launch
 * sound into the PlaneController. The children are laid out for a nose along +x, the axis
 * PlaneController turns toward the target, so picture, streak and explosion point turn together
 * with the root.
 */
#include "game/boosters/plane_template.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/art/booster_art.h"
#include "game/art/game_sounds.h"
#include "game/boosters/plane_controller.h"
#include "game/pieces/part_looks.h"

namespace game {

namespace {

constexpr int kPlanePixels = 128;
// World units: the plane's picture, the reach of its trigger, and the streak behind it.
constexpr float kPlaneSize = 0.6f;
constexpr float kTriggerRadius = 0.2f;
constexpr float kTrailLength = 0.9f;
constexpr float kTrailWidth = 0.2f;

}  // namespace

PlaneController* BuildPlaneTemplate(engine::GameObject* parent) {
  engine::GameObject* plane = engine::GameObject::Create("Plane", parent);
  // Switched off before the components go on, so none of them is added to an active object.
  plane->SetActive(false);
  // Parked and launched nose up, toward the board.
  plane->transform().SetLocalEulerAngles({0, 0, 90});
  auto* body = plane->AddComponent<engine::Rigidbody2D>();
  // PlaneController writes the position and rotation itself; a dynamic body would also be moved by
  // gravity and collisions.
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* trigger = plane->AddComponent<engine::CircleCollider2D>();
  trigger->SetRadius(kTriggerRadius);
  // As a trigger it reports overlaps to OnTriggerEnter2D and OnTriggerStay2D without pushing the
  // pieces.
  trigger->SetIsTrigger(true);

  // The streak trails behind the tail (-x) and turns with the plane.
  engine::SpriteRenderer* trail = AddPartSprite(
      plane, "Smoke Trail",
      engine::SpriteLibrary::Get(
          "booster.plane.trail", {kPlanePixels * 2, kPlanePixels / 4},
          [] { return art::SmokeTrail(kPlanePixels * 2, kPlanePixels / 4); }, kPlanePixels),
      {kTrailLength, kTrailWidth});
  // The centre lies at -0.21 - 0.45 = -0.66, so the streak runs from -1.11 to -0.21 and tucks 0.09
  // under the picture, whose tail edge is at -0.3.
  trail->transform().SetLocalPosition({-kPlaneSize * 0.35f - kTrailLength * 0.5f, 0, 0});
  trail->color = engine::Color(1, 1, 1, 0.7f);
  // One below the plane, so the overlapping end is hidden behind the picture.
  trail->sortingOrder = kPlaneOrder - 1;
  AddPartSprite(plane, "Sprite",
                engine::SpriteLibrary::Get(
                    "booster.plane", {kPlanePixels, kPlanePixels},
                    [] { return art::Plane(kPlanePixels); }, kPlanePixels),
                {kPlaneSize, kPlaneSize})
      ->sortingOrder = kPlaneOrder;

  engine::GameObject* nose = engine::GameObject::Create("Explosion Point", plane);
  // This is 0.24 ahead of the centre, just inside the picture's front edge at 0.3.
  nose->transform().SetLocalPosition({kPlaneSize * 0.4f, 0, 0});
  auto* audio = plane->AddComponent<engine::AudioSource>();
  audio->SetClip(&GameSounds::PlaneLaunch());

  auto* controller = plane->AddComponent<PlaneController>();
  controller->_explosionPoint = &nose->transform();
  controller->_launchAudio = audio;
  return controller;
}

}  // namespace game
