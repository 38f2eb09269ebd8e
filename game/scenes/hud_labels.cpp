/*
 * Keeps two HUD texts in step with the game. The coin counter subscribes to the balance, and to
 * coins in flight if asked, then rewrites its text on each event; the level label is written once,
 * in Start.
 */
#include "game/scenes/hud_labels.h"

#include "engine/ui/text.h"
#include "game/economy/coin_manager.h"
#include "game/ui/canvas_controller.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string CoinCounterText::Format(float coins) {
  // 120 gives "120" and 12.5 gives "12.50"; the bound keeps the cast well within range.
  if (coins == std::floor(coins) && std::fabs(coins) < 1e9f) {
    return std::to_string(static_cast<long long>(coins));
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", coins);
  return buffer;
}

float CoinCounterText::Shown() const {
  const CanvasController* canvas = _source.get();
  if (!canvas) return 0;
  const CoinManager* coins = _coins.get();
  return canvas->Currency() - (followsFlights && coins ? coins->GoldOnTheWay() : 0);
}

void CoinCounterText::OnEnable() {
  Listen();
  Refresh();
}

void CoinCounterText::Start() {
  Listen();
  Refresh();
}

void CoinCounterText::Listen() {
  // OnEnable and Start both come here, so whichever first finds the owner subscribes, and the held
  // subscription prevents a second one.
  if (CanvasController* canvas = CanvasController::instance; canvas && !_changed) {
    _source = canvas;
    _changed = canvas->onCurrencyChanged.Subscribe([this] { Refresh(); });
  }
  if (CoinManager* coins = CoinManager::instance; followsFlights && coins && !_flights) {
    _coins = coins;
    _flights = coins->onGoldOnTheWayChanged.Subscribe([this] { Refresh(); });
  }
}

void CoinCounterText::Refresh() {
  if (!_source) return;
  if (engine::Text* label = text.get()) label->text = Format(Shown());
}

void LevelLabel::Start() {
  const CanvasController* canvas = CanvasController::instance;
  if (!canvas) return;
  if (engine::Text* label = text.get()) {
    label->text = "Level " + std::to_string(canvas->CurrentLevel() + 1);
  }
}

}  // namespace game
