#pragma once

#include "engine/core/math.h"

namespace engine {

/// How window coordinates map to the game's screen pixels. Window coordinates are those of SDL
/// mouse events and SDL_GetWindowSize (origin top-left, y down); the game's screen is drawn
/// inside the window at `scale` window units per screen pixel,
/// its bottom-left corner `offset` window units from the window's bottom-left corner, with
/// letterbox bars around it.
struct ScreenMapping {
  float windowWidth = 0;   ///< window units; none until a window is measured
  float windowHeight = 0;  ///< window units; flips y
  Vector2 offset;          ///< window units, from the bottom-left corner
  float scale = 1;         ///< window units per screen pixel; positive

  /// The largest centred fit of a `screenWidth` x `screenHeight` screen in the window.
  /// A side that is not positive gives the identity mapping of that window.
  static ScreenMapping Letterbox(float windowWidth, float windowHeight, float screenWidth,
                                 float screenHeight);

  /// Window coordinates (origin top-left) to screen pixels (origin bottom-left). Points outside
  /// the drawn screen map outside it (a drag may leave the screen).
  Vector2 WindowToScreen(Vector2 window) const;
  /// Normalised window coordinates (0..1 from the top-left, as SDL finger events give them)
  /// to screen pixels.
  Vector2 NormalizedToScreen(Vector2 normalized) const;

  /// Sizes and scale are positive and finite.
  bool Valid() const;
};

}  // namespace engine
