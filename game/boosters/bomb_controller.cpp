/*
 * Makes the bomb ball from its template and advances the stored tally of bomb uses.
 */
#include "game/boosters/bomb_controller.h"

#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/special_pieces.h"
#include "game/services/game_data_manager.h"

namespace game {

ExplodableMultiObjectHandler* BombController::CreateSpecialPiece(engine::Vector3 position) {
  const ExplodableMultiObjectHandler* ballTemplate = _newBombPrefab.get();
  // Returning before the assignment leaves `bombMultiObjectHandler` holding the ball of an earlier
  // arming.
  if (!ballTemplate) return nullptr;
  bombMultiObjectHandler = CreateBombBall(*ballTemplate, position);
  return bombMultiObjectHandler.get();
}

int BombController::CountUse(GameDataManager& data) const {
  data.SetUsedBombCount(data.UsedBombCount() + 1);
  return data.UsedBombCount();
}

}  // namespace game
