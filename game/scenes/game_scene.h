#pragma once

namespace game {

class ContentCatalog;

/// What the game scene is built from.
struct GameSceneSettings {
  /// The loaded content; must outlive every load of the scene.
  const ContentCatalog* content = nullptr;
  /// Pixels on a side of each baked piece sprite.
  int spriteBakePixels = 128;
};

/// The game scene's build index.
inline constexpr int kGameSceneBuildIndex = 1;

/// Makes the game scene loadable under build index 1.
void RegisterGameScene(const GameSceneSettings& settings);

/// Builds the game scene's objects and authored references into the active scene.
void BuildGameScene(const GameSceneSettings& settings);

}  // namespace game
