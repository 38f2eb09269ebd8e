#pragma once

#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace engine {

/// The root of a user-interface tree, drawn over the world in screen space. Canvases draw in
/// order of sortingOrder, then of creation; within a canvas, children draw over their parent
/// and later siblings over earlier ones. A canvas under another canvas is part of it, unless it
/// sets overrideSorting: then it draws (and catches taps) at its own sortingOrder.
///
/// A root canvas covers the screen: the layout pass sets its RectTransform to the screen's size
/// divided by the scale factor (its CanvasScaler's, or 1) and its Transform to the screen's
/// centre at that scale, so the units below it are canvas units. The canvas object needs a
/// RectTransform.
class Canvas final : public Component {
 public:
  Canvas();
  Canvas(const Canvas& other);
  ~Canvas() override;

  int sortingOrder = 0;
  /// For a nested canvas: draw at its own sortingOrder instead of within its parent canvas.
  bool overrideSorting = false;

  /// No canvas above it.
  bool isRootCanvas() const;
  /// The topmost canvas of its tree (itself when it is a root).
  Canvas* rootCanvas() const;
  /// Screen pixels per canvas unit of its root canvas on the current screen.
  float scaleFactor() const;
  /// The order this canvas draws at: its own when root or overriding, else its parent canvas's.
  int effectiveSortingOrder() const;

  /// Runs the layout pass on every canvas now, hidden branches included, so code can read
  /// positions and sizes right after building or changing a screen. Allowed at any time while a
  /// runtime exists.
  static void ForceUpdateCanvases();
  /// Every canvas of the current engine, in creation order.
  static const std::vector<Canvas*>& All();

  /// Creation order, for sorting canvases of equal sortingOrder.
  std::uint64_t creationIndex() const { return _creationIndex; }

 private:
  std::vector<Canvas*>* _registry;  ///< its engine's list of canvases
  std::uint64_t _creationIndex;
  // rootCanvas() as last found, valid while no canvas came or went and nothing moved.
  mutable Canvas* _cachedRoot = nullptr;
  mutable std::uint64_t _cachedRegistryVersion = 0;
  mutable std::uint64_t _cachedEpoch = 0;
};

}  // namespace engine
