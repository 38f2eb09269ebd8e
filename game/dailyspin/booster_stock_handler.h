#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class Text;
}

namespace game {

class BasePowerUpController;

/// One booster the player has, on the spin screen: its picture (this object, where a won
/// booster flies to) and its count, read from the booster's saved count.
class BoosterStockHandler final : public engine::Component {
 public:
  engine::Required<BasePowerUpController> booster{this, "booster"};
  engine::Required<engine::Text> count{this, "count"};

  /// Shows the booster's saved count.
  void Refresh();
  void OnEnable() override;
};

}  // namespace game
