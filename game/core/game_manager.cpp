/*
 * Starts the saved level one frame after the scene starts, provided gameplay is the screen shown.
 * Start launches the routine, which looks up the level manager, screen manager and canvas only
 * after its wait.
 */
#include "game/core/game_manager.h"

#include "engine/core/log.h"
#include "game/core/level_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"

#include <string>

namespace game {

void GameManager::Awake() { Instance = this; }

void GameManager::Start() { StartCoroutine(DelayedStart()); }

void GameManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

engine::Routine GameManager::DelayedStart() {
  // By the next frame every component of the scene has run its first frame, including the
  // screen switcher's choice between gameplay and the main menu.
  co_await engine::NextFrame{};
  levelManager = LevelManager::Instance;
  const ScreenManager* screens = ScreenManager::instance;
  // Any screen other than gameplay ends here too, so this exit is silent, while the two below log
  // an error.
  if (!levelManager || !screens || screens->lastScreen != ScreenType::GAME) co_return;
  const CanvasController* canvas = CanvasController::instance;
  if (!canvas) {
    engine::Log::Error("GameManager: no CanvasController holds the saved level; no level started");
    co_return;
  }
  const std::vector<Level> levels = levelManager->GetLevels();
  const int index = canvas->Level();
  // The sign is tested before the cast to size_t, where -1 would become a huge index; 20 levels
  // accept 0 to 19.
  if (index < 0 || index >= static_cast<int>(levels.size())) {
    engine::Log::Error("GameManager: saved key \"level\" = " + std::to_string(index) +
                       " is outside the level catalogue of " + std::to_string(levels.size()) +
                       " levels; no level started");
    co_return;
  }
  levelManager->GenerateLevel(levels[static_cast<std::size_t>(index)], 0);
}

}  // namespace game
