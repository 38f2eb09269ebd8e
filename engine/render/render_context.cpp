/*
 * Turns world-space sprites into target-pixel triangles and gathers them into batches for the
 * backend. AddSprite places a quad and passes it to AddTriangles, which appends to the batch while
 * the texture stays the same. A change of texture or clip flushes first, because a batch is drawn
 * with one of each. The destructor sends whatever remains, so the backend must outlive the
 * context.
 */
#include "engine/render/render_context.h"

#include "engine/render/sprite.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

bool SameRect(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

}  // namespace

WorldFrame WorldFrame::Of(const Transform& transform) {
  const Vector3 position = transform.position();
  const Quaternion rotation = transform.rotation();
  const Vector3 scale = transform.lossyScale();
  // Scale applies before rotation: scale (2, 1) turned 90 degrees gives axes (0, 2) and (-1, 0).
  const Vector3 x = rotation * Vector3{scale.x, 0, 0};
  const Vector3 y = rotation * Vector3{0, scale.y, 0};
  return {position.xy(), x.xy(), y.xy()};
}

void SpriteCorners(const Sprite& sprite, const WorldFrame& frame, Vector2 (&corners)[4]) {
  const Vector2 size = sprite.size();
  const Vector2 pivot = sprite.pivot();
  // The pivot is a fraction of the size: width 2 with pivot x 0.5 spans -1 to 1.
  const float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
  const float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
  corners[0] = frame.Apply({left, top});
  corners[1] = frame.Apply({right, top});
  corners[2] = frame.Apply({right, bottom});
  corners[3] = frame.Apply({left, bottom});
}

RenderContext::RenderContext(RenderBackend& backend, WorldFrame view, float pixelsPerUnit)
    : _backend(backend), _view(view), _pixelsPerUnit(pixelsPerUnit) {
  // Room for 1024 quads, at 4 vertices and 6 indices each, before the vectors must grow.
  _vertices.reserve(4096);
  _indices.reserve(6144);
}

RenderContext::~RenderContext() {
  Flush();
  // The backend's clip outlasts this context, so it is lifted for whoever draws next.
  if (_clip) _backend.SetClip(nullptr);
}

void RenderContext::AddTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                                 std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  if (!(texture == _texture)) {
    Flush();
    _texture = texture;
  }
  // Indices arrive counted from 0 and are shifted past the vertices already batched: a second
  // quad's 0, 1, 2 become 4, 5, 6.
  const int base = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
  for (int i : indices) _indices.push_back(base + i);
}

void RenderContext::AddSprite(const Sprite& sprite, const WorldFrame& frame, Color tint) {
  if (sprite.rect().width <= 0 || sprite.rect().height <= 0 || tint.a <= 0) return;
  const TextureId texture = sprite.image().TextureFor(_backend);
  if (!texture) return;
  Vector2 corners[4];
  SpriteCorners(sprite, frame, corners);
  const Vector2 uv0 = sprite.uvMin(), uv1 = sprite.uvMax();
  const RenderVertex quad[4] = {{ToTarget(corners[0]), {uv0.x, uv0.y}, tint},
                                {ToTarget(corners[1]), {uv1.x, uv0.y}, tint},
                                {ToTarget(corners[2]), {uv1.x, uv1.y}, tint},
                                {ToTarget(corners[3]), {uv0.x, uv1.y}, tint}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(texture, quad, kQuad);
}

void RenderContext::SetClip(const std::optional<PixelRect>& rect) {
  if (SameRect(rect, _clip)) return;
  // Must precede the change, or triangles already batched would be cut by the new rectangle.
  Flush();
  _clip = rect;
  _backend.SetClip(_clip ? &*_clip : nullptr);
}

void RenderContext::Flush() {
  // Empty batches cost no draw call, so the first texture or clip change is free.
  if (_indices.empty()) return;
  _backend.DrawTriangles(_texture, _vertices, _indices);
  ++_drawCalls;
  _vertices.clear();
  _indices.clear();
}

}  // namespace engine
