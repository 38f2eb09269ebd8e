/*
 * Makes the colour ball from its template when the booster is armed, and counts its uses in the
 * game data.
 */
#include "game/boosters/rainbow_controller.h"

#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/special_pieces.h"
#include "game/services/game_data_manager.h"

namespace game {

ExplodableMultiObjectHandler* RainbowController::CreateSpecialPiece(engine::Vector3 position) {
  const ExplodableMultiObjectHandler* ballTemplate = _newRainbowMultiplePrefab.get();
  if (!ballTemplate) return nullptr;
  // Kept in the field because `SpecialPiece` reads it later.
  rainbowMultiObjectHandler = CreateColourBall(*ballTemplate, position);
  return rainbowMultiObjectHandler.get();
}

// Returns the total including this use.
int RainbowController::CountUse(GameDataManager& data) const {
  data.SetUsedRainbowCount(data.UsedRainbowCount() + 1);
  return data.UsedRainbowCount();
}

}  // namespace game
