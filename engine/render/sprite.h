#pragma once

#include "engine/core/math.h"
#include "engine/render/render_backend.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct Bitmap;

/// A picture held in memory and, once something draws it, as a texture of the active backend.
/// Sprites share images; an image outlives its textures (backends can come and go). Main
/// thread only.
class SpriteImage {
 public:
  explicit SpriteImage(std::shared_ptr<const Bitmap> bitmap, std::string name = {});
  /// A picture of `size` that `bake` draws the first time its pixels are wanted: by bitmap(),
  /// or by a backend that draws pixels. Runs that draw nothing never pay for it, and the size
  /// is known all along. `bake` must make a bitmap of `size`; one of another size is logged as
  /// an error naming the image.
  SpriteImage(PixelSize size, std::function<Bitmap()> bake, std::string name = {});
  ~SpriteImage();
  SpriteImage(const SpriteImage&) = delete;
  SpriteImage& operator=(const SpriteImage&) = delete;

  /// The pixels, drawn now if they were not yet.
  const Bitmap& bitmap() const;
  /// The pixels have been drawn.
  bool baked() const { return _bitmap != nullptr; }
  const std::string& name() const { return _name; }
  int width() const { return _size.width; }
  int height() const { return _size.height; }
  /// The texture of `backend`, made on first use.
  TextureId TextureFor(RenderBackend& backend);

 private:
  void ReleaseTexture();

  PixelSize _size;
  mutable std::function<Bitmap()> _bake;
  mutable std::shared_ptr<const Bitmap> _bitmap;
  std::string _name;
  RenderBackend* _backend = nullptr;
  std::weak_ptr<void> _backendLife;  ///< expires with `_backend`
  TextureId _texture;
};

/// A rectangle of an image, with its pixels-per-unit and pivot: the game sizes parts from these,
/// headless too. Sprites are shared (std::shared_ptr<Sprite>) and immutable.
class Sprite {
 public:
  /// The whole bitmap as one sprite.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<const Bitmap> bitmap,
                                        float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f},
                                        std::string name = {});
  /// The whole of a picture of `size` that `bake` draws when its pixels are first wanted (see
  /// SpriteImage).
  static std::shared_ptr<Sprite> Create(PixelSize size, std::function<Bitmap()> bake,
                                        float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f},
                                        std::string name = {});
  /// A rectangle (pixels, origin top-left) of a shared image.
  Sprite(std::shared_ptr<SpriteImage> image, PixelRect rect, float pixelsPerUnit, Vector2 pivot);

  SpriteImage& image() const { return *_image; }
  const std::string& name() const { return _image->name(); }
  /// The rectangle in the image, pixels.
  const PixelRect& rect() const { return _rect; }
  float pixelsPerUnit() const { return _pixelsPerUnit; }
  /// 0..1 across the rectangle, (0, 0) bottom-left.
  Vector2 pivot() const { return _pivot; }
  /// Size in world units (rect / pixelsPerUnit).
  Vector2 size() const;
  /// Texture coordinates of the rectangle's corners (top-left and bottom-right, 0..1).
  Vector2 uvMin() const;
  Vector2 uvMax() const;

 private:
  std::shared_ptr<SpriteImage> _image;
  PixelRect _rect;
  float _pixelsPerUnit;
  Vector2 _pivot;
};

}  // namespace engine
