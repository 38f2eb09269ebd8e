#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/ui/level_hints.h"

#include <array>
#include <memory>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

/// Introduces a new element of the game (eggs, triangles, candy, wooden plates, the rainbow
/// goal) with a one-line banner the first time the level that brings it starts: the first level
/// of the play order whose content has it. Each hint shows once per install (its saved key is
/// written as it shows), takes no taps, and fades out after `showSeconds` of game time or when
/// the player starts a drag. It waits for the level's first held piece and, while the drag
/// tutorial runs, until the tutorial has closed. Nothing shows while the canvas controller's
/// `hasTutorial` is off.
///
/// Reads the level from `LevelManager::Instance` and `CanvasController::instance`, the held
/// piece from `CircleSlotManager::Instance` and drags from `InteractionController::Instance`.
/// A step on a missing wire is skipped.
class LevelHintController final : public engine::Component {
 public:
  /// The banner, shown while a hint shows; its group fades it in and out.
  engine::Required<engine::GameObject> hintBanner{this, "hintBanner"};
  engine::Required<engine::CanvasGroup> hintGroup{this, "hintGroup"};
  engine::Required<engine::Text> hintText{this, "hintText"};
  /// Shows the picture of the element the hint is about, from `hintSprites`.
  engine::Required<engine::Image> hintImage{this, "hintImage"};
  std::array<std::shared_ptr<engine::Sprite>, kLevelHints.size()> hintSprites{};
  float showSeconds = 4;
  float fadeSeconds = 0.3f;

  void Start() override;

 private:
  engine::Routine ShowHints();
  void Show(LevelHint hint);
  void Fade(float alpha);
};

}  // namespace game
