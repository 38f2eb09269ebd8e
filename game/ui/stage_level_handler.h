#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"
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
/// amount). A step on a missing wire is skipped; the hard-level marker may be left out.
class StageLevelHandler final : public engine::Component {
 public:
  engine::Required<engine::Text> levelText{this, "levelText"};
  engine::Required<engine::GameObject> focusObject{this, "focusObject"};
  engine::Required<engine::Image> background{this, "background"};
  engine::Required<engine::Image> pathImage{this, "pathImage"};
  engine::Required<engine::Image> pathFillingImage{this, "pathFillingImage"};
  /// The hard-level marker; never shown.
  engine::Optional<engine::GameObject> hardLevelObject{this, "hardLevelObject"};
  bool hasFocus = false;
  /// [0] the normal stage, [1] the focused stage.
  std::array<std::shared_ptr<engine::Sprite>, 2> stageImages;
  engine::Optional<engine::Text> hardLevelLeftText{this, "hardLevelLeftText"};
  engine::Optional<engine::Text> hardLevelRightText{this, "hardLevelRightText"};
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

 private:
  void ApplyLook(bool focused);
};

}  // namespace game
