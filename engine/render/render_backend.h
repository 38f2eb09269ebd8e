#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace engine {

struct Bitmap;

/// A texture made by a backend; 0 is none (plain colour).
struct TextureId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const TextureId&) const = default;
};

/// One corner of a triangle: target pixels (origin top-left, y down), texture coordinates 0..1,
/// and a tint multiplied with the texture (straight alpha).
struct RenderVertex {
  Vector2 position;
  Vector2 uv;
  Color color = Color::White();
};

/// A rectangle of target pixels (origin top-left).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

/// The size of a picture, pixels.
struct PixelSize {
  int width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelSize&) const = default;
};

/// Where drawing goes: a window, an offscreen picture, or nowhere. Every call is made on the main
/// thread between BeginFrame and EndFrame, except textures, which can be made and destroyed at any
/// time after the backend is made. Textures are filtered linearly (rotated and scaled sprites
/// would look jagged with nearest-pixel filtering) and blended with straight alpha.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  /// The drawing target in pixels: the game's screen, as the backend was made for it.
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual TextureId CreateTexture(const Bitmap& bitmap) = 0;
  /// A texture for a picture of `size` whose bitmap `pixels` makes on demand: a backend that
  /// draws pixels asks for it (this default), one that draws nowhere need not, so pictures drawn
  /// by code are never drawn for it.
  virtual TextureId CreatePictureTexture(PixelSize size,
                                         const std::function<const Bitmap&()>& pixels) {
    (void)size;
    return CreateTexture(pixels());
  }
  virtual void DestroyTexture(TextureId texture) = 0;

  virtual void BeginFrame(Color clear) = 0;
  /// Indexed triangles, textured (or plain when `texture` is 0), tinted per vertex.
  virtual void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                             std::span<const int> indices) = 0;
  /// Limits drawing to `rect` until the next call; nullptr removes the limit.
  virtual void SetClip(const PixelRect* rect) = 0;
  /// Finishes the frame (and shows it in a window).
  virtual void EndFrame() = 0;
  /// The last finished frame; false when this backend keeps no pixels.
  virtual bool ReadPixels(Bitmap& out) = 0;

  /// A backend may keep the start of a frame (everything drawn from BeginFrame up to a point) as
  /// a picture of its own, so that later frames start from that picture instead of drawing its
  /// contents again. False (the default): the calls below do nothing.
  virtual bool KeepsFrameStart() const { return false; }
  /// True while a kept start is there to draw: one was kept and nothing (a new output size) has
  /// thrown it away since.
  virtual bool HasKeptStart() const { return false; }
  /// Called just after BeginFrame: what is drawn from now on goes into the kept start, replacing
  /// it, until EndKeepingStart, which puts it on the frame; drawing then goes on over it.
  virtual void BeginKeepingStart() {}
  virtual void EndKeepingStart() {}
  /// Called just after BeginFrame instead of drawing the start: the frame becomes the kept start,
  /// pixel for pixel.
  virtual void DrawKeptStart() {}

  /// Expires when the backend is destroyed, taking its textures with it: holders of texture ids
  /// (SpriteImage) tell a live backend from a new one made at the same address.
  std::weak_ptr<void> LifeToken() const { return _life; }

 private:
  std::shared_ptr<void> _life = std::make_shared<char>(0);
};

}  // namespace engine
