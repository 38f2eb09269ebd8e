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
  /// else the runtime's.
  static Vector2 ScreenSize();
  /// Screen pixels per canvas unit of a root canvas on a screen of `screen` pixels.
  static float RootScaleFactor(const Canvas& canvas, Vector2 screen);
  /// The size of a root canvas in canvas units on the current screen.
  static Vector2 RootCanvasSize(const Canvas& canvas);
  /// Which elements a layout pass places.
  enum class Reach {
    Shown,  ///< elements active in their hierarchy; a hidden branch is placed when it is shown
    All,    ///< hidden branches too
  };
  /// Lays out every root canvas for a screen of `screen` pixels.
  static void Run(Vector2 screen, Reach reach);
  /// Lays out `object`'s branch (its shown part) if it belongs to a root canvas's tree: for a
  /// branch that was hidden while the passes went by, before its components are enabled.
  static void LayOutBranch(GameObject& object, Vector2 screen);
  /// The active canvases' graphics in drawing order (bottom first).
  static std::vector<Layer> Collect();
  /// The topmost raycast target under `screenPoint`, or nullptr.
  static Graphic* Raycast(Vector2 screenPoint);
  /// The nearest active, enabled Selectable at or above `graphic`, or nullptr.
  static Selectable* HandlerOf(const Graphic* graphic);
  /// Drops what was kept about `canvas`'s tree (the canvas is being destroyed).
  static void Forget(const Canvas* canvas);

  /// What the walks keep of one root canvas's tree (internal).
  struct Plan;

 private:
  /// The tree of a root canvas in walking order, with the components the passes use; made
  /// again when the tree's structure version changed.
  static Plan& PlanOf(Canvas& canvas);
  static void Rebuild(Plan& plan, GameObject& root);
  /// The layout pass below the (already placed) root; false when a step changed the tree's
  /// structure, which leaves the walk to the hierarchy.
  static bool WalkPlan(Plan& plan, Reach reach);
  static void GatherPlan(Plan& plan, int start, float alpha, bool blocks, std::vector<Entry>& out);
  static void LayOutRoot(Canvas& canvas, Vector2 screen, Reach reach);
  /// `parentRect`: the rect of the parent's RectTransform (nullptr: none, or `object` is the
  /// root canvas).
  static void LayOutChildren(GameObject& object, RectTransform* self, const Rect* parentRect,
                             Reach reach);
  static void Place(RectTransform& child, const Rect& parentRect);
  static void Gather(GameObject& object, float alpha, bool blocks, bool layerRoot,
                     std::vector<Entry>& out);
};

}  // namespace engine::detail
