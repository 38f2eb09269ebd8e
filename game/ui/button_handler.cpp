#include "game/ui/button_handler.h"

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "game/ui/screen_manager.h"

namespace game {

void ButtonHandler::OnClickButton() {
  if (ScreenManager* screens = ScreenManager::instance) screens->ChangeScreen(toScreen);
}

void ButtonHandler::Start() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) return;
  // The handler can go before its button; a click after that does nothing.
  engine::Ref<ButtonHandler> self(this);
  button->onClick.Add([self] {
    if (ButtonHandler* handler = self.get()) handler->OnClickButton();
  });
}

}  // namespace game
