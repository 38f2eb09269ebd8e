#include "game/art/pointing_hand.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game::art {

namespace {

using engine::Color;
using engine::Vector2;

// The hand is drawn with signed distances (negative inside) in units of the bitmap's width:
// origin at the centre, x right, y up, so the bitmap spans x -0.5..0.5 and y -0.625..0.625.

float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) {
  const Vector2 ab = b - a;
  const float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.0f, 1.0f);
  return (p - (a + ab * t)).Magnitude() - radius;
}

float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
  const float qx = std::fabs(p.x - centre.x) - (half.x - radius);
  const float qy = std::fabs(p.y - centre.y) - (half.y - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The parts, back to front. The index finger rises from the palm as one shape, so no line
// crosses its base; the tip of its rounded end is the fingertip of the header.
constexpr float kFingerRadius = 0.1f;
constexpr Vector2 kFingerBase{-0.1f, -0.02f};
constexpr Vector2 kFingerTop{kPointingHandFingertip.x,
                             kPointingHandFingertip.y* kPointingHandAspect - kFingerRadius};

float Thumb(Vector2 p) { return Capsule(p, {-0.15f, -0.2f}, {-0.3f, -0.05f}, 0.07f); }

float PalmAndFinger(Vector2 p) {
  return std::min(RoundedBox(p, {0.05f, -0.17f}, {0.23f, 0.24f}, 0.14f),
                  Capsule(p, kFingerBase, kFingerTop, kFingerRadius));
}

/// One of the three fingers curled into the palm, from the top one (0) down.
float CurledFinger(Vector2 p, int index) {
  const float y = 0.0f - 0.125f * static_cast<float>(index);
  return Capsule(p, {0.0f, y}, {0.2f, y}, 0.062f);
}

float Cuff(Vector2 p) { return RoundedBox(p, {0.03f, -0.48f}, {0.215f, 0.075f}, 0.05f); }

float Silhouette(Vector2 p) { return std::min({Thumb(p), PalmAndFinger(p), Cuff(p)}); }

constexpr float kStroke = 0.028f;  ///< the dark outline
constexpr float kRim = 0.035f;     ///< the white sticker rim around the outline
constexpr Vector2 kShadowOffset{0.025f, -0.03f};
/// Where the shaded side lies: the light comes from the top left.
constexpr Vector2 kShadeOffset{0.045f, -0.045f};

constexpr Color kSkin = Color::Rgba8(255, 209, 163);
constexpr Color kSkinShade = Color::Rgba8(238, 170, 122);
constexpr Color kInk = Color::Rgba8(94, 52, 38);
constexpr Color kCuff = Color::Rgba8(124, 92, 255);
constexpr Color kCuffShade = Color::Rgba8(92, 64, 214);
constexpr Color kShine = Color::Rgba8(255, 246, 236, 170);
constexpr Color kShadow = Color::Rgba8(20, 16, 56, 70);

/// The pixel of one output sample, built up back to front (straight alpha).
struct Paint {
  Color color{0, 0, 0, 0};

  void Over(Color source, float coverage) {
    const float a = source.a * coverage;
    if (a <= 0) return;
    const float keep = color.a * (1 - a);
    const float total = a + keep;
    color = {(source.r * a + color.r * keep) / total, (source.g * a + color.g * keep) / total,
             (source.b * a + color.b * keep) / total, total};
  }
};

/// Outlined, shaded part: `field` at the sample and at the shade offset, `pixel` one pixel in
/// width units for the anti-aliased edge.
template <typename Field>
void DrawPart(Paint& paint, Vector2 p, float pixel, const Field& field, Color base, Color shade) {
  const auto cover = [pixel](float d) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); };
  const float d = field(p);
  paint.Over(kInk, cover(d - kStroke));
  // Near the edge that faces away from the light the sample's neighbour is outside the part.
  const float shaded = 1 - cover(field(p + kShadeOffset));
  paint.Over(Color::Lerp(base, shade, shaded), cover(d));
}

}  // namespace

engine::PixelSize PointingHandSize(int width) {
  if (width < 16) return {};
  return {width, static_cast<int>(std::lround(width * kPointingHandAspect))};
}

engine::Bitmap PointingHand(int width) {
  if (width < 16) return {};
  const int height = PointingHandSize(width).height;
  engine::Bitmap bitmap = engine::Bitmap::Create(width, height);
  const float pixel = 1.0f / static_cast<float>(width);
  const auto cover = [pixel](float d) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); };

  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const Vector2 p{(column + 0.5f) * pixel - 0.5f, (height * 0.5f - (row + 0.5f)) * pixel};
      Paint paint;
      paint.Over(kShadow, cover(Silhouette(p - kShadowOffset) - kStroke - kRim));
      paint.Over(Color::White(), cover(Silhouette(p) - kStroke - kRim));
      DrawPart(paint, p, pixel, Thumb, kSkin, kSkinShade);
      DrawPart(paint, p, pixel, PalmAndFinger, kSkin, kSkinShade);
      paint.Over(kShine, cover(Capsule(p, {kFingerTop.x - 0.035f, kFingerTop.y - 0.2f},
                                       {kFingerTop.x - 0.035f, kFingerTop.y - 0.02f}, 0.02f)));
      for (int finger = 0; finger < 3; ++finger) {
        DrawPart(
            paint, p, pixel, [finger](Vector2 q) { return CurledFinger(q, finger); }, kSkin,
            kSkinShade);
      }
      DrawPart(paint, p, pixel, Cuff, kCuff, kCuffShade);
      bitmap.Set(column, row, engine::Pixel::FromColor(paint.color));
    }
  }
  return bitmap;
}

}  // namespace game::art
