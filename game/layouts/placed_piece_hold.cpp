/*
 * Asks the piece, on the first frame, to hold its parts together, then removes itself.
 */
#include "game/layouts/placed_piece_hold.h"

#include "engine/scene/game_object.h"
#include "game/pieces/explodable_multi_object_handler.h"

namespace game {

void PlacedPieceHold::Start() {
  if (ExplodableMultiObjectHandler* piece = _multiObjectHandler.get()) piece->HoldPartsTogether();
  engine::GameObject::Destroy(this);
}

}  // namespace game
