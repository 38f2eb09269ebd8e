/*
 * Supplies the interface with shared sprites that are drawn in code. Each sprite function picks a
 * key, a size and a drawing function and passes them to `Cached`, which makes the sprite on the
 * first request and returns the same one afterwards. Some pictures come from the art functions,
 * while the glow, fades, stages and sky are painted pixel by pixel here. Whatever changes a
 * picture has to be part of its key, or two different pictures would share one sprite.
 */
#include "game/scenes/scene_look.h"

#include "engine/render/bitmap.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "game/art/pointing_hand.h"
#include "game/art/prop_art.h"
#include "game/art/shape_art.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace game::scene {

namespace {

constexpr float kUiPixelsPerUnit = 100;
constexpr int kIconPixels = 128;

// Clamps before rounding, so a value outside 0..1 saturates instead of wrapping round in the byte:
// 0.5 gives 128 and 1.2 gives 255.
std::uint8_t Channel(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

void UseGameFonts() {
  // Quicksand's own regular is hairline-thin at label sizes: its medium stands in for it.
  engine::Font::SetDisplayFace(
      {"Quicksand-Medium.ttf", "Quicksand-Bold.ttf", {"/usr/share/fonts/truetype/quicksand"}});
}

// On a hit only `key` counts: the other arguments are ignored and the first caller's sprite comes
// back. The map holds a reference to each sprite, so none is freed while the program runs. `bake`
// may run long after this call, so its lambda must capture by value and not refer to a caller's
// locals.
std::shared_ptr<engine::Sprite> Cached(const std::string& key, float pixelsPerUnit,
                                       engine::PixelSize size, std::function<engine::Bitmap()> bake,
                                       engine::Vector2 pivot) {
  static std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> cache;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto sprite = engine::Sprite::Create(size, std::move(bake), pixelsPerUnit, pivot, key);
  cache.emplace(key, sprite);
  return sprite;
}

engine::Bitmap RoundedBar(int width, int height, float radius) {
  engine::Bitmap bitmap = engine::Bitmap::Create(width, height, engine::Pixel{255, 255, 255, 0});
  const float halfW = width * 0.5f, halfH = height * 0.5f;
  // A radius above half the shorter side would make the corner circles overlap, so it is cut to
  // that half, which gives fully round ends.
  radius = std::clamp(radius, 0.0f, std::min(halfW, halfH));
  const bool tall = height >= width;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Distance outside the rounded rectangle, pixels (negative inside).
      const float px = std::fabs(x + 0.5f - halfW) - (halfW - radius);
      const float py = std::fabs(y + 0.5f - halfH) - (halfH - radius);
      const float ox = std::max(px, 0.0f), oy = std::max(py, 0.0f);
      // Take a 30 x 300 bar with radius 15. At x 0, y 150 the distance is 14.5 - 15 = -0.5, so the
      // alpha is 1. At x 0, y 0 it is about 20.5 - 15 = 5.5, so the pixel stays clear. Distances
      // between -0.5 and 0.5 give the soft edge.
      const float outside =
          std::sqrt(ox * ox + oy * oy) + std::min(std::max(px, py), 0.0f) - radius;
      const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
      if (alpha <= 0) continue;
      // The shading runs across the short side, and a square counts as tall. The shade is 1 at 0.4
      // of the way, about 0.89 at the near edge and about 0.79 at the far one.
      const float across = tall ? (x + 0.5f) / width : (y + 0.5f) / height;  // 0..1
      // Lighter a little left of (above) the middle, darker at the edges.
      const float shade = 0.84f + 0.16f * std::cos((across - 0.4f) * 3.14159265f);
      const std::uint8_t v = Channel(shade);
      bitmap.Set(x, y, engine::Pixel{v, v, v, Channel(alpha)});
    }
  }
  return bitmap;
}

std::shared_ptr<engine::Sprite> PanelSprite(int radius) {
  // Two corners plus 24 pixels of straight edge between them, which is the part that slicing can
  // stretch. A radius of 56 gives a side of 136.
  const int side = radius * 2 + 24;
  return Cached("scene.panel." + std::to_string(radius), kUiPixelsPerUnit, {side, side},
                [=] { return art::Panel(side, side, static_cast<float>(radius), 3); });
}

std::shared_ptr<engine::Sprite> ButtonSprite(int radius) {
  const int side = radius * 2 + 24;
  return Cached("scene.button." + std::to_string(radius), kUiPixelsPerUnit, {side, side},
                [=] { return art::Button(side, side, static_cast<float>(radius)); });
}

std::shared_ptr<engine::Sprite> IconSprite(art::IconKind kind) {
  return Cached(std::string("scene.icon.") + art::IconKindName(kind), kUiPixelsPerUnit,
                {kIconPixels, kIconPixels}, [=] { return art::Icon(kind, kIconPixels); });
}

std::shared_ptr<engine::Sprite> CoinSprite() {
  return Cached("scene.coin", kUiPixelsPerUnit, {kIconPixels, kIconPixels},
                [] { return art::Coin(kIconPixels); });
}

