#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace game {

class LevelManager;

/// Starts the level one frame after the scene starts, while the screen switcher shows gameplay.
class GameManager final : public engine::Component {
 public:
  static inline GameManager* Instance = nullptr;

  /// The level manager found when the level starts.
  engine::Ref<LevelManager> levelManager;
  /// Set by the win clearing once the board is empty; read by the win panel routine.
  bool isGameFinish = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine DelayedStart();
};

}  // namespace game
