#pragma once

#include "engine/scene/wire.h"
#include "game/boosters/ball_booster_controller.h"

namespace game {

/// The colour-ball booster: armed, it holds a colour ball (`NewRainbowObjectHandler`) in place
/// of the waiting piece.
class RainbowController final : public BallBoosterController {
 public:
  /// The colour ball's template (inactive).
  engine::Required<ExplodableMultiObjectHandler> _newRainbowMultiplePrefab{
      this, "_newRainbowMultiplePrefab"};
  /// The colour ball made when armed last.
  engine::Optional<ExplodableMultiObjectHandler> rainbowMultiObjectHandler{
      this, "rainbowMultiObjectHandler"};

 protected:
  ExplodableMultiObjectHandler* CreateSpecialPiece(engine::Vector3 position) override;
  ExplodableMultiObjectHandler* SpecialPiece() const override {
    return rainbowMultiObjectHandler.get();
  }
  int CountUse(GameDataManager& data) const override;
  const char* UseName() const override { return "Rainbow"; }
};

}  // namespace game
