#include "game/scenes/hud_labels.h"

#include "engine/ui/text.h"
#include "game/economy/coin_manager.h"
#include "game/ui/canvas_controller.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string CoinCounterText::Format(float coins) {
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
  if (CanvasController* canvas = CanvasController::instance; canvas && !_source) {
    _source = canvas;
    _changedId = canvas->onCurrencyChanged.Add([this] { Refresh(); });
  }
  if (CoinManager* coins = CoinManager::instance; followsFlights && coins && !_coins) {
    _coins = coins;
    _flightsId = coins->onGoldOnTheWayChanged.Add([this] { Refresh(); });
  }
}

void CoinCounterText::OnDestroy() {
  if (CanvasController* canvas = _source.get()) canvas->onCurrencyChanged.Remove(_changedId);
  if (CoinManager* coins = _coins.get()) coins->onGoldOnTheWayChanged.Remove(_flightsId);
}

void CoinCounterText::Refresh() {
  if (text && _source) text->text = Format(Shown());
}

void LevelLabel::Start() {
  if (text && CanvasController::instance) {
    text->text = "Level " + std::to_string(CanvasController::instance->CurrentLevel() + 1);
  }
}

}  // namespace game
