#pragma once

#include "engine/scene/component.h"
#include "game/ui/screen_type.h"

namespace game {

/// A button whose only job is to change screen; bound to the button's click on its first frame.
class ButtonHandler final : public engine::Component {
 public:
  ScreenType toScreen = ScreenType::GAME;

  /// `ScreenManager::instance->ChangeScreen(toScreen)`; nothing without a switcher.
  void OnClickButton();

  void Start() override;
};

}  // namespace game
