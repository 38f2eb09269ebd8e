#pragma once

// The interface's tree walks, shared by the canvas, the UI system and the event system. Game
// code does not use this header.

#include "engine/core/math.h"

#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Selectable;
struct Rect;
}  // namespace engine

namespace engine::detail {

class UILayout {
 public:
  /// A graphic in drawing order, with the canvas groups above it applied.
  struct Entry {
    Graphic* graphic;
    float alpha;
    bool blocksRaycasts;
  };
  /// What one canvas (a root, or a nested canvas that overrides sorting) draws.
  struct Layer {
    Canvas* canvas;
    float scaleFactor;
    float referencePixelsPerUnit;
    std::vector<Entry> entries;
  };

  /// The screen the interface lays out for, pixels: the UI system's, else the render system's,
  /// else 540 x 960.
  static Vector2 ScreenSize();
  /// Screen pixels per canvas unit of a root canvas on a screen of `screen` pixels.
  static float RootScaleFactor(const Canvas& canvas, Vector2 screen);
  /// The size of a root canvas in canvas units on the current screen.
  static Vector2 RootCanvasSize(const Canvas& canvas);
  /// Lays out every root canvas for a screen of `screen` pixels.
  static void Run(Vector2 screen);
  /// The active canvases' graphics in drawing order (bottom first).
  static std::vector<Layer> Collect();
  /// The topmost raycast target under `screenPoint`, or nullptr.
  static Graphic* Raycast(Vector2 screenPoint);
  /// The nearest active, enabled Selectable at or above `graphic`, or nullptr.
  static Selectable* HandlerOf(const Graphic* graphic);

 private:
  static void LayOutRoot(Canvas& canvas, Vector2 screen);
  static void LayOutChildren(GameObject& object, const RectTransform* self);
  static void Place(RectTransform& child, const Rect& parentRect);
  static void Gather(GameObject& object, float alpha, bool blocks, bool layerRoot,
                     std::vector<Entry>& out);
};

}  // namespace engine::detail
