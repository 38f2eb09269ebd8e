#include "game/services/game_preset.h"

#include "engine/core/log.h"
#include "engine/runtime/application.h"
#include "engine/scene/game_object.h"

namespace game {

void GamePreset::Awake() {
  engine::GameObject::DontDestroyOnLoad(gameObject());
  // The log on, at its usual threshold, unless it is already on at another.
  if (engine::Log::Level() == engine::LogLevel::Off) engine::Log::SetLevel(engine::LogLevel::Info);
  // One finger only: the engine's input follows the first touch and ignores a second, so there is
  // no multi-touch to switch off; on the desktop the mouse is that one finger anyway.
  // The frame rate and the screen's sleep are the window's: a headless run's frames last what its
  // driver says, and it has no screen.
  engine::Application::SetTargetFrameRate(60);
  engine::Application::SetScreenNeverSleeps(true);
}

}  // namespace game
