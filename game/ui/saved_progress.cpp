/*
 * Keeps the coin balance and the two level counters in the player preferences. Reads go to the
 * store, while each setter refreshes its in-memory copy and saves in the same call. Level moves
 * read both counters as one LevelProgress, let it work out the new pair and write both back
 * through Save. LoadLevel belongs to creation and KeepLevelWithinBounds to the first frame after
 * it.
 */
#include "game/ui/saved_progress.h"

#include "engine/core/log.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/text.h"
#include "game/boosters/powerup_manager.h"
#include "game/core/saved_value.h"
#include "game/economy/coin_manager.h"
#include "game/services/game_data_manager.h"
#include "game/ui/coin_balance.h"

#include <charconv>
#include <string>

namespace game {
namespace {

constexpr const char* kCurrentLevelKey = "currentLevel";

/// The shortest text that reads back as `value` ("120", "120.5").
std::string FormatFloat(float value) {
  // The shortest form of any float fits in 32 characters, so the error code is not checked.
  // to_chars writes no terminator, hence the explicit end pointer.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

float SavedProgress::Currency() { return SavedFloat(kCurrencyKey, 0, kCoinBalanceRange); }

void SavedProgress::SetCurrency(float value) {
  // HasKey has to be asked before SetFloat below creates the key, or the first write would not be
  // recognised. With 120 held and 90 written, 30 counts as spent.
  const CoinBalanceWrite write =
      WriteCoinBalance(_currency, value, engine::PlayerPrefs::HasKey(kCurrencyKey),
                       CoinManager::InitialCoinAmount());
  GameDataManager* data = GameDataManager::instance;
  if (data && write.spent) data->SetCoinSpent(data->CoinSpent() + *write.spent);
  _currency = write.balance;
  engine::PlayerPrefs::SetFloat(kCurrencyKey, _currency);
  const std::string shown = FormatFloat(_currency);
  if (currencyText) currencyText->text = shown;
  if (_mainMenuCurrencyText) _mainMenuCurrencyText->text = shown;
  if (PowerupManager* boosters = PowerupManager::instance) boosters->AdjustButtons();
  onCurrencyChanged.Raise();
}

int SavedProgress::Level() const { return SavedInt(kLevelKey, 0, kSavedCount); }

void SavedProgress::SetLevel(int value) {
  _level = value;
  engine::PlayerPrefs::SetInt(kLevelKey, value);
}

int SavedProgress::CurrentLevel() const { return SavedInt(kCurrentLevelKey, 0, kSavedCount); }

void SavedProgress::SetCurrentLevel(int value) {
  _currentLevel = value;
  engine::PlayerPrefs::SetInt(kCurrentLevelKey, value);
}

void SavedProgress::AdvanceLevel() { Save(Saved().Won(Loop())); }

void SavedProgress::StepBackLevel() { Save(Saved().SteppedBack()); }

void SavedProgress::Save(const LevelProgress& progress) {
  SetLevel(progress.level);
  SetCurrentLevel(progress.currentLevel);
}

void SavedProgress::LoadLevel() {
  if (isFixedLevel) {
    // Must precede the save, which it would otherwise erase. The coin balance goes too, so the
    // next SetCurrency is a first write again.
    engine::PlayerPrefs::DeleteAll();
    Save(LevelProgress::FixedAt(fixedLevel));
  }
  // Writing the value back replaces a refused saved level with 0; an absent key stays absent.
  if (engine::PlayerPrefs::HasKey(kLevelKey)) SetLevel(Level());
  if (engine::PlayerPrefs::HasKey(kCurrentLevelKey)) _currentLevel = CurrentLevel();
}

void SavedProgress::KeepLevelWithinBounds() {
  const int saved = Level();
  const int kept = Loop().Kept(saved);
  if (kept == saved) return;
  engine::Log::Warning("CanvasController: saved \"level\" " + std::to_string(saved) +
                       " is outside the levels 0 to " + std::to_string(maxLevel) +
                       "; playing level index " + std::to_string(kept));
  SetLevel(kept);
}

}  // namespace game
