#include "game/pieces/explodable_multi_object_handler.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/pieces/piece_neighbours.h"
#include "game/pieces/wood_object_handler.h"

#include <algorithm>

namespace game {

namespace {
template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

void ExplodableMultiObjectHandler::AddObjectHandler(ObjectHandler* part) {
  if (part && !Contains(_objectHandlers, part)) _objectHandlers.push_back(part);
}

void ExplodableMultiObjectHandler::AddObjectHandlerWithoutInside(DefaultObjectHandler* layer) {
  if (layer) _objectHandlersWithoutInside.push_back(layer);
}

void ExplodableMultiObjectHandler::AddObstacleHandler(WoodObjectHandler* plate) {
  if (plate && !Contains(_obstacleHandlers, plate)) _obstacleHandlers.push_back(plate);
}

std::vector<DefaultObjectHandler*> ExplodableMultiObjectHandler::GetAllActiveDefaultHandlers()
    const {
  std::vector<DefaultObjectHandler*> active;
  for (DefaultObjectHandler* layer : _objectHandlersWithoutInside) {
    if (!layer->IsExecuted() && !layer->IsReset()) active.push_back(layer);
  }
  return active;
}

std::vector<PhysicsRelatedObjectHandler*>
ExplodableMultiObjectHandler::GetAllPhysicsRelatedHandlers() const {
  std::vector<PhysicsRelatedObjectHandler*> physics;
  for (ObjectHandler* part : _objectHandlers) {
    if (auto* p = dynamic_cast<PhysicsRelatedObjectHandler*>(part)) physics.push_back(p);
  }
  return physics;
}

std::vector<ObjectHandler*> ExplodableMultiObjectHandler::GetAllActiveInsideHandlers() const {
  std::vector<ObjectHandler*> active;
  for (ObjectHandler* part : _objectHandlers) {
    if (part->gameObject()->activeSelf()) active.push_back(part);
  }
  return active;
}

ObjectHandler* ExplodableMultiObjectHandler::GetOuterMostObjectHandler() const {
  return _objectHandlers.empty() ? nullptr : _objectHandlers.front();
}

DefaultObjectHandler* ExplodableMultiObjectHandler::GetOuterMostDefaultObjectHandler() {
  _outerMostObjectHandler = dynamic_cast<DefaultObjectHandler*>(GetOuterMostObjectHandler());
  return _outerMostObjectHandler;
}

DefaultObjectHandler* ExplodableMultiObjectHandler::GetActiveOuterMostDefaultObjectHandler() const {
  for (DefaultObjectHandler* layer : _objectHandlersWithoutInside) {
    if (!layer->IsExecuted() && !layer->IsReset()) return layer;
  }
  return nullptr;
}

void ExplodableMultiObjectHandler::EnableCollidersTrigger() {
  for (PhysicsRelatedObjectHandler* part : GetAllPhysicsRelatedHandlers()) {
    if (part->Collider()) part->Collider()->SetIsTrigger(true);
  }
}

void ExplodableMultiObjectHandler::OnMouseButtonUp() {
  for (PhysicsRelatedObjectHandler* part : GetAllPhysicsRelatedHandlers()) part->OnMouseButtonUp();
  if (auto* world = PieceWorld::Current()) world->AddActiveList(*this);
}

void ExplodableMultiObjectHandler::ChangeObjectMasses() {
  for (PhysicsRelatedObjectHandler* part : GetAllPhysicsRelatedHandlers()) {
    if (part->IsExecuted()) continue;
    if (part->Rigidbody()) part->Rigidbody()->SetMass(1);
    return;
  }
}

void ExplodableMultiObjectHandler::AddForceToObjects() {
  PieceWorld* world = PieceWorld::Current();
  const float push = world ? world->ExplodePushForce() : PieceWorld().ExplodePushForce();
  for (PhysicsRelatedObjectHandler* part : GetAllPhysicsRelatedHandlers()) {
    engine::Rigidbody2D* body = part->Rigidbody();
    if (!body) continue;
    if (body->bodyType() == engine::RigidbodyType2D::Dynamic) {
      body->SetVelocity({body->velocity().x, 0});
    }
    body->AddForce(engine::Vector2{0, 1} * push * body->mass());
  }
}

void ExplodableMultiObjectHandler::CheckDisableChildren() {
  for (ObjectHandler* part : _objectHandlers) {
    if (part->gameObject()->activeSelf()) return;
  }
  if (auto* world = PieceWorld::Current()) world->RemoveFromActiveList(*this);
  if (ObjectPooling::instance) ObjectPooling::instance->BackToPool(this);
}

void ExplodableMultiObjectHandler::DestroyOnFinish() {
  const std::vector<DefaultObjectHandler*> layers = _objectHandlersWithoutInside;
  for (DefaultObjectHandler* layer : layers) {
    if (layer && layer->gameObject()->activeSelf()) layer->DestroyOnFinish();
  }
}

void ExplodableMultiObjectHandler::CheckExplodeToContinue() {
  float marker = 0;
  PieceWorld* world = PieceWorld::Current();
  if (!world || !world->ExplosionMarkerLocalY(marker)) return;
  bool exploded = false;
  const std::vector<DefaultObjectHandler*> layers = _objectHandlersWithoutInside;
  for (DefaultObjectHandler* layer : layers) {
    if (!layer->gameObject()->activeSelf()) continue;
    DefaultObjectHandler* top = GetActiveOuterMostDefaultObjectHandler();
    if (top && top->transform().position().y > marker) {
      layer->ExplodeToContinue();
      exploded = true;
    }
  }
  if (exploded) {
    if ((world = PieceWorld::Current())) world->AddPrefabToDictionary(prefabIndex);
  }
}

int ExplodableMultiObjectHandler::SortSinglesFromTop(const ObjectHandler* x,
                                                     const ObjectHandler* y) {
  const float hx = x->transform().position().y;
  const float hy = y->transform().position().y;
  return hx < hy ? 1 : hx > hy ? -1 : 0;
}

void ExplodableMultiObjectHandler::OnEnable() {
  for (ObjectHandler* part : _objectHandlers) {
    part->SetIsReset(false);
    part->SetIsTarget(false);
    part->gameObject()->SetActive(true);
  }
}

void ExplodableMultiObjectHandler::RemapReferences(const engine::CloneMap& map) {
  for (auto*& part : _objectHandlers) part = map.Remap(part);
  for (auto*& layer : _objectHandlersWithoutInside) layer = map.Remap(layer);
  for (auto*& plate : _obstacleHandlers) plate = map.Remap(plate);
  _outerMostObjectHandler = map.Remap(_outerMostObjectHandler);
}

}  // namespace game
