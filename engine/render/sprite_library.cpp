/*
 * Hands out shared sprites from a map that belongs to the current engine context, so engines do
 * not share entries. A sprite is built on the first request for its key, its pixels later still.
 */
#include "engine/render/sprite_library.h"

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine_context.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

constexpr int kSide = 64;

/// An engine's baked sprites, by name.
struct Sprites {
  std::unordered_map<std::string, std::shared_ptr<Sprite>> byName;
};

std::unordered_map<std::string, std::shared_ptr<Sprite>>& Cache() {
  return EngineContext::Current().Get<Sprites>().byName;
}

// Opaque to half the radius, then a smooth fall to clear at the rim.
Bitmap BakeSoftDisc(int side) {
  Bitmap bitmap = Bitmap::Create(side, side, Pixel{255, 255, 255, 0});
  // One pixel short of half the side: for 64 the radius is 31, and the outermost pixel centres, at
  // least 31.5 away, come out clear.
  const float radius = side * 0.5f - 1.0f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float dx = x + 0.5f - side * 0.5f, dy = y + 0.5f - side * 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy) / radius;
      // At r = 0.75, t is 0.5 and the smoothed alpha is 0.5, stored as 128.
      const float t = std::clamp((1.0f - r) / 0.5f, 0.0f, 1.0f);
      const float a = t * t * (3 - 2 * t);
      bitmap.Set(x, y, Pixel{255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
    }
  }
  return bitmap;
}

}  // namespace

std::shared_ptr<Sprite> SpriteLibrary::Get(const std::string& key, PixelSize size,
                                           std::function<Bitmap()> bake, float pixelsPerUnit) {
  auto& cache = Cache();
  // A known key wins: the size, bake and pixelsPerUnit of later calls are ignored.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto sprite = Sprite::Create(size, std::move(bake), pixelsPerUnit, {0.5f, 0.5f}, key);
  cache[key] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> SpriteLibrary::SoftDisc() {
  return Get(
      "engine.soft_disc", {kSide, kSide}, [] { return BakeSoftDisc(kSide); }, kSide);
}

void SpriteLibrary::Clear() { Cache().clear(); }

}  // namespace engine
