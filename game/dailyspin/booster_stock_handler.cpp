/*
 * Writes a booster's count into its label on enabling and on each Refresh call, or does nothing
 * when either is missing.
 */
#include "game/dailyspin/booster_stock_handler.h"

#include "engine/ui/text.h"
#include "game/boosters/base_power_up_controller.h"

#include <string>

namespace game {

void BoosterStockHandler::Refresh() {
  const BasePowerUpController* owned = booster.get();
  if (engine::Text* label = count.get(); label && owned) {
    label->text = std::to_string(owned->GetCount());
  }
}

void BoosterStockHandler::OnEnable() { Refresh(); }

}  // namespace game
