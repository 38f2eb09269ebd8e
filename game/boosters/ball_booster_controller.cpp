/*
 * Swaps the piece waiting at the spawn point for a booster's special piece, and back on a cancel.
 * A click goes through DecideClick to Arm, whose EnablePowerUp leads to ExecutePowerUp, or to
 * Cancel, which reverses the swap. While armed, TempMultiObjectHandler holds the hidden piece and
 * hasProcess is set. Nothing is spent until UseSpecialPiece runs, so it must follow a completed
 * swap.
 */
#include "game/boosters/ball_booster_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/boosters/powerup_manager.h"
#include "game/boosters/tutorial_manager.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/physics_related_object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/interaction_controller.h"
#include "game/services/analytics.h"
#include "game/services/game_data_manager.h"

namespace game {

namespace {

/// A piece leaving the spawn point no longer keeps the held piece from dropping: hidden or gone,
/// its parts report no end of their overlaps.
void ForgetOverlaps(const ExplodableMultiObjectHandler& piece) {
  InteractionController* input = InteractionController::Instance;
  if (!input) return;
  for (PhysicsRelatedObjectHandler* part : piece.GetAllPhysicsRelatedHandlers()) {
    std::erase(input->BreaksPhysicsList, part);
  }
}

}  // namespace

void BallBoosterController::OnClick() {
  switch (DecideClick(ClickFacts())) {
    case BoosterClick::Arm:
      Arm();
      break;
    case BoosterClick::Cancel:
      Cancel();
      break;
    default:
      BasePowerUpController::OnClick();
      break;
  }
}

void BallBoosterController::Arm() {
  if (PowerupManager* manager = PowerupManager::instance) {
    manager->SetCurrentPowerUpController(this);
  }
  // This has to come before EnablePowerUp: both kinds of focus use the canvas's overrideSorting,
  // and switching it off afterwards would undo what EnableFocusArea has set.
  DisableFocusButtonArea();
  EnablePowerUp();
  if (TutorialManager* tutorials = TutorialManager::instance) tutorials->StopScaleAnimation();
}

void BallBoosterController::Cancel() {
  if (PowerupManager* manager = PowerupManager::instance) {
    manager->SetCurrentPowerUpController(nullptr);
  }
  if (ExplodableMultiObjectHandler* special = SpecialPiece()) {
    ForgetOverlaps(*special);
    engine::GameObject::Destroy(special->gameObject());
  }
  if (ExplodableMultiObjectHandler* kept = TempMultiObjectHandler.get()) {
    kept->gameObject()->SetActive(true);
    if (CircleSlotManager* slots = CircleSlotManager::Instance) slots->SetCurrentCircle(kept);
  }
  // No count is given back, since arming took none.
  hasProcess = false;
  DisableFocusArea();
}

void BallBoosterController::EnablePowerUp() { ExecutePowerUp(); }

void BallBoosterController::ExecutePowerUp() {
  CircleSlotManager* slots = CircleSlotManager::Instance;
  ExplodableMultiObjectHandler* waiting = slots ? slots->GetCurrentObjectHandler() : nullptr;
  // Leaving here, or when no special piece is made, keeps the waiting piece shown and current.
  if (!waiting) return;
  const engine::Vector3 at =
      slots->SpawnPoint ? slots->SpawnPoint->position() : waiting->transform().position();
  ExplodableMultiObjectHandler* special = CreateSpecialPiece(at);
  if (!special) return;
  TempMultiObjectHandler = waiting;
  ForgetOverlaps(*waiting);
  // Hidden rather than destroyed, because Cancel shows the same piece again.
  waiting->gameObject()->SetActive(false);
  slots->SetCurrentCircle(special);
  hasProcess = true;
  EnableFocusArea();
}

void BallBoosterController::UseSpecialPiece() {
  hasProcess = false;
  // The count drops before AdjustButton, which chooses the button's look from it.
  DecreaseCount(1);
  AdjustButton();
  DisableFocusArea();
  if (GameDataManager* data = GameDataManager::instance) {
    // The counter is raised even when there is no Analytics to report to.
    const int uses = CountUse(*data);
    if (Analytics* analytics = Analytics::Instance) {
      analytics->PowerUpUsed(LevelNumber(), uses, UseName());
    }
  }
}

}  // namespace game
