#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/core/vocabulary.h"

namespace game {

/// The level's coarse state. Only `Finish` is tested elsewhere: input and bursts stop there.
/// Subscribes to the level events of `EventManager::instance` when it is created (the hub must
/// be created first: the scene builder adds it earlier). One live instance.
class LevelController final : public engine::Component {
 public:
  static inline LevelController* instance = nullptr;

  GameStates currentGameState = GameStates::Tutorial;
  TutorialTypes currentTutorialType = TutorialTypes::Horizontal;

  void StartTutorial(TutorialTypes type);
  void StartLevel();
  void FinishLevel(bool isWin);
  void ClickNextButton() {}
  void ClickRestartButton() {}

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription _tutorial, _start, _finish, _next, _restart;
};

}  // namespace game
