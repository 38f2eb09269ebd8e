#include "game/scenes/hud_labels.h"

#include "engine/ui/text.h"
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

void CoinCounterText::Start() {
  CanvasController* canvas = CanvasController::instance;
  if (!canvas) return;
  _source = canvas;
  _changedId = canvas->onCurrencyChanged.Add([this] { Refresh(); });
  Refresh();
}

void CoinCounterText::OnDestroy() {
  if (CanvasController* canvas = _source.get()) canvas->onCurrencyChanged.Remove(_changedId);
}

void CoinCounterText::Refresh() {
  const CanvasController* canvas = _source.get();
  if (text && canvas) text->text = Format(canvas->Currency());
}

void LevelLabel::Start() {
  if (text && CanvasController::instance) {
    text->text = "Level " + std::to_string(CanvasController::instance->CurrentLevel() + 1);
  }
}

}  // namespace game
