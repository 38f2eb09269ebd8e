#pragma once

#include "engine/core/math.h"
#include "engine/platform/url_opener.h"

#include <optional>

namespace game {

class ContentCatalog;

/// What the game scene is built from.
struct GameSceneSettings {
  /// The loaded content; must outlive every load of the scene.
  const ContentCatalog* content = nullptr;
  /// Pixels on a side of each baked piece sprite.
  int spriteBakePixels = 128;
  /// Opens the privacy-policy page in the browser; none: its address is logged instead.
  std::optional<engine::UrlOpener> urlOpener{};
};

/// A screen size in pixels.
struct ScreenSize {
  int width = 0;
  int height = 0;

  constexpr engine::Vector2 pixels() const {
    return {static_cast<float>(width), static_cast<float>(height)};
  }
};

/// The phone screen the game is laid out for, portrait 9:16: the program makes its window and
/// pictures at this size, and the game scene has the runtime lay out for it.
inline constexpr ScreenSize kReferenceScreen{540, 960};

/// The game scene's build index.
inline constexpr int kGameSceneBuildIndex = 1;

/// Makes the game scene loadable under build index 1.
void RegisterGameScene(const GameSceneSettings& settings);

/// Builds the game scene's objects and authored references into the active scene.
void BuildGameScene(const GameSceneSettings& settings);

}  // namespace game
