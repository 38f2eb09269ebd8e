#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

#include <memory>

namespace engine {
class AsyncOperation;
class Slider;
}  // namespace engine

namespace game {

/// The popup shown while the game scene reloads for a level attempt, with the load's progress
/// on an optional progress bar.
class LoadingPopup final : public engine::Component {
 public:
  engine::Optional<engine::Slider> progressBar{this, "progressBar"};

  /// Shows the popup and loads the scene with build index `sceneIndex` asynchronously; every
  /// frame until the load is done the bar shows progress / 0.9 (0.9 is a loaded scene waiting
  /// for activation), clamped to 0..1.
  void LoadScene(int sceneIndex);

  /// The load started by the last `LoadScene`, or nullptr.
  const std::shared_ptr<engine::AsyncOperation>& operation() const { return _operation; }

 private:
  engine::Routine ShowProgress();
  std::shared_ptr<engine::AsyncOperation> _operation;
};

}  // namespace game
