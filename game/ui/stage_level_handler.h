#pragma once

#include "engine/scene/component.h"
#include "engine/ui/text.h"

#include <array>
#include <memory>

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace game {

/// The face of a stage number: its weight and its stroke.
struct FontAsset {
  bool bold = false;
  engine::TextOutline outline;
};

/// One stage of the main menu's level path: its number, a focus marker on the level to play
/// next, and the path segment that leads on from it (a faded image and an image filled by fill
/// amount). Every reference is authored and may be missing: a step on a missing one is skipped.
class StageLevelHandler final : public engine::Component {
 public:
  engine::Text* levelText = nullptr;
  engine::GameObject* focusObject = nullptr;
  engine::Image* background = nullptr;
  engine::Image* pathImage = nullptr;
  engine::Image* pathFillingImage = nullptr;
  /// The hard-level marker; never shown.
  engine::GameObject* hardLevelObject = nullptr;
  bool hasFocus = false;
  /// [0] the normal stage, [1] the focused stage.
  std::array<std::shared_ptr<engine::Sprite>, 2> stageImages;
  engine::Text* hardLevelLeftText = nullptr;
  engine::Text* hardLevelRightText = nullptr;
  /// [0] the normal number, [1] the focused number.
  std::array<FontAsset, 2> fontAssets{FontAsset{}, FontAsset{.bold = true, .outline = {}}};

  /// Shows `level` as the stage number, focused or not; the first stage of the path is faded.
  /// A `level` below 1 hides the stage and its path segment. `gridLevel` is not used.
  void SetLevelObject(int level, bool hasFocus, bool isFirst, int gridLevel);
  /// Shows or hides the focus marker with the matching number face and stage sprite; leaves
  /// `hasFocus` as it is.
  void ShowFocusObject(bool enable);
  /// The stage of a completed level: background and texts faded to alpha 0.6, the path image
  /// opaque.
  void DecreaseOpacity();

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ApplyLook(bool focused);
};

}  // namespace game
