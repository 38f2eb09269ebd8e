#pragma once

#include "engine/core/math.h"
#include "engine/scene/wire.h"
#include "game/boosters/base_power_up_controller.h"

namespace game {

class ExplodableMultiObjectHandler;
class GameDataManager;

/// What the colour-ball and the bomb-ball boosters share: a press arms the booster by swapping
/// the waiting piece for a special piece at the spawn point under the dimmer; a second press
/// before the drop cancels, and the kept piece comes back. The count is taken when the special
/// piece enters play, through `UseSpecialPiece` (the spawner calls it). The two differ in their
/// special piece and in how a use is counted; their click rules are their types' `DecideClick`.
class BallBoosterController : public BasePowerUpController {
 public:
  /// The waiting piece the special piece replaced, hidden while the booster is armed; the
  /// spawner gives its template and colours back when the special piece enters play.
  engine::Optional<ExplodableMultiObjectHandler> TempMultiObjectHandler{this,
                                                                        "TempMultiObjectHandler"};

  /// Arms or cancels by `DecideClick`, else the base press rules.
  void OnClick() override;
  /// `ExecutePowerUp`.
  void EnablePowerUp() override;
  /// The swap, when a piece waits at the spawn point: the special piece is made there and held,
  /// the waiting piece is hidden and kept, and the screen dims. Without a waiting piece nothing
  /// is armed.
  void ExecutePowerUp() override;
  /// The special piece has entered play: one booster is used, the dimmer goes, the use is
  /// counted for the level report.
  void UseSpecialPiece();

 protected:
  /// The booster's special piece, new at `position` and remembered as its own.
  virtual ExplodableMultiObjectHandler* CreateSpecialPiece(engine::Vector3 position) = 0;
  /// The special piece made last, or null.
  virtual ExplodableMultiObjectHandler* SpecialPiece() const = 0;
  /// Adds the use to the level's counter of this booster in `data`; returns the new count.
  virtual int CountUse(GameDataManager& data) const = 0;
  /// The booster's name in the use report.
  virtual const char* UseName() const = 0;

 private:
  void Arm();
  void Cancel();
};

}  // namespace game
