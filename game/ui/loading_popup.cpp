/*
 * Starts an asynchronous scene load and polls it once a frame from a routine to move the bar.
 */
#include "game/ui/loading_popup.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"

#include <algorithm>

namespace game {
namespace {

/// The progress of a loaded scene that waits for activation.
constexpr float kLoadedProgress = 0.9f;

}  // namespace

void LoadingPopup::LoadScene(int sceneIndex) {
  gameObject()->SetActive(true);
  _operation = engine::SceneManager::LoadSceneAsync(sceneIndex);
  if (_operation) StartCoroutine(ShowProgress());
}

engine::Routine LoadingPopup::ShowProgress() {
  // A local reference keeps this loop on its own load if another `LoadScene` replaces
  // `_operation`.
  const std::shared_ptr<engine::AsyncOperation> operation = _operation;
  while (!operation->isDone()) {
    if (progressBar) {
      // A progress of 0.45 shows as 0.5; 1.0 would give 1.11 and is clamped.
      progressBar->SetValue(std::clamp(operation->progress() / kLoadedProgress, 0.0f, 1.0f));
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace game
