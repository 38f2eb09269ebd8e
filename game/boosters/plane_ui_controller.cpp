/*
 * Handles presses of the plane booster and runs the wave that follows. EnablePowerUp passes
 * straight on to ExecutePowerUp, which starts the SpawnPlanes coroutine, so there is no armed
 * state in between. _canSpawnPlane links the two ends: the coroutine holds it false while the wave
 * runs, and OnClick turns presses away during that time.
 */
#include "game/boosters/plane_ui_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/boosters/plane_controller.h"
#include "game/boosters/plane_targets.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/i_colorable.h"
#include "game/pieces/object_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/pieces/wood_object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/interaction_controller.h"
#include "game/services/analytics.h"
#include "game/services/game_data_manager.h"

#include <vector>

namespace game {

namespace {

std::vector<ExplodableMultiObjectHandler*> Targetable() {
  const CircleSlotManager* slots = CircleSlotManager::Instance;
  return slots ? slots->GetAllActiveMultiObjectsInGame()
               : std::vector<ExplodableMultiObjectHandler*>{};
}

/// What a wave could burst on each targetable piece: its coloured parts and its plates.
std::vector<PlanePiece> Targets(const std::vector<ExplodableMultiObjectHandler*>& pieces) {
  // Only the counts are filled in, as PlaneWaveSize reads nothing else; colour and targeted flag
  // keep their defaults.
  std::vector<PlanePiece> targets;
  for (const ExplodableMultiObjectHandler* piece : pieces) {
    PlanePiece target;
    for (const ObjectHandler* part : piece->GetAllInsideHandlers()) {
      // A part counts as coloured when it implements IColorable. A piece with three such parts
      // still active and one unburst plate adds 4 to the wave.
      const bool coloured = dynamic_cast<const IColorable*>(part) != nullptr;
      if (coloured && !part->IsExecuted() && part->gameObject()->activeSelf()) {
        ++target.activeColouredParts;
      }
    }
    for (const WoodObjectHandler* plate : piece->GetAllObstacleHandlers()) {
      if (!plate->IsExecuted()) ++target.plates;
    }
    targets.push_back(target);
  }
  return targets;
}

void SetPowerupFocus(bool focus) {
  if (InteractionController* input = InteractionController::Instance) {
    input->isPowerupFocus = focus;
  }
}

}  // namespace

void PlaneUIController::Start() {
  if (ObjectPooling* pool = ObjectPooling::instance) pool->CreatePlanePool();
  BasePowerUpController::Start();
}

void PlaneUIController::OnClick() {
  BoosterClickFacts facts = ClickFacts();
  // Set before PlaneUseReported, since both that call and the early return below depend on it.
  facts.planeWaveRunning = !_canSpawnPlane;
  if (PlaneUseReported(facts)) {
    if (GameDataManager* data = GameDataManager::instance) {
      // Stored before the report, so analytics receives the total including this use: 4 earlier
      // uses are sent as 5.
      data->SetUsedAirplaneCount(data->UsedAirplaneCount() + 1);
      if (Analytics* analytics = Analytics::Instance) {
        analytics->PowerUpUsed(LevelNumber(), data->UsedAirplaneCount(), "Plane");
      }
    }
  }
  if (facts.hasRewardAnimation || facts.planeWaveRunning) return;
  BasePowerUpController::OnClick();
}

void PlaneUIController::EnablePowerUp() { ExecutePowerUp(); }

void PlaneUIController::ExecutePowerUp() {
  hasProcess = false;
  StartCoroutine(SpawnPlanes());
}

engine::Routine PlaneUIController::SpawnPlanes() {
  _canSpawnPlane = false;
  SetPowerupFocus(true);
  ObjectPooling* pool = ObjectPooling::instance;
  // The size is fixed once here, while the board is looked at again before each launch, because
  // planes already flying may have burst the last target.
  const int wave = PlaneWaveSize(Targets(Targetable()));
  for (int i = 0; i < wave && !Targetable().empty(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    PlaneController* plane = pool ? pool->GetPlaneFromPool() : nullptr;
    // The wave can be longer than the spawn point list; a plane beyond its end starts from where
    // it already is.
    if (plane && at < _planeSpawnPoints.size()) {
      plane->transform().SetPosition(_planeSpawnPoints[at]->position());
    }
    if (at < _smokeParticles.size()) _smokeParticles[at]->gameObject()->SetActive(true);
    // Launched only after being placed, because the flight starts from the plane's current
    // position.
    if (plane) plane->SetTarget();
    co_await engine::WaitForSeconds{_delayBetweenPlanes};
  }
  // Input focus is held through this first delay, and the button stays blocked through the second
  // one as well. Both delays also run when the wave is empty.
  co_await engine::WaitForSeconds{_oneSecondsDelay};
  SetPowerupFocus(false);
  DisableFocusArea();
  co_await engine::WaitForSeconds{_oneSecondsDelay};
  _canSpawnPlane = true;
}

}  // namespace game
