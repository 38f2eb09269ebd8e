/*
 * Decides when the board has settled. StartChecker clears IsPhysicsSimStagnant, notes the time and
 * launches the Check routine, which watches the pieces' speeds and the flights to the UI and sets
 * the flag once both are quiet. The state is static, so a single check serves all callers, who
 * read the result from the flag.
 */
#include "game/play/physics_stagnant_checker.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/ui_controller.h"
#include "game/ui/canvas_controller.h"

#include <vector>

namespace game {

namespace {

constexpr double kGiveUpSeconds = 6;
constexpr float kRestSquaredSpeed = 0.1f;

bool IsRunning(engine::RoutineHandle handle) {
  engine::Runtime* runtime = engine::EngineContext::Current().runtime();
  return handle && runtime && runtime->routines().IsRunning(handle);
}

bool AllAtRest(const std::vector<ExplodableMultiObjectHandler*>& pieces) {
  for (ExplodableMultiObjectHandler* piece : pieces) {
    if (!piece) continue;
    DefaultObjectHandler* top = piece->GetActiveOuterMostDefaultObjectHandler();
    // A piece without an active top layer or a body counts as at rest, and so does an empty list.
    if (!top || !top->Rigidbody()) continue;
    const engine::Vector2 v = top->Rigidbody()->velocity();
    // Comparing squares avoids a root: (0.2, 0.2) gives 0.08 and rests, (0.3, 0.2) gives 0.13 and
    // still moves.
    if (v.x * v.x + v.y * v.y > kRestSquaredSpeed) return false;
  }
  return true;
}

}  // namespace

void PhysicsStagnantChecker::StartChecker() {
  // A handle left from an earlier scene run (its host is gone) does not block a new check.
  if (IsRunning(_physicsSimCorotuine)) return;
  _startTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
  IsPhysicsSimStagnant = false;
  if (!CanvasController::instance) {
    engine::Log::Warning("PhysicsStagnantChecker: no CanvasController to run the check on");
    _physicsSimCorotuine = {};
    return;
  }
  _physicsSimCorotuine = CanvasController::instance->StartCoroutine(Check());
}

void PhysicsStagnantChecker::StopChecker() {
  if (!_physicsSimCorotuine) return;
  if (engine::Runtime* runtime = engine::EngineContext::Current().runtime()) {
    runtime->routines().Stop(_physicsSimCorotuine);
  }
  _physicsSimCorotuine = {};
}

bool PhysicsStagnantChecker::IsEveryExplodableStopped() {
  // Past the limit this stays true until the next start, so a piece that keeps jittering cannot
  // hold up Check forever.
  if (engine::Time::RealtimeSinceStartup() - _startTime > kGiveUpSeconds) return true;
  const CircleSlotManager* spawner = CircleSlotManager::Instance;
  if (!spawner) return true;
  return AllAtRest(spawner->activeExplodableMultiObjectHandlers) &&
         AllAtRest(spawner->LevelEditorExploadables);
}

engine::Routine PhysicsStagnantChecker::Check() {
  while (!IsPhysicsSimStagnant) {
    co_await engine::WaitUntil{[] { return IsEveryExplodableStopped(); }};
    co_await engine::WaitForSeconds{_point2SecondsDelay};
    const int flights = UIController::instance ? UIController::instance->MovingToUICount : 0;
    // Rest is tested again after 0.2 s because a piece can be slow for just an instant, as at the
    // top of a bounce. Flights have no time limit: while one is under way the loop goes round
    // again, even after 6 s.
    if (IsEveryExplodableStopped() && flights <= 0) {
      co_await engine::WaitForSeconds{_point1SecondsDelay};
      IsPhysicsSimStagnant = true;
    }
  }
}

}  // namespace game
