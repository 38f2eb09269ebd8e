/*
 * Sets off a bomb on contact and bursts what lies in its blast area. A collision first queries the
 * area; only when that finds something does the bomb mark itself as gone off, start its effect and
 * shrink, and hand the found colliders on to be bursted. Those colliders are reduced to ids, a
 * reach rule picks the pieces and obstacles, and each is then executed. The bomb itself leaves
 * later, when the shrink tween completes. `Init` has to run first, since it detaches the effect.
 */
#include "game/pieces/bomb_object_handler.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "game/boosters/bomb_reach.h"
#include "game/core/saved_value.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/rock_object_handler.h"
#include "game/pieces/wood_object_handler.h"
#include "game/pieces/wood_obstacle_handler.h"
#include "game/play/circle_slot_manager.h"

#include <algorithm>
#include <optional>

namespace game {

namespace {

/// The position of `thing` in `seen`, appended when new: ids for the reach rule.
template <class T>
std::optional<int> IdOf(std::vector<T*>& seen, T* thing) {
  // Null yields no id and is not stored. With A and B in `seen`, B gives 1, while a new C is
  // appended and gives 2, so an id stays a valid index as the list grows.
  if (!thing) return std::nullopt;
  auto it = std::find(seen.begin(), seen.end(), thing);
  if (it == seen.end()) it = seen.insert(seen.end(), thing);
  return static_cast<int>(it - seen.begin());
}

}  // namespace

void BombObjectHandler::Init() {
  PhysicsRelatedObjectHandler::Init();
  if (engine::ParticleSystem* blast = _bombParticle.get()) {
    blast->Stop();
    blast->gameObject()->SetParent(nullptr, true);
  }
  if (engine::AudioSource* audio = _bombAudio.get()) audio->Stop();
}

bool BombObjectHandler::OwnColliderIsBomb() const {
  return _collider && _collider->CompareTag("Bomb");
}

void BombObjectHandler::OnTriggerEnter2D(engine::Collider2D* other) {
  if (OwnColliderIsBomb()) PhysicsRelatedObjectHandler::OnTriggerEnter2D(other);
}

void BombObjectHandler::OnTriggerExit2D(engine::Collider2D* other) {
  if (OwnColliderIsBomb()) PhysicsRelatedObjectHandler::OnTriggerExit2D(other);
}

void BombObjectHandler::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::Collider2D* other = collision.collider;
  // `_isCollided` is set by `Execute`, so a bomb that has gone off ignores its later contacts.
  if (!other || other->CompareTag("BG_Top") || _isCollided) return;
  if (_bombParticle && _bombParticle->isPlaying()) return;
  const std::vector<engine::Collider2D*> found =
      GetOverlappingColliders(_bombExplosionAreaCollider.get());
  // Nothing in reach: this contact does nothing, the next one tries again.
  if (found.empty()) return;
  // Runs before the bursts, so a collision reported while they go on already stops at the
  // `_isCollided` test.
  Execute();
  ExplodeSinglesFromMultiple(found);
}

std::vector<engine::Collider2D*> BombObjectHandler::GetOverlappingColliders(
    engine::Collider2D* collider) const {
  // A null area gives an empty list, which the collision handler treats as nothing in reach.
  std::vector<engine::Collider2D*> found;
  if (collider) engine::Physics2D::OverlapCollider(collider, engine::ContactFilter2D{}, found);
  return found;
}

void BombObjectHandler::ExplodeSinglesFromMultiple(
    const std::vector<engine::Collider2D*>& colliders) {
  std::vector<ExplodableMultiObjectHandler*> pieces;
  // The bomb's own piece is entered first, so its id is 0 however the colliders are ordered.
  // Without a piece, -1 is passed on instead, which matches no id.
  const std::optional<int> own = IdOf(pieces, _parentMultiObjectHandler.get());
  // Wood and rock share this list, so an obstacle id stands for one object whichever kind it is.
  // Piece ids index a separate list.
  std::vector<FixedObstacleHandler*> obstacles;
  std::vector<BombHit> hits;
  for (engine::Collider2D* collider : colliders) {
    FixedObstacleHandler* wood = collider->GetComponentInParent<WoodObstacleHandler>(true);
    FixedObstacleHandler* rock = collider->GetComponentInParent<RockObjectHandler>(true);
    hits.push_back(
        {.piece = IdOf(pieces, collider->GetComponentInParent<ExplodableMultiObjectHandler>(true)),
         .wood = IdOf(obstacles, wood),
         .rock = IdOf(obstacles, rock)});
  }
  const BombReach reach = CollectBombReach(hits, own.value_or(-1));
  for (int id : reach.pieces) {
    ExplodableMultiObjectHandler* piece = pieces[static_cast<std::size_t>(id)];
    // Each breaking plate leaves its layer's list, so the layers then burst themselves.
    const std::vector<WoodObjectHandler*> plates = piece->GetAllObstacleHandlers();
    // Walks a local copy, because breaking a plate changes the layer's own list. The active test
    // skips a plate that an earlier burst has already switched off.
    for (WoodObjectHandler* plate : plates) {
      if (plate->gameObject()->activeSelf()) plate->Execute();
    }
    const std::vector<DefaultObjectHandler*> layers = piece->GetAllHandlers();
    for (DefaultObjectHandler* layer : layers) {
      if (layer->gameObject()->activeSelf()) layer->Execute();
    }
  }
  for (int id : reach.obstacles) {
    FixedObstacleHandler* obstacle = obstacles[static_cast<std::size_t>(id)];
    if (obstacle->gameObject()->activeSelf()) obstacle->ExecuteWithoutForce();
  }
}

void BombObjectHandler::Execute() {
  _isCollided = true;
  StartCoroutine(ExecuteCo());
}

engine::Routine BombObjectHandler::ExecuteCo() {
  if (engine::ParticleSystem* blast = _bombParticle.get()) {
    // The effect no longer follows the bomb after `Init` detached it, so it has to be moved here
    // before it plays.
    blast->transform().SetPosition(transform().position());
    // At the scene root no parent takes the effect away, so it removes itself once it stops.
    blast->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    blast->Play();
  }
  // A one-shot rings on after the bomb's object goes.
  engine::AudioSource* audio = _bombAudio.get();
  if (audio && SavedSwitch("Sound")) audio->PlayOneShot(audio->clip());
  engine::Tweens::Scale(transform(), 0.0f, kShrinkSeconds)
      .SetEase(engine::Ease::InCirc)
      .OnComplete([this] {
        // Runs at the end of the shrink, not in the coroutine. The bomb's own object goes first; a
        // bomb without a piece has nothing more to take off the board.
        gameObject()->SetActive(false);
        ExplodableMultiObjectHandler* piece = _parentMultiObjectHandler.get();
        if (!piece) return;
        piece->gameObject()->SetActive(false);
        if (auto* spawner = CircleSlotManager::Instance) spawner->RemoveFromActiveList(piece);
      });
  co_await engine::NextFrame{};
}

}  // namespace game
