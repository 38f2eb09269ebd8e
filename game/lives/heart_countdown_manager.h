#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "engine/time/clock.h"

namespace engine {
class Text;
}

namespace game {

/// The heart refill countdown and its label: while it runs, every `_timerDuration` seconds of
/// real time (it runs on while the time scale is 0) raise OnHeartCountdownFinished, a heart each,
/// until the count is full. The quit saves the countdown and the local time; the next start
/// credits the periods that ended meanwhile, and a resume the periods that ended while the app
/// was in the background.
///
/// Lives across scene loads, so that the start's catch-up runs once a run of the app and the
/// countdown carries on from level to level; each load of the home screen hands it its label
/// (`ShowOn`). One live instance.
class HeartCountdownManager : public engine::Component {
 public:
  static constexpr const char* kIsHeartTimerRunningKey = "IsHeartTimerRunning";
  static constexpr const char* kHeartCountdownKey = "HeartCountdown";
  static constexpr const char* kDateQuitKey = "DateQuit";

  static inline HeartCountdownManager* instance = nullptr;

  float _timer = 0;  ///< seconds left until the next heart
  bool _isTimerRunning = false;
  float _timerDuration = 10;  ///< seconds a heart takes; above 0
  engine::Required<engine::Text> _timerText{this, "_timerText"};
  engine::DateTime _dateTimeOfQuit;  ///< local time of the quit
  double secondsBetweenQuit = 0;     ///< seconds from the last saved quit to this start
  int overClockedCount = 0;          ///< whole periods of the last catch-up after its first

  /// Stops the countdown: the hearts are full.
  void OnHeartCountMaximized();
  /// Starts a full countdown unless one runs (a running one keeps its time).
  void OnHeartCountDecreased();
  /// The label shows `timer` as "mm:ss".
  void SetTimerText(float timer);
  /// Shows the countdown on `label` from now on.
  void ShowOn(engine::Text* label);

  /// Publishes the instance, keeps its object across loads, reads whether the countdown runs and
  /// the seconds since the saved quit.
  void Awake() override;
  void OnEnable() override;
  /// The catch-up: the saved countdown less the time since the quit.
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  /// Saves the countdown and the local time.
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  /// Takes `secondsAway` off a countdown that had `countdown` seconds left, raising a finished
  /// period for each heart earned meanwhile.
  void CatchUp(float countdown, double secondsAway);
  void ShowState();

  engine::Subscription _maximized, _decreased;
  bool _paused = false;
  engine::DateTime _pausedAt;  ///< local time the app went to the background
};

}  // namespace game
