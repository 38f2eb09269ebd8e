/*
 * Holds pictures whose pixels may be drawn late, and the sprites that show parts of them. An
 * image's size is fixed at construction, so a sprite's world size and texture coordinates can be
 * worked out before any pixel exists. Drawing asks the image for a texture, which is cached for
 * one backend at a time and made again when that backend is replaced or gone.
 */
#include "engine/render/sprite.h"

#include "engine/core/log.h"
#include "engine/render/bitmap.h"

#include <utility>

namespace engine {

SpriteImage::SpriteImage(std::shared_ptr<const Bitmap> bitmap, std::string name)
    : _bitmap(bitmap ? std::move(bitmap) : std::make_shared<const Bitmap>()),
      _name(std::move(name)) {
  // Read from the member, since the parameter has been moved from; a null bitmap has become an
  // empty one.
  _size = {_bitmap->width, _bitmap->height};
}

SpriteImage::SpriteImage(PixelSize size, std::function<Bitmap()> bake, std::string name)
    : _size(size), _bake(std::move(bake)), _name(std::move(name)) {}

SpriteImage::~SpriteImage() { ReleaseTexture(); }

const Bitmap& SpriteImage::bitmap() const {
  if (_bitmap) return *_bitmap;
  _bitmap = std::make_shared<const Bitmap>(_bake ? _bake() : Bitmap{});
  // Frees whatever the function captured; later calls return early with `_bitmap`.
  _bake = nullptr;
  // A mismatch is only logged: `_size` keeps the promised value, and texture coordinates still
  // follow it.
  if (PixelSize{_bitmap->width, _bitmap->height} != _size && !(_bitmap->Empty() && _size.Empty())) {
    Log::Error("sprite " + _name + ": drawn " + std::to_string(_bitmap->width) + " x " +
               std::to_string(_bitmap->height) + " pixels, sized " + std::to_string(_size.width) +
               " x " + std::to_string(_size.height));
  }
  return *_bitmap;
}

TextureId SpriteImage::TextureFor(RenderBackend& backend) {
  // Comparing addresses is not enough: a new backend may be allocated where a dead one stood, and
  // the expired token tells them apart.
  if (_texture && _backend == &backend && !_backendLife.expired()) return _texture;
  ReleaseTexture();
  if (_size.Empty()) return {};
  // The callback holds a bare `this`, so it must not run after the image is destroyed.
  _texture = backend.CreatePictureTexture(_size, [this]() -> const Bitmap& { return bitmap(); });
  _backend = &backend;
  _backendLife = backend.LifeToken();
  return _texture;
}

void SpriteImage::ReleaseTexture() {
  // A backend that is gone took its textures with it.
  if (_texture && !_backendLife.expired()) _backend->DestroyTexture(_texture);
  _texture = {};
  _backend = nullptr;
  _backendLife.reset();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Bitmap> bitmap, float pixelsPerUnit,
                                       Vector2 pivot, std::string name) {
  auto image = std::make_shared<SpriteImage>(std::move(bitmap), std::move(name));
  const PixelRect rect{0, 0, image->width(), image->height()};
  return std::make_shared<Sprite>(std::move(image), rect, pixelsPerUnit, pivot);
}

std::shared_ptr<Sprite> Sprite::Create(PixelSize size, std::function<Bitmap()> bake,
                                       float pixelsPerUnit, Vector2 pivot, std::string name) {
  auto image = std::make_shared<SpriteImage>(size, std::move(bake), std::move(name));
  return std::make_shared<Sprite>(std::move(image), PixelRect{0, 0, size.width, size.height},
                                  pixelsPerUnit, pivot);
}

// A pixels-per-unit that is zero, negative or NaN becomes 100, so size() never divides by zero.
Sprite::Sprite(std::shared_ptr<SpriteImage> image, PixelRect rect, float pixelsPerUnit,
               Vector2 pivot)
    : _image(image ? std::move(image)
                   : std::make_shared<SpriteImage>(std::make_shared<const Bitmap>())),
      _rect(rect),
      _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      _pivot(pivot) {}

Vector2 Sprite::size() const {
  return {static_cast<float>(_rect.width) / _pixelsPerUnit,
          static_cast<float>(_rect.height) / _pixelsPerUnit};
}

// For x 16 and width 32 in an image 64 wide, u runs from 0.25 here to 0.75 in uvMax().
Vector2 Sprite::uvMin() const {
  const float w = static_cast<float>(_image->width()), h = static_cast<float>(_image->height());
  if (w <= 0 || h <= 0) return {};
  return {static_cast<float>(_rect.x) / w, static_cast<float>(_rect.y) / h};
}

Vector2 Sprite::uvMax() const {
  const float w = static_cast<float>(_image->width()), h = static_cast<float>(_image->height());
  if (w <= 0 || h <= 0) return {1, 1};
  return {static_cast<float>(_rect.x + _rect.width) / w,
          static_cast<float>(_rect.y + _rect.height) / h};
}

}  // namespace engine
