/*
 * Gathers interface triangles into one batch and hands it to the render backend when the texture
 * changes or the builder is destroyed. A graphic's texture must be set before its vertices are
 * added, because a flush empties the lists and makes earlier vertex indices meaningless.
 */
#include "engine/ui/detail/ui_mesh.h"

#include "engine/scene/transform.h"

namespace engine::detail {

// The images of the origin and the two unit points define the flat map; z is dropped.
Affine2 Affine2::Of(const Transform& transform) {
  const Vector2 o = transform.TransformPoint({0, 0, 0}).xy();
  return {o, transform.TransformPoint({1, 0, 0}).xy() - o,
          transform.TransformPoint({0, 1, 0}).xy() - o};
}

UIMeshBuilder::UIMeshBuilder(RenderBackend& backend, float targetHeight)
    : _backend(backend), _targetHeight(targetHeight) {}

UIMeshBuilder::~UIMeshBuilder() { Flush(); }

void UIMeshBuilder::BeginGraphic(const Affine2& toScreen) {
  _toScreen = toScreen;
  _offset = {};
}

void UIMeshBuilder::SetTexture(TextureId texture) {
  if (texture == _texture) return;
  Flush();
  _texture = texture;
}

int UIMeshBuilder::Vertex(Vector2 local, Vector2 uv, Color color) {
  const Vector2 screen = _toScreen.Apply(local) + _offset;
  // Flips y: on a target 100 high, 30 becomes 70.
  _vertices.push_back({{screen.x, _targetHeight - screen.y}, uv, color});
  return static_cast<int>(_vertices.size()) - 1;
}

void UIMeshBuilder::Triangle(int a, int b, int c) {
  _indices.push_back(a);
  _indices.push_back(b);
  _indices.push_back(c);
}

void UIMeshBuilder::Quad(Vector2 min, Vector2 max, Vector2 uvLowerLeft, Vector2 uvUpperRight,
                         Color color) {
  // Empty or inverted quads add nothing.
  if (max.x <= min.x || max.y <= min.y) return;
  const int a = Vertex(min, uvLowerLeft, color);
  const int b = Vertex({min.x, max.y}, {uvLowerLeft.x, uvUpperRight.y}, color);
  const int c = Vertex(max, uvUpperRight, color);
  const int d = Vertex({max.x, min.y}, {uvUpperRight.x, uvLowerLeft.y}, color);
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void UIMeshBuilder::Flush() {
  // Vertices that no triangle uses are discarded without a draw call.
  if (!_indices.empty()) {
    _backend.DrawTriangles(_texture, _vertices, _indices);
    ++_drawCalls;
  }
  _vertices.clear();
  _indices.clear();
}

}  // namespace engine::detail
