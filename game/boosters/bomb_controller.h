#pragma once

#include "engine/scene/wire.h"
#include "game/boosters/ball_booster_controller.h"

namespace game {

/// The bomb-ball booster: armed, it holds a bomb ball (`BombObjectHandler`) in place of the
/// waiting piece. Unlike the colour ball it also works on a board with only obstacles.
class BombController final : public BallBoosterController {
 public:
  /// The bomb ball's template (inactive).
  engine::Required<ExplodableMultiObjectHandler> _newBombPrefab{this, "_newBombPrefab"};
  /// The bomb ball made when armed last.
  engine::Optional<ExplodableMultiObjectHandler> bombMultiObjectHandler{this,
                                                                        "bombMultiObjectHandler"};

 protected:
  ExplodableMultiObjectHandler* CreateSpecialPiece(engine::Vector3 position) override;
  ExplodableMultiObjectHandler* SpecialPiece() const override {
    return bombMultiObjectHandler.get();
  }
  int CountUse(GameDataManager& data) const override;
  const char* UseName() const override { return "Bomb"; }
};

}  // namespace game
