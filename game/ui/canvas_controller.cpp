#include "game/ui/canvas_controller.h"

#include "engine/store/player_prefs.h"
#include "game/economy/coin_manager.h"

namespace game {
namespace {

constexpr const char* kCurrencyKey = "Currency";
constexpr const char* kLevelKey = "level";
constexpr const char* kCurrentLevelKey = "currentLevel";

}  // namespace

float CanvasController::Currency() const { return engine::PlayerPrefs::GetFloat(kCurrencyKey); }

void CanvasController::SetCurrency(float value) {
  _currency = value;
  // A new player starts from the initial amount, whatever the first write asks for.
  if (!engine::PlayerPrefs::HasKey(kCurrencyKey)) {
    _currency = static_cast<float>(CoinManager::InitialCoinAmount());
  }
  engine::PlayerPrefs::SetFloat(kCurrencyKey, _currency);
  onCurrencyChanged.Raise();
}

int CanvasController::Level() const { return engine::PlayerPrefs::GetInt(kLevelKey); }

void CanvasController::SetLevel(int value) {
  _level = value;
  engine::PlayerPrefs::SetInt(kLevelKey, value);
}

int CanvasController::CurrentLevel() const { return engine::PlayerPrefs::GetInt(kCurrentLevelKey); }

void CanvasController::SetCurrentLevel(int value) {
  _currentLevel = value;
  engine::PlayerPrefs::SetInt(kCurrentLevelKey, value);
}

void CanvasController::Awake() { instance = this; }

void CanvasController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace game
