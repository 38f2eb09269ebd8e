/*
 * Stands in for a drawing target by counting what it is given. Draw calls add to the current
 * frame's counts, which BeginFrame resets and EndFrame publishes as the last frame and adds to the
 * totals. Textures exist only as a set of live ids.
 */
#include "engine/render/headless_render_backend.h"

#include "engine/render/bitmap.h"

namespace engine {

HeadlessRenderBackend::HeadlessRenderBackend(int width, int height)
    : _width(width > 0 ? width : 1), _height(height > 0 ? height : 1) {}

HeadlessRenderBackend::~HeadlessRenderBackend() { Shutdown(); }

// Frame counts and the next id are kept, so ids handed out later do not repeat earlier ones.
void HeadlessRenderBackend::Shutdown() {
  _textures.clear();
  _hasKept = false;
}

TextureId HeadlessRenderBackend::CreateTexture(const Bitmap& bitmap) {
  return CreatePictureTexture({bitmap.width, bitmap.height},
                              [&]() -> const Bitmap& { return bitmap; });
}

TextureId HeadlessRenderBackend::CreatePictureTexture(PixelSize size,
                                                      const std::function<const Bitmap&()>&) {
  // An empty size uses up no id and is not counted as live.
  if (size.Empty()) return {};
  const std::uint32_t id = _nextTexture++;
  _textures.insert(id);
  return TextureId{id};
}

void HeadlessRenderBackend::DestroyTexture(TextureId texture) { _textures.erase(texture.value); }

void HeadlessRenderBackend::BeginFrame(Color clear) {
  _current = {};
  _clear = clear;
}

void HeadlessRenderBackend::DrawTriangles(TextureId, std::span<const RenderVertex> vertices,
                                          std::span<const int> indices) {
  ++_current.drawCalls;
  // Three indices make a triangle and a remainder is dropped: 7 indices count as 2.
  _current.triangles += static_cast<int>(indices.size() / 3);
  _current.vertices += static_cast<int>(vertices.size());
}

void HeadlessRenderBackend::SetClip(const PixelRect*) {}

void HeadlessRenderBackend::EndFrame() {
  ++_frames;
  _last = _current;
  _total.drawCalls += _current.drawCalls;
  _total.triangles += _current.triangles;
  _total.vertices += _current.vertices;
}

bool HeadlessRenderBackend::ReadPixels(Bitmap&) { return false; }

}  // namespace engine
