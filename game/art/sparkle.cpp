#include "game/art/sparkle.h"

#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game::art {
namespace {

constexpr int kSpritePixels = 64;
/// Samples a side per pixel: the thin points need more than one sample to look smooth.
constexpr int kSamples = 4;
/// The points' reach from the centre, and how fast the arms narrow (lower: thinner arms).
constexpr float kReach = 0.48f;
constexpr float kArmPower = 0.45f;
/// The glow's radius and its strength at the centre.
constexpr float kGlowRadius = 0.2f;
constexpr float kGlowAlpha = 0.75f;

// 1 inside the star of four points on the axes, 0 outside; `x`, `y` from -0.5 to 0.5.
float StarCover(float x, float y) {
  const float d = std::pow(std::pow(std::fabs(x), kArmPower) + std::pow(std::fabs(y), kArmPower),
                           1 / kArmPower);
  return d < kReach ? 1.0f : 0.0f;
}

}  // namespace

engine::Bitmap Sparkle(int size) {
  engine::Bitmap bitmap = engine::Bitmap::Create(size, size);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float star = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x = (px + (sx + 0.5f) / kSamples) / size - 0.5f;
          const float y = (py + (sy + 0.5f) / kSamples) / size - 0.5f;
          star += StarCover(x, y);
        }
      }
      star /= kSamples * kSamples;
      const float x = (px + 0.5f) / size - 0.5f, y = (py + 0.5f) / size - 0.5f;
      const float r = std::sqrt(x * x + y * y) / kGlowRadius;
      const float glow = kGlowAlpha * std::exp(-r * r);
      const float alpha = std::clamp(star + glow * (1 - star), 0.0f, 1.0f);
      bitmap.Set(px, py, {255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255))});
    }
  }
  return bitmap;
}

std::shared_ptr<engine::Sprite> SparkleSprite() {
  return engine::SpriteLibrary::Get(
      "game.sparkle", {kSpritePixels, kSpritePixels}, [] { return Sparkle(kSpritePixels); },
      kSpritePixels);
}

}  // namespace game::art
