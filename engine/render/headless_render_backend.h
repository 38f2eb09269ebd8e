#pragma once

#include "engine/render/render_backend.h"

#include <cstdint>
#include <unordered_set>

namespace engine {

/// A backend that draws nothing and keeps no pixels (ReadPixels is false): it counts frames,
/// draw calls, triangles and live textures, for tests and for running the whole game's drawing
/// side without paying for pixels. Ready once made; Shutdown forgets its textures.
class HeadlessRenderBackend final : public RenderBackend {
 public:
  /// Counts of one frame.
  struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int vertices = 0;
  };

  /// A target of `width` x `height` pixels, the game's screen; a side that is not positive
  /// counts as 1.
  HeadlessRenderBackend(int width, int height);
  ~HeadlessRenderBackend() override;

  int width() const override { return _width; }
  int height() const override { return _height; }
  TextureId CreateTexture(const Bitmap& bitmap) override;
  /// Never asks for the pixels.
  TextureId CreatePictureTexture(PixelSize size,
                                 const std::function<const Bitmap&()>& pixels) override;
  void DestroyTexture(TextureId texture) override;
  void BeginFrame(Color clear) override;
  void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                     std::span<const int> indices) override;
  void SetClip(const PixelRect* rect) override;
  void EndFrame() override;
  bool ReadPixels(Bitmap& out) override;
  /// Keeps frame starts as a real backend does (counting what goes into them), so that the
  /// drawing side costs what it costs with pixels.
  bool KeepsFrameStart() const override { return true; }
  bool HasKeptStart() const override { return _hasKept; }
  void BeginKeepingStart() override { _hasKept = false; }
  void EndKeepingStart() override { _hasKept = true; }
  void DrawKeptStart() override {}
  void Shutdown();

  /// Frames finished (EndFrame calls).
  std::uint64_t frames() const { return _frames; }
  /// The last finished frame.
  const FrameStats& lastFrame() const { return _last; }
  /// Every frame so far, added up.
  const FrameStats& total() const { return _total; }
  int liveTextures() const { return static_cast<int>(_textures.size()); }
  /// The colour the last frame was cleared to.
  Color lastClear() const { return _clear; }

 private:
  int _width, _height;
  std::uint32_t _nextTexture = 1;
  std::unordered_set<std::uint32_t> _textures;
  std::uint64_t _frames = 0;
  FrameStats _current, _last, _total;
  Color _clear;
  bool _hasKept = false;
};

}  // namespace engine
