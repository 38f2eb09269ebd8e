#pragma once

#include "engine/core/math.h"
#include "engine/runtime/engine_system.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class RenderBackend;
class Runtime;

/// Something drawn after the world, in screen space (the interface's canvases).
class OverlayPass {
 public:
  virtual ~OverlayPass() = default;
  /// Draws into `backend`, whose pixels are the game's screen (origin top-left).
  virtual void DrawOverlay(RenderBackend& backend) = 0;
};

/// Draws the world each frame (the `Draw` phase): the main camera's view of every active sprite
/// renderer, line renderer, particle system and world text, ordered by sorting layer, then order
/// in layer, then the order they were made; then the overlay passes in the order they were added;
/// then, in the same order, the renderers drawn over the interface (Renderer::overInterface).
/// Without a backend it still keeps every renderer's state (sizes, bounds) for the game.
///
/// The still start: when the backend keeps frame starts, the world's first renderers in drawing
/// order that are all `still` are drawn once into the backend's kept start, and the frames after
/// start from that picture, until something in it changes: a renderer of it moves, turns,
/// scales, changes its look (Renderer::LookKey), goes, comes, stops being still or gets a
/// renderer drawn between; the camera, its background, the screen size or a mask it meets
/// changes; the backend throws the picture away (a resize); or RedrawStill is called. The
/// picture is the same as drawing them directly.
class RenderSystem : public EngineSystem {
 public:
  /// Registers with `runtime` (which must outlive it) and becomes its engine's render system;
  /// particle systems made from now on are numbered for their random streams from 0 again.
  /// `backend` may be null.
  RenderSystem(Runtime& runtime, RenderBackend* backend);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  RenderBackend* backend() const { return _backend; }
  /// The game's screen in pixels: the backend's size, or the runtime's screen without one.
  Vector2 screenSize() const;

  void AddOverlay(OverlayPass* pass);
  void RemoveOverlay(OverlayPass* pass);
  bool HasOverlay(const OverlayPass* pass) const;

  /// Sorting layers by name, lowest first; unknown names sort as "Default" (order 0).
  void SetSortingLayers(std::vector<std::string> names);
  int SortingLayerOrder(const std::string& name) const;

  /// Writes the last drawn frame as a PNG; false with `error` when there is none or it cannot be
  /// written.
  bool Screenshot(const std::filesystem::path& file, std::string& error) const;

  /// What the last frame drew: renderers the camera saw, and calls to the backend for them;
  /// of those renderers, the ones shown from the kept still start without drawing them again;
  /// whether the still start was drawn (and kept) this frame.
  struct FrameCounts {
    int renderers = 0;
    int drawCalls = 0;
    int fromStillStart = 0;
    bool stillStartDrawn = false;
  };
  FrameCounts lastFrame() const;

  /// The still start is drawn again next frame: for a change of a still renderer that its
  /// transform and look key do not show (a line's points, a text).
  void RedrawStill();

  /// Without a backend: nothing (particles move in their own Update). With one: clears to the
  /// main camera's background (dark grey without a camera), draws the renderers the camera sees
  /// in order, clipped by the masks, then the overlays, then the renderers over the interface.
  void Draw() override;

 private:
  struct State;
  /// The renderers the camera sees whose `overInterface` is `overInterface`.
  void DrawWorld(const Camera& camera, bool overInterface);

  Runtime& _runtime;
  RenderBackend* _backend;
  std::vector<OverlayPass*> _overlays;
  std::vector<std::string> _sortingLayers{"Default"};
  std::unique_ptr<State> _state;
};

}  // namespace engine
