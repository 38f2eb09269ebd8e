#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace game {

/// Seconds of game time spent in the level, for the level report. One live instance.
class LevelTimer final : public engine::Component {
 public:
  static inline LevelTimer* Instance = nullptr;

  bool _isTimerRunning = false;
  /// Whole seconds of game time counted in this scene run.
  float timer = 0;

  /// Counting on (started when created and when the app resumes).
  void StartTimer();
  /// Counting off; `timer` keeps its value.
  void StopTimer();

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  engine::Routine Count();
  engine::RoutineHandle _routine;
};

}  // namespace game
