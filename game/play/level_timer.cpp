/*
 * Counts game seconds in a coroutine that is stopped while the app is paused, and passes each new
 * total to GameDataManager.
 */
#include "game/play/level_timer.h"

#include "engine/runtime/runtime.h"
#include "game/services/game_data_manager.h"

namespace game {

void LevelTimer::Awake() {
  Instance = this;
  StartTimer();
}

void LevelTimer::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LevelTimer::StartTimer() {
  _isTimerRunning = true;
  // A stored routine that the engine stopped (the object was deactivated) counts as none.
  engine::Runtime* runtime = engine::EngineContext::Current().runtime();
  // A second routine beside a live one would add 2 for every second.
  if (_routine && runtime && runtime->routines().IsRunning(_routine)) return;
  _routine = StartCoroutine(Count());
}

void LevelTimer::StopTimer() {
  _isTimerRunning = false;
  if (_routine) {
    StopCoroutine(_routine);
    _routine = {};
  }
}

void LevelTimer::OnApplicationPause(bool paused) {
  if (paused) {
    StopTimer();
  } else {
    StartTimer();
  }
}

engine::Routine LevelTimer::Count() {
  while (_isTimerRunning) {
    // The wait comes before the addition, so a pause 0.6 seconds into it drops that part, and
    // resuming waits a full second again.
    co_await engine::WaitForSeconds{1};
    timer += 1;
    if (GameDataManager* data = GameDataManager::instance) data->SetTimeInLevel(timer);
  }
}

}  // namespace game
