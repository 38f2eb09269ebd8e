#pragma once

// Internals of the interface's drawing, shared by the graphics and the draw pass. Game code does
// not use this header.

#include "engine/core/math.h"
#include "engine/render/render_backend.h"

#include <vector>

namespace engine {
class Transform;
}

namespace engine::detail {

/// Where a graphic is drawn: the root canvas's scale and pixels-per-unit, and the alpha of the
/// canvas groups above it.
struct GraphicContext {
  float scaleFactor = 1;  ///< screen pixels per canvas unit
  float referencePixelsPerUnit = 100;
  float alpha = 1;
};

/// A 2D affine map: p -> origin + x * axisX + y * axisY.
struct Affine2 {
  Vector2 origin;
  Vector2 axisX{1, 0};
  Vector2 axisY{0, 1};

  Vector2 Apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
  /// The element-to-screen map of `transform` (its x and y plane).
  static Affine2 Of(const Transform& transform);
};

/// Takes the triangles of the graphics in drawing order, in each graphic's own units, and sends
/// them to the backend in target pixels (origin top-left), merging consecutive triangles of one
/// texture into one draw call.
class UIMeshBuilder {
 public:
  UIMeshBuilder(RenderBackend& backend, float targetHeight);
  ~UIMeshBuilder();
  UIMeshBuilder(const UIMeshBuilder&) = delete;
  UIMeshBuilder& operator=(const UIMeshBuilder&) = delete;

  RenderBackend& backend() { return _backend; }
  /// Starts a graphic placed by `toScreen` (own units -> screen pixels, origin bottom-left).
  void BeginGraphic(const Affine2& toScreen);
  const Affine2& toScreen() const { return _toScreen; }
  /// Shifts the next vertices by whole screen pixels (text snapping).
  void SetScreenOffset(Vector2 offset) { _offset = offset; }

  /// Selects the texture of the next vertices; 0 draws plain colour.
  void SetTexture(TextureId texture);
  /// A vertex in the graphic's units; `uv` in texture coordinates (v down). Returns its index
  /// for Triangle.
  int Vertex(Vector2 local, Vector2 uv, Color color);
  void Triangle(int a, int b, int c);
  /// An axis-aligned quad in the graphic's units with the texture coordinates of its lower-left
  /// and upper-right corners.
  void Quad(Vector2 min, Vector2 max, Vector2 uvLowerLeft, Vector2 uvUpperRight, Color color);
  /// Sends what is gathered.
  void Flush();

  int drawCalls() const { return _drawCalls; }

 private:
  RenderBackend& _backend;
  float _targetHeight;
  Affine2 _toScreen;
  Vector2 _offset;
  TextureId _texture;
  std::vector<RenderVertex> _vertices;
  std::vector<int> _indices;
  int _drawCalls = 0;
};

}  // namespace engine::detail
