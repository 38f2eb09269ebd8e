#pragma once

#include "engine/core/math.h"
#include "engine/render/render_backend.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

class Sprite;
class Transform;

/// A 2D frame in the world: where a local point (x, y) lands is origin + axisX * x + axisY * y.
struct WorldFrame {
  Vector2 origin;
  Vector2 axisX{1, 0};
  Vector2 axisY{0, 1};

  /// The transform's world position, z rotation and lossy scale.
  static WorldFrame Of(const Transform& transform);
  Vector2 Apply(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
};

/// The four corners of `sprite` placed by `frame`, pivot at the frame's origin: top-left,
/// top-right, bottom-right, bottom-left (of the unflipped picture).
void SpriteCorners(const Sprite& sprite, const WorldFrame& frame, Vector2 (&corners)[4]);

/// What renderers draw into while the render system draws a frame: world points become target
/// pixels through the camera, and consecutive triangles of one texture and one clip rectangle go
/// to the backend in one DrawTriangles call.
class RenderContext {
 public:
  /// `view` maps world units to target pixels (origin top-left, y down).
  RenderContext(RenderBackend& backend, WorldFrame view, float pixelsPerUnit);
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;
  ~RenderContext();

  RenderBackend& backend() const { return _backend; }
  Vector2 ToTarget(Vector2 world) const { return _view.Apply(world); }
  /// Target pixels per world unit.
  float pixelsPerUnit() const { return _pixelsPerUnit; }

  /// Triangles in target pixels; `indices` index `vertices`.
  void AddTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                    std::span<const int> indices);
  /// A sprite quad placed by `frame` (world units), tinted.
  void AddSprite(const Sprite& sprite, const WorldFrame& frame, Color tint);
  /// Clips what follows to `rect` (target pixels); nullopt: no clip.
  void SetClip(const std::optional<PixelRect>& rect);
  /// Sends what is batched to the backend.
  void Flush();

  /// Calls made to the backend's DrawTriangles so far.
  int drawCalls() const { return _drawCalls; }

 private:
  RenderBackend& _backend;
  WorldFrame _view;
  float _pixelsPerUnit;
  TextureId _texture;
  std::optional<PixelRect> _clip;
  std::vector<RenderVertex> _vertices;
  std::vector<int> _indices;
  int _drawCalls = 0;
};

}  // namespace engine
