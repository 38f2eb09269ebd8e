#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/core/vocabulary.h"

namespace game {

/// The level event hub: start, tutorial, finish and the result buttons. One live instance,
/// published when it is created. Raising an event with no subscriber does nothing.
class EventManager final : public engine::Component {
 public:
  static inline EventManager* instance = nullptr;

  /// Public lists that subscribers append to directly.
  engine::Event<> OnStartLevel;
  engine::Event<> OnClickNextButton;
  engine::Event<> OnClickRestartButton;

  /// The tutorial and finish events, each callback held by a subscription that unsubscribes
  /// when it goes.
  [[nodiscard]] engine::Subscription SubscribeOnStartTutorial(
      engine::Event<TutorialTypes>::Callback cb) {
    return _onStartTutorial.Subscribe(std::move(cb));
  }
  [[nodiscard]] engine::Subscription SubscribeOnFinishLevel(engine::Event<bool>::Callback cb) {
    return _onFinishLevel.Subscribe(std::move(cb));
  }

  void StartTutorial(TutorialTypes type) { _onStartTutorial.Raise(type); }
  void StartLevel() { OnStartLevel.Raise(); }
  /// Raised once per scene run: by the goals check on a win, by the screen switcher on a loss.
  void FinishLevel(bool isWin) { _onFinishLevel.Raise(isWin); }
  void ClickNextButton() { OnClickNextButton.Raise(); }
  void ClickRestartButton() { OnClickRestartButton.Raise(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Event<TutorialTypes> _onStartTutorial;
  engine::Event<bool> _onFinishLevel;
};

}  // namespace game
