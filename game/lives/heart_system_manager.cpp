/*
 * Keeps the heart count in the player prefs and turns lives events into changes of it. Every read
 * goes back to the saved values, so there is no copy in memory to fall out of step. While enabled
 * it takes a finished countdown period as one heart more and a lost game as one less, then raises
 * the event that stops or starts the countdown.
 */
#include "game/lives/heart_system_manager.h"

#include "engine/store/player_prefs.h"
#include "engine/ui/text.h"
#include "game/core/saved_value.h"
#include "game/lives/heart_countdown_manager.h"
#include "game/lives/heart_system_event_manager.h"

#include <string>

namespace game {

using engine::PlayerPrefs;

int HeartSystemManager::CurrentHeartCount() {
  // A lost game spends a heart with no floor, so the count may be owed below zero.
  return SavedInt(kCurrentHeartCountKey, 0, {-kSavedCount.max, MaximumHeartCount()});
}

int HeartSystemManager::MaximumHeartCount() {
  return SavedInt(kMaximumHeartCountKey, kDefaultMaximumHeartCount, {1, kMostHearts});
}

void HeartSystemManager::OnEnable() {
  _gameLost = HeartSystemEventManager::OnGameLost.Subscribe([this] { DecreaseHeartCount(); });
  _heartPurchased =
      HeartSystemEventManager::OnHeartPurchased.Subscribe([this] { InfinityHeartBooster(); });
  _countdownFinished =
      HeartSystemEventManager::OnHeartCountdownFinished.Subscribe([this] { IncreaseHeartCount(); });
}

void HeartSystemManager::Start() { ShowCount(); }

void HeartSystemManager::OnDisable() {
  _gameLost.Reset();
  _heartPurchased.Reset();
  _countdownFinished.Reset();
}

void HeartSystemManager::IncreaseHeartCount() {
  const int count = CurrentHeartCount();
  const int maximum = MaximumHeartCount();
  // Already full: nothing is written, yet the event still goes out, which also ends a catch-up
  // loop that began at a full count.
  if (count >= maximum) {
    HeartSystemEventManager::OnHeartCountMaximized.Raise();
    return;
  }
  PlayerPrefs::SetInt(kCurrentHeartCountKey, count + 1);
  // Raised after the save, so a listener that reads the count finds the new one: at 4 of 5, the 5
  // is stored first.
  if (count + 1 == maximum) HeartSystemEventManager::OnHeartCountMaximized.Raise();
  ShowCount();
}

void HeartSystemManager::DecreaseHeartCount() {
  PlayerPrefs::SetInt(kCurrentHeartCountKey, CurrentHeartCount() - 1);
  PlayerPrefs::SetInt(HeartCountdownManager::kIsHeartTimerRunningKey, 1);
  ShowCount();
  HeartSystemEventManager::OnHeartCountDecreased.Raise();
}

void HeartSystemManager::InfinityHeartBooster() {
  if (engine::Text* label = _currentHeartCountText.get()) label->text = "INFINITY SYMBOL";
}

void HeartSystemManager::ShowCount() {
  if (engine::Text* label = _currentHeartCountText.get()) {
    label->text = std::to_string(CurrentHeartCount());
  }
}

}  // namespace game