std::shared_ptr<engine::Sprite> HeartSprite() {
  return Cached("scene.heart", kUiPixelsPerUnit, {kIconPixels, kIconPixels},
                [] { return art::Heart(kIconPixels); });
}

std::shared_ptr<engine::Sprite> DiscSprite() {
  return Cached("scene.disc", kUiPixelsPerUnit, {kIconPixels, kIconPixels},
                [] { return art::Disc(kIconPixels); });
}

std::shared_ptr<engine::Sprite> HandSprite() {
  constexpr int kWidth = 256;
  // The declared size and the drawn bitmap must agree, so both come from the same `kWidth`.
  return Cached("scene.hand", kUiPixelsPerUnit, art::PointingHandSize(kWidth),
                [] { return art::PointingHand(kWidth); });
}

std::shared_ptr<engine::Sprite> GlowSprite() {
  constexpr int kSide = 128;
  return Cached("scene.glow", kUiPixelsPerUnit, {kSide, kSide}, [] {
    engine::Bitmap bitmap = engine::Bitmap::Create(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
        // `t` is 1 at the centre and 0 from the inscribed circle outwards, so the corners stay
        // clear. Halfway out, 0.5 * 1.5 * 0.8 gives an alpha of 0.6; the peak stays just under
        // 0.8.
        const float t = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        bitmap.Set(x, y, engine::Pixel{255, 255, 255, Channel(t * (2 - t) * 0.8f)});
      }
    }
    return bitmap;
  });
}

std::shared_ptr<engine::Sprite> FadeSprite() {
  constexpr int kWidth = 4, kHeight = 128;
  return Cached("scene.fade", kUiPixelsPerUnit, {kWidth, kHeight}, [] {
    engine::Bitmap bitmap = engine::Bitmap::Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      // Dividing by the height less one makes the last row exactly 0. The square root below keeps
      // the strip opaque for longer: halfway down the alpha is still about 0.71.
      const float t = 1 - static_cast<float>(y) / (kHeight - 1);  // rows top first
      for (int x = 0; x < kWidth; ++x) {
        bitmap.Set(x, y, engine::Pixel{255, 255, 255, Channel(std::sqrt(t))});
      }
    }
    return bitmap;
  });
}

std::shared_ptr<engine::Sprite> RingSprite(float innerRatio) {
  constexpr int kSide = 256;
  // The key holds the ratio in whole hundredths, so 0.851 and 0.854 share one ring, drawn with
  // whichever ratio was asked for first.
  return Cached("scene.ring." + std::to_string(std::lround(innerRatio * 100)), kUiPixelsPerUnit,
                {kSide, kSide},
                [=] { return art::Ring(kSide, innerRatio, art::SpriteShape::Circle); });
}

std::shared_ptr<engine::Sprite> StageSprite(const std::string& name, engine::Color color,
                                            float fill) {
  constexpr int kSide = 192;
  // Neither colour nor fill is in the key, so each combination needs a `name` of its own.
  return Cached("scene.stage." + name, kUiPixelsPerUnit, {kSide, kSide}, [=] {
    engine::Bitmap bitmap = engine::Bitmap::Create(kSide, kSide);
    // A fill of 0.8 gives an outer disc of 154 pixels and an inner one of 129, which leaves a
    // white rim of about 12. The clamp keeps the discs inside the bitmap and at least 8 pixels
    // wide.
    const int outer = std::clamp(static_cast<int>(std::lround(kSide * fill)), 8, kSide);
    const int inner = outer * 84 / 100;
    engine::CompositeOver(bitmap, art::Disc(outer), (kSide - outer) / 2, (kSide - outer) / 2);
    engine::CompositeOver(bitmap, engine::Tinted(art::Disc(inner), color), (kSide - inner) / 2,
                          (kSide - inner) / 2);
    return bitmap;
  });
}

std::shared_ptr<engine::Sprite> PathSprite() {
  constexpr int kWidth = 30, kHeight = 300;
  return Cached("scene.path", kUiPixelsPerUnit, {kWidth, kHeight},
                [] { return RoundedBar(kWidth, kHeight, kWidth / 2); });
}

std::shared_ptr<engine::Sprite> SkySprite() {
  constexpr int kWidth = 4, kHeight = 256;
  // With as many pixels per unit as rows, the sprite is exactly one unit high, so the transform's
  // vertical scale is the height of the sky in units.
  return Cached("scene.sky", kHeight, {kWidth, kHeight}, [] {
    engine::Bitmap bitmap = engine::Bitmap::Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      const float t = static_cast<float>(y) / (kHeight - 1);
      const engine::Color c = engine::Color::Lerp(palette::kSkyTop, palette::kSkyBottom, t);
      for (int x = 0; x < kWidth; ++x) bitmap.Set(x, y, engine::Pixel::FromColor(c));
    }
    return bitmap;
  });
}

}  // namespace game::scene
