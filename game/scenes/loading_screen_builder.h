#pragma once

#include <string>

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace game::scene {

/// The loading screen: the sky with its faint rings, the game's name over a gold ring,
/// "Loading..." and a gold progress bar.
struct LoadingScreen {
  engine::GameObject* root = nullptr;
  /// The progress bar, 0 to 1; it shows progress, the finger does not move it.
  engine::Slider* bar = nullptr;
};

/// The loading screen named `name`, filling `canvas` (a canvas of 1080 x 1920 reference units),
/// with its bar at 0.
LoadingScreen BuildLoadingScreen(engine::GameObject* canvas, const std::string& name);

}  // namespace game::scene
