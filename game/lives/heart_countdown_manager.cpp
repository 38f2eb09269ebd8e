#include "game/lives/heart_countdown_manager.h"

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/saved_value.h"
#include "game/lives/heart_refill.h"
#include "game/lives/heart_system_event_manager.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

using engine::PlayerPrefs;

constexpr const char* kFullText = "MAX";
constexpr float kSecondsADay = 86400;
constexpr SavedRange<float> kCountdownRange{-kSecondsADay, kSecondsADay};

engine::DateTime LocalNow() {
  engine::Runtime* runtime = engine::EngineContext::Current().runtime();
  return runtime ? runtime->clock().LocalNow() : engine::DateTime{};
}

/// Seconds from `earlier` to now; none when the clock now reads earlier than it.
double SecondsSince(const engine::DateTime& earlier) {
  return std::max(0.0, LocalNow().SecondsSince(earlier));
}

}  // namespace

void HeartCountdownManager::Awake() {
  instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  _isTimerRunning = SavedInt(kIsHeartTimerRunningKey, 1, kSavedSwitch) == 1;
  if (!_isTimerRunning) {
    ShowState();
    return;
  }
  const std::string quit = PlayerPrefs::GetString(kDateQuitKey);
  if (quit.empty()) return;
  engine::DateTime quitAt;
  if (!engine::DateTime::Parse(quit, quitAt)) {
    engine::Log::Error(
        "saved state: \"" + std::string(kDateQuitKey) + "\" reads '" + quit +
        "', not a date and time (yyyy-MM-dd HH:mm:ss); the time away counts as none");
    return;
  }
  // A quit time later than now (the clock was set back) credits nothing.
  secondsBetweenQuit = SecondsSince(quitAt);
}

void HeartCountdownManager::OnEnable() {
  _maximized =
      HeartSystemEventManager::OnHeartCountMaximized.Subscribe([this] { OnHeartCountMaximized(); });
  _decreased =
      HeartSystemEventManager::OnHeartCountDecreased.Subscribe([this] { OnHeartCountDecreased(); });
}

void HeartCountdownManager::OnDisable() {
  _maximized.Reset();
  _decreased.Reset();
}

void HeartCountdownManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void HeartCountdownManager::Start() {
  // A saved countdown outside one period (a longer period of an older build, a quit in the frame
  // it ran out) is held to it: it never waits longer than a period nor starts below zero. One
  // past a day either way is no countdown at all.
  const float saved = std::clamp(SavedFloat(kHeartCountdownKey, _timerDuration, kCountdownRange),
                                 0.0f, _timerDuration);
  _timer = saved;
  CatchUp(saved, secondsBetweenQuit);
}

void HeartCountdownManager::CatchUp(float countdown, double secondsAway) {
  const HeartCatchUp caught = CatchUpHearts(countdown, secondsAway, _timerDuration);
  overClockedCount = caught.overClockedCount;
  // Once the count is full every further period would only repeat the full event, so a long
  // time away stops there instead of raising it once a period.
  bool full = false;
  const engine::Subscription watch =
      HeartSystemEventManager::OnHeartCountMaximized.Subscribe([&full] { full = true; });
  for (int i = 0; i < caught.finishedPeriods && !full; ++i) {
    HeartSystemEventManager::OnHeartCountdownFinished.Raise();
  }
  _timer = caught.timer;
}

void HeartCountdownManager::Update() {
  // While the app is in the background its time away is credited at the resume instead.
  if (!_isTimerRunning || _paused) return;
  if (_timer > 0) {
    // Real time: the hearts show on the home screen, where game time stands still, and the
    // catch-up after a quit counts real time too.
    _timer -= engine::Time::UnscaledDeltaTime();
    SetTimerText(_timer);
    return;
  }
  _timer = _timerDuration;
  PlayerPrefs::SetFloat(kHeartCountdownKey, _timerDuration);
  HeartSystemEventManager::OnHeartCountdownFinished.Raise();
}

void HeartCountdownManager::SetTimerText(float timer) {
  if (engine::Text* label = _timerText.get()) label->text = CountdownText(timer);
}

void HeartCountdownManager::ShowOn(engine::Text* label) {
  _timerText = label;
  ShowState();
}

void HeartCountdownManager::ShowState() {
  if (!_isTimerRunning) {
    if (engine::Text* label = _timerText.get()) label->text = kFullText;
    return;
  }
  SetTimerText(_timer);
}

void HeartCountdownManager::OnHeartCountMaximized() {
  _isTimerRunning = false;
  PlayerPrefs::SetFloat(kHeartCountdownKey, _timerDuration);
  PlayerPrefs::SetInt(kIsHeartTimerRunningKey, 0);
  ShowState();
}

void HeartCountdownManager::OnHeartCountDecreased() {
  if (_isTimerRunning) return;
  _isTimerRunning = true;
  _timer = _timerDuration;
  PlayerPrefs::SetFloat(kHeartCountdownKey, _timerDuration);
  PlayerPrefs::SetInt(kIsHeartTimerRunningKey, 1);
}

void HeartCountdownManager::OnApplicationPause(bool paused) {
  if (paused) {
    if (!_paused) _pausedAt = LocalNow();
    _paused = true;
    return;
  }
  if (!_paused) return;
  _paused = false;
  // A full count has nothing to catch up; a clock set back meanwhile credits nothing.
  if (_isTimerRunning) CatchUp(_timer, SecondsSince(_pausedAt));
}

void HeartCountdownManager::OnApplicationQuit() {
  // Quitting from the background: the countdown stopped when the app left, so the time away is
  // counted from then.
  _dateTimeOfQuit = _paused ? _pausedAt : LocalNow();
  PlayerPrefs::SetFloat(kHeartCountdownKey, _timer);
  PlayerPrefs::SetString(kDateQuitKey, _dateTimeOfQuit.ToString());
}

}  // namespace game
