/*
 * Takes a rigid-body part from being held, through its release, to its burst. The part is static
 * while held, becomes dynamic on release, and is made static again with its collider off when it
 * bursts. While it is held, contacts with rings are entered in the input controller's list and
 * taken out again on leaving. The red line set on the part is told when the initial drop ends and
 * again when the part bursts.
 */
#include "game/pieces/physics_related_object_handler.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/play/interaction_controller.h"
#include "game/play/limit_line.h"

#include <algorithm>

namespace game {

namespace {
const std::string kRingTag = "Ring";
const std::string kTopTag = "BG_Top";
}  // namespace

void PhysicsRelatedObjectHandler::Init() {
  ObjectHandler::Init();
  _rigidbody = GetComponent<engine::Rigidbody2D>();
  _collider = GetComponentInChildren<engine::Collider2D>(true);
  // The mass goes to the body the collider is attached to, which need not be `_rigidbody`; that
  // one is only the fallback.
  engine::Rigidbody2D* body = _collider ? _collider->attachedRigidbody() : nullptr;
  if (!body) body = _rigidbody.get();
  if (!body) return;
  // With no piece, or with an empty part list, the part counts as an inner one and gets 1/15.
  const bool leading = _parentMultiObjectHandler &&
                       !_parentMultiObjectHandler->GetAllInsideHandlers().empty() &&
                       _parentMultiObjectHandler->GetAllInsideHandlers().front() == this;
  body->SetMass(leading ? 1.0f : kInnerMass);
}

void PhysicsRelatedObjectHandler::ResetObject() {
  _triggeredRedLine = nullptr;
  IsInitalDrop = true;
  _isCollided = false;
  if (engine::Collider2D* collider = _collider.get()) collider->SetEnabled(true);
  if (engine::Rigidbody2D* body = _rigidbody.get()) {
    body->SetBodyType(engine::RigidbodyType2D::Static);
  }
  ObjectHandler::ResetObject();
}

void PhysicsRelatedObjectHandler::Execute() {
  if (PhysicsExecute()) BaseExecute(true);
}

void PhysicsRelatedObjectHandler::ExecuteWithoutForce() {
  if (PhysicsExecute()) BaseExecute(false);
}

// Does the physical side of the burst. Its result decides whether Execute and ExecuteWithoutForce
// go on to BaseExecute; the two differ only in the flag they pass.
bool PhysicsRelatedObjectHandler::PhysicsExecute() {
  if (_isExecuted) return false;
  _isCollided = true;
  if (engine::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
  if (LimitLine* line = _triggeredRedLine.get()) line->OnExit(*this);
  if (engine::Rigidbody2D* body = _rigidbody.get()) {
    body->SetBodyType(engine::RigidbodyType2D::Static);
  }
  if (_parentMultiObjectHandler) _parentMultiObjectHandler->LetGoOf(*this);
  return true;
}

void PhysicsRelatedObjectHandler::SetTriggeredRedLine(LimitLine* line) { _triggeredRedLine = line; }

void PhysicsRelatedObjectHandler::OnMouseButtonUp() {
  if (engine::Collider2D* collider = _collider.get()) {
    collider->SetEnabled(true);
    collider->SetIsTrigger(false);
  }
  if (engine::Rigidbody2D* body = _rigidbody.get()) {
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Continuous detection tests the path between two physics steps, so a fast part does not pass
    // through a thin collider.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    body->SetGravityScale(1);
    body->SetDrag(kReleasedDrag);
  }
}

bool PhysicsRelatedObjectHandler::IsHeld() const {
  // Unlike Init, this has no fallback to `_rigidbody`: without a collider or an attached body the
  // part does not count as held.
  engine::Rigidbody2D* body = _collider ? _collider->attachedRigidbody() : nullptr;
  return body && body->bodyType() == engine::RigidbodyType2D::Static;
}

bool PhysicsRelatedObjectHandler::IsRingContact(engine::Collider2D* other) {
  return other && other->CompareTag(kRingTag) && !other->CompareTag(kTopTag);
}

void PhysicsRelatedObjectHandler::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!IsHeld() || !IsRingContact(other)) return;
  // Added without looking for an existing entry: a part over two rings is listed twice, and since
  // an exit erases one entry, it is still listed once after leaving the first ring.
  if (auto* input = InteractionController::Instance) input->BreaksPhysicsList.push_back(this);
}

void PhysicsRelatedObjectHandler::OnTriggerExit2D(engine::Collider2D* other) {
  if (!IsHeld() || !IsRingContact(other)) return;
  auto* input = InteractionController::Instance;
  if (!input) return;
  auto& list = input->BreaksPhysicsList;
  if (auto it = std::find(list.begin(), list.end(), this); it != list.end()) list.erase(it);
}

bool PhysicsRelatedObjectHandler::IsInOwnPiece(const ObjectHandler* part) const {
  if (!part || !_parentMultiObjectHandler) return false;
  const auto& parts = _parentMultiObjectHandler->GetAllInsideHandlers();
  return std::find(parts.begin(), parts.end(), part) != parts.end();
}

void PhysicsRelatedObjectHandler::EndInitialDrop(engine::Collider2D* other) {
  if (!IsInitalDrop) return;
  // A contact without an ObjectHandler leaves `partner` null and so ends the drop; only parts of
  // the same piece are ignored.
  ObjectHandler* partner = other ? other->GetComponent<ObjectHandler>() : nullptr;
  if (partner && IsInOwnPiece(partner)) return;
  // Cleared before the line is told, so OnEnter already sees the drop as ended, and the early
  // return above keeps this to once per reset.
  IsInitalDrop = false;
  if (LimitLine* line = _triggeredRedLine.get()) line->OnEnter(*this);
}

void PhysicsRelatedObjectHandler::ChangeBounciness() {
  const engine::Vector3 p = transform().position();
  // For a width of 2 the outer rays run 0.86 to each side of the centre.
  const float d = SizeX() * 0.5f * 0.85f + 0.01f;
  float h = -1e30f;
  for (float dx : {d, 0.0f, -d}) {
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x + dx, p.y - 1}, {0, -1});
    // The highest hit wins, and a miss counts as height 0. With the centre at 6, hits at 1 and 2.5
    // and one miss, h is 2.5 and the drop 3.5, which gives bounciness 0.9.
    h = std::max(h, hit ? hit.point.y : 0.0f);
  }
  const float drop = p.y - h;
  engine::PhysicsMaterial2D material;
  material.bounciness = drop > 5.26f ? 0.7f : drop > 3.7f ? 0.8f : drop > 2.1f ? 0.9f : 0.7f;
  material.friction = 0.1f;
  if (engine::Collider2D* collider = _collider.get()) collider->SetSharedMaterial(material);
  _isMaterialInstantiated = true;
}

}  // namespace game
