#pragma once

#include "engine/render/bounds.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RenderContext;

/// How a renderer meets the sprite masks. Masks are rectangles (see SpriteMask).
enum class SpriteMaskInteraction {
  None,                ///< masks do not touch it
  VisibleInsideMask,   ///< only its part inside a mask shows; nothing shows without a mask
  VisibleOutsideMask,  ///< only its part outside the masks shows
};

/// Something the render system draws in the world: sprites, lines, particles, world text. While
/// active and enabled it is in the render system's list (it joins in OnEnable and leaves in
/// OnDisable). Drawing order: sorting layer (RenderSystem::SetSortingLayers), then
/// `sortingOrder`, then the order the renderers were made (a copy counts as made when copied);
/// renderers `overInterface` come after the interface, in the same order among themselves.
class Renderer : public Component {
 public:
  /// A layer named in RenderSystem::SetSortingLayers; unknown names draw as "Default".
  std::string sortingLayerName = "Default";
  /// Higher draws later (on top) within the layer.
  int sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  /// Drawn after the render system's overlay passes (the interface) instead of before them: for
  /// the few world objects that fly over the screens, such as coins flying into a counter.
  bool overInterface = false;
  /// Holds still from frame to frame (the board, a settled piece): the renderers of a frame's
  /// start that are all still are drawn once into the backend's kept start and shown from it
  /// until one of them moves, changes its look, goes or comes (see RenderSystem).
  bool still = false;

  Renderer();
  Renderer(const Renderer& other);
  ~Renderer() override;

  /// The box in world units the renderer covers now (the camera culls with it).
  virtual Bounds bounds() const = 0;
  /// Increases with each renderer its engine makes: the last sorting key.
  std::uint64_t creationOrder() const { return _creationOrder; }
  /// Changes when what the renderer draws changes other than by its transform (a sprite, a
  /// colour): 0 for kinds that cannot tell, whose changes a still renderer's owner reports with
  /// RenderSystem::RedrawStill.
  virtual std::uint64_t LookKey() const { return 0; }
  /// True for kinds whose drawing stays inside `bounds()`: only those may be drawn out of order
  /// with renderers their bounds do not meet (see RenderSystem's still start).
  virtual bool DrawsWithinBounds() const { return false; }

  void OnEnable() final;
  void OnDisable() final;

  /// Every renderer of the current engine that is enabled now, in no particular order (the
  /// render system sorts).
  static const std::vector<Renderer*>& Enabled();

 protected:
  friend class RenderSystem;
  /// Adds the renderer's triangles to `context` (called only for renderers the camera sees).
  virtual void Render(RenderContext& context) = 0;
  /// Enable and disable steps of the kinds of renderer, after joining and before leaving the list.
  virtual void OnRendererEnable() {}
  virtual void OnRendererDisable() {}

 private:
  void Join();
  void Leave();

  std::uint64_t _creationOrder;
  std::vector<Renderer*>* _list = nullptr;  ///< the enabled list of its engine, while in it
  int _listIndex = -1;
};

}  // namespace engine
