/*
 * Flies a launched plane frame by frame: without a live target it draws one, then moves and turns
 * toward it until trigger contact with that target ends the flight. Planes coordinate through the
 * parts themselves, since the mark set with SetIsTarget is what a later draw by another plane
 * reads. Both ways a flight can end, arrival and an empty board, go through Explode, which hands
 * the plane to the pool.
 */
#include "game/boosters/plane_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider_2d.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/boosters/plane_targets.h"
#include "game/core/saved_value.h"
#include "game/effects/vfx_controller.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/ui_controller.h"

#include <cmath>

namespace game {

namespace {

// Entry i describes pieces[i]; ChooseTarget relies on that to turn the drawn index back into a
// piece. The part and plate counts stay 0 because the draw reads only the colour and the targeted
// flag.
std::vector<PlanePiece> Describe(const std::vector<ExplodableMultiObjectHandler*>& pieces) {
  std::vector<PlanePiece> described;
  for (const ExplodableMultiObjectHandler* piece : pieces) {
    const DefaultObjectHandler* outer = piece->GetActiveOuterMostDefaultObjectHandler();
    described.push_back({.outerColour = outer ? outer->GetColor() : ColorType::None,
                         .outerTargeted = outer && outer->IsTarget()});
  }
  return described;
}

// Completed goals are passed on with their flag set, and GetRandomMultiObject is what skips them.
std::vector<PlaneGoal> OpenGoals() {
  std::vector<PlaneGoal> goals;
  for (const GoalImageHandler* icon : UIController::CurrentGoalImageHandlers()) {
    if (icon) goals.push_back({icon->ObjectType, icon->colorType, icon->isCompleted});
  }
  return goals;
}

}  // namespace

void PlaneController::SetTarget() {
  _isLaunched = true;
  engine::AudioSource* audio = _launchAudio.get();
  if (audio && SavedSwitch("Sound")) audio->PlayOneShot(audio->clip());
}

void PlaneController::SetActiveMultiObjects() {
  const CircleSlotManager* spawner = CircleSlotManager::Instance;
  _activeMultiObjects = spawner ? spawner->GetAllActiveMultiObjectsInGame()
                                : std::vector<ExplodableMultiObjectHandler*>{};
}

// A part that has burst or been reset can still exist as an object, so a non-null pointer alone
// does not make it a target.
bool PlaneController::HasLiveTarget() const {
  const ObjectHandler* target = _targetObject.get();
  return target && !target->IsExecuted() && !target->IsReset();
}

void PlaneController::Update() {
  if (!_isLaunched) return;
  // False means the plane has already been through Explode, so nothing more may be done with it
  // this frame.
  if (!HasLiveTarget() && !ChooseTarget()) return;
  // A first draw that ends in Wait returns true with no target yet; the plane then holds its place
  // and draws again next frame.
  if (!_targetObject) return;
  UpdatePosition();
  UpdateRotation();
}

bool PlaneController::ChooseTarget() {
  SetActiveMultiObjects();
  const PlaneTargetChoice choice = ChoosePlaneTarget(Describe(_activeMultiObjects), OpenGoals(),
                                                     engine::EngineContext::Current().random());
  switch (choice.action) {
    case PlaneRetarget::Take: {
      _randomMultiObject = _activeMultiObjects[choice.piece];
      DefaultObjectHandler* outer = _randomMultiObject->GetActiveOuterMostDefaultObjectHandler();
      // Marking the part at once makes another plane that draws it get Wait. The call needs an
      // active outermost part, which the spawner's list has to guarantee.
      outer->SetIsTarget(true);
      _targetObject = outer;
      break;
    }
    case PlaneRetarget::Wait:
      // Another plane flies to that part: the old target stays for this frame.
      _randomMultiObject = _activeMultiObjects[choice.piece];
      break;
    case PlaneRetarget::ReturnToPool:
      _randomMultiObject = nullptr;
      if (ObjectHandler* old = _targetObject.get()) old->SetIsTarget(false);
      _targetObject = nullptr;
      break;
  }
  // The return value follows this fresh list, not the chosen action: only an empty board ends the
  // flight.
  SetActiveMultiObjects();
  if (!_activeMultiObjects.empty()) return true;
  Explode(transform().position());
  return false;
}

void PlaneController::UpdatePosition() {
  const engine::Vector3 to = _targetObject->transform().position();
  // The start is the current position, so each frame covers a share of what remains and the plane
  // slows as it nears: at 60 frames a second, 4/60 or about 7% per frame.
  transform().SetPosition(
      engine::Vector3::Slerp(transform().position(), to, engine::Time::DeltaTime() * kMoveRate));
}

void PlaneController::UpdateRotation() {
  const engine::Vector3 from = transform().position();
  const engine::Vector3 to = _targetObject->transform().position();
  const float angle = std::atan2(to.y - from.y, to.x - from.x) * engine::kRad2Deg;
  // At 25 per second a frame of 0.04 s already completes the turn; a 0.05 s frame would give 1.25,
  // hence the clamp to 1.
  const float share = engine::mathf::Clamp01(engine::Time::DeltaTime() * kTurnRate);
  transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(),
                                                    engine::Quaternion::Euler(0, 0, angle), share));
}

void PlaneController::OnTriggerEnter2D(engine::Collider2D* other) { ArriveIfTarget(other); }

// A part can become the target while the plane already overlaps it. No new enter event follows
// then, so the stay event has to count as arrival too.
void PlaneController::OnTriggerStay2D(engine::Collider2D* other) { ArriveIfTarget(other); }

void PlaneController::ArriveIfTarget(engine::Collider2D* other) {
  if (!_isLaunched || !other || !HasLiveTarget()) return;
  // The collider may sit on a child of the part, so the part is looked up through its parents;
  // other parts on the way are flown through.
  if (other->GetComponentInParent<ObjectHandler>(true) == _targetObject.get()) OnPlaneArrived();
}

void PlaneController::OnPlaneArrived() {
  // The target and the nose position are used before Explode, because the reset on return to the
  // pool clears _targetObject.
  _targetObject->ExecuteWithoutForce();
  const engine::Transform* point = _explosionPoint.get();
  Explode(point ? point->position() : transform().position());
}

void PlaneController::Explode(engine::Vector3 position) {
  if (auto* vfx = VFXController::Instance) {
    vfx->ShowExplosion(position, ObjectType::Plane, ColorType::None);
  }
  if (ObjectPooling* pool = ObjectPooling::instance) pool->BackPlaneToPool(this);
}

void PlaneController::ResetObject() {
  _activeMultiObjects.clear();
  // This grounds a pooled plane: Update and ArriveIfTarget both return at once while it is false.
  _isLaunched = false;
  transform().SetLocalScale(engine::Vector3::One());
  transform().SetLocalRotation(engine::Quaternion::Identity());
  _randomMultiObject = nullptr;
  _targetObject = nullptr;
}

}  // namespace game
