#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/vocabulary.h"

namespace game {

class EventManager;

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
  engine::Event<TutorialTypes>::Id _tutorialId = 0;
  engine::Event<bool>::Id _finishId = 0;
  engine::Event<>::Id _startId = 0, _nextId = 0, _restartId = 0;
  engine::Ref<EventManager> _hub;  ///< the hub subscribed to, for the unsubscription
};

}  // namespace game
