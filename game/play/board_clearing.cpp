/*
 * Clears the board piece by piece in two coroutines that pause between removals. Both work on the
 * spawner's public lists through a raw pointer, so the spawner must outlive them. The win walks
 * the live lists forwards, while the continue walks copies backwards and skips pieces that are
 * gone or switched off by their turn.
 */
#include "game/play/board_clearing.h"

#include "engine/scene/game_object.h"
#include "game/core/game_manager.h"
#include "game/effects/vfx_controller.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/object_handler.h"
#include "game/play/circle_slot_manager.h"

#include <cstddef>

namespace game {

namespace {

bool Alive(const ExplodableMultiObjectHandler* piece) {
  return piece && piece->gameObject() && piece->gameObject()->activeSelf();
}

}  // namespace

engine::Routine WinClearing(CircleSlotManager* self, float firstWait, bool* done) {
  co_await engine::WaitForSeconds{firstWait};
  if (ExplodableMultiObjectHandler* next = self->NextObjectHandler()) {
    next->gameObject()->SetActive(false);
  }
  if (GameManager::Instance) GameManager::Instance->isGameFinish = true;
  const std::size_t things = self->activeExplodableMultiObjectHandlers.size() +
                             self->LevelEditorExploadables.size() +
                             self->LevelEditorObstacles.size();
  // Ten things take 10 × 0.1 = 1 s, eleven take 11 × 0.05 = 0.55 s. Inactive obstacles count
  // towards the limit but get no wait of their own.
  const float delay = things > 10 ? 0.05f : 0.1f;
  for (std::size_t i = 0; i < self->activeExplodableMultiObjectHandlers.size(); ++i) {
    self->activeExplodableMultiObjectHandlers[i]->DestroyOnFinish();
    co_await engine::WaitForSeconds{delay};
  }
  for (std::size_t i = 0; i < self->LevelEditorExploadables.size(); ++i) {
    self->LevelEditorExploadables[i]->DestroyOnFinish();
    co_await engine::WaitForSeconds{delay};
  }
  for (std::size_t i = 0; i < self->LevelEditorObstacles.size(); ++i) {
    ObjectHandler* obstacle = self->LevelEditorObstacles[i];
    if (!obstacle->gameObject()->activeSelf()) continue;
    obstacle->DestroyOnFinish();
    co_await engine::WaitForSeconds{delay};
  }
  *done = true;
}

engine::Routine ContinueClearing(CircleSlotManager* self, float firstWait) {
  if (VFXController::Instance) VFXController::Instance->ExplodeCircles();
  co_await engine::WaitForSeconds{firstWait};
  const std::size_t pieces =
      self->activeExplodableMultiObjectHandlers.size() + self->LevelEditorExploadables.size();
  // Leaving here also keeps the division below from having a zero divisor.
  if (pieces == 0) co_return;
  // Four pieces wait 0.25 s each, one piece waits the full second.
  const float delay = 1.0f / static_cast<float>(pieces);
  // Pieces can join or leave the live list during the waits; the copy keeps the indices steady.
  self->tempActives = self->activeExplodableMultiObjectHandlers;
  for (std::size_t i = self->tempActives.size(); i-- > 0;) {
    co_await engine::WaitForSeconds{delay};
    if (Alive(self->tempActives[i])) self->tempActives[i]->CheckExplodeToContinue();
  }
  // Copied only after the first loop, so a pre-placed piece that left the board meanwhile is not
  // visited.
  self->tempLevelActives = self->LevelEditorExploadables;
  for (std::size_t i = self->tempLevelActives.size(); i-- > 0;) {
    co_await engine::WaitForSeconds{delay};
    if (Alive(self->tempLevelActives[i])) self->tempLevelActives[i]->CheckExplodeToContinue();
  }
}

}  // namespace game
