#include "game/art/piece_art.h"

#include "engine/render/bitmap_filters.h"

#include <algorithm>
#include <cmath>

namespace game::art {

namespace {

using engine::Color;
using engine::Vector2;

// Rims, as shares of the sprite's side: thin on the big rings, a little bolder on small parts.
constexpr float kRingRim = 0.022f;
constexpr float kCoreRim = 0.06f;
constexpr float kPickupRim = 0.035f;
// A rim is the part's own colour, darker: grey ink for art that is tinted afterwards.
constexpr Color kTintedRimInk{0.5f, 0.5f, 0.5f};

float Coverage(float distancePixels) { return std::clamp(0.5f - distancePixels, 0.0f, 1.0f); }

Color Mix(Color under, Color over, float t) {
  return {under.r + (over.r - under.r) * t, under.g + (over.g - under.g) * t,
          under.b + (over.b - under.b) * t, 1};
}

Color Shade(Color c, float light) {
  return {std::min(c.r * light, 1.0f), std::min(c.g * light, 1.0f), std::min(c.b * light, 1.0f), 1};
}

// A box of half extents `half` with corners rounded by `radius`, centred on the origin.
float BoxField(Vector2 p, Vector2 half, float radius) {
  const float qx = std::fabs(p.x) - half.x + radius, qy = std::fabs(p.y) - half.y + radius;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
         radius;
}

}  // namespace

engine::Bitmap LayerRing(int size, float innerRatio, SpriteShape shape) {
  return engine::Outlined(Ring(size, innerRatio, shape), size * kRingRim, kTintedRimInk);
}

engine::Bitmap CoreShape(int size, SpriteShape shape) {
  return engine::Outlined(Ring(size, 0, shape), size * kCoreRim, kTintedRimInk);
}

engine::Bitmap Egg(int size) {
  engine::Bitmap egg = engine::Tinted(EggShape(size), Color::Rgba8(255, 246, 226));
  // Speckles, in units of the side from the centre (y up).
  constexpr Vector2 kSpeckles[] = {
      {-0.12f, 0.16f}, {0.1f, 0.24f}, {0.15f, -0.02f}, {-0.06f, -0.2f}, {0.02f, 0.05f}};
  constexpr float kSpeckleRadius = 0.035f;
  const Color speckle = Color::Rgba8(214, 170, 120);
  for (int y = 0; y < egg.height; ++y) {
    for (int x = 0; x < egg.width; ++x) {
      engine::Pixel px = egg.At(x, y);
      if (px.a == 0) continue;
      const Vector2 p{(x + 0.5f) / size - 0.5f, 0.5f - (y + 0.5f) / size};
      float spot = 0;
      for (const Vector2& s : kSpeckles) {
        const float d = std::hypot(p.x - s.x, p.y - s.y) - kSpeckleRadius;
        spot = std::max(spot, Coverage(d * size));
      }
      if (spot <= 0) continue;
      const Color shell = px.ToColor();
      const Color spotted = Mix(shell, Shade(speckle, shell.r), spot);
      egg.Set(x, y, engine::Pixel::FromColor(spotted.WithAlpha(shell.a)));
    }
  }
  return engine::Outlined(egg, size * kPickupRim, Color::Rgba8(150, 96, 58));
}

engine::Bitmap Candy(int size) {
  constexpr float kBall = 0.3f;    // the ball's radius
  constexpr float kTwist = 0.3f;   // where the wrappers leave the ball
  constexpr float kEnd = 0.48f;    // the frilled edge
  constexpr float kNeck = 0.045f;  // the wrappers' half height at the twist
  constexpr float kFan = 0.19f;    // and at the edge
  const Color ball = Color::Rgba8(255, 92, 160), swirl = Color::Rgba8(255, 236, 246);
  const Color wrapper = Color::Rgba8(255, 196, 224), knot = Color::Rgba8(244, 128, 182);
  const float pixel = 1.0f / size;
  engine::Bitmap candy = engine::Bitmap::Create(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vector2 p{(x + 0.5f) * pixel - 0.5f, 0.5f - (y + 0.5f) * pixel};
      const Vector2 end{std::fabs(p.x), p.y};
      // The wrapper: a fan from the twist to the frilled edge.
      const float along = std::clamp((end.x - kTwist) / (kEnd - kTwist), 0.0f, 1.0f);
      const float halfHeight = kNeck + (kFan - kNeck) * along;
      const float slope = (kFan - kNeck) / (kEnd - kTwist);
      const float frill = kEnd - 0.012f * (1 + std::cos(end.y * 70));
      const float dWrap = std::max({(std::fabs(end.y) - halfHeight) / std::hypot(1.0f, slope),
                                    end.x - frill, kTwist - 0.05f - end.x});
      const float dKnot = BoxField({end.x - kTwist, end.y}, {0.035f, 0.08f}, 0.03f);
      const float dBall = std::hypot(p.x, p.y) - kBall;
      const float cover = Coverage(std::min({dWrap, dKnot, dBall}) * size);
      if (cover <= 0) continue;

      const float pleat = std::atan2(end.y, end.x - kTwist);
      Color c = Shade(wrapper, 0.93f + 0.07f * std::cos(pleat * 9));
      c = Mix(c, knot, Coverage(dKnot * size));
      const float onBall = Coverage(dBall * size);
      if (onBall > 0) {
        // Swirled stripes, anti-aliased by how fast the swirl turns per pixel.
        const float r = std::max(std::hypot(p.x, p.y), 1e-4f);
        const float wave = std::sin(std::atan2(p.y, p.x) * 3 + r * 16);
        const float perPixel = std::sqrt(9 / (r * r) + 256) * pixel;
        const float stripe = std::clamp(0.5f + wave / perPixel, 0.0f, 1.0f);
        // Lit as a ball from the top left, with a small shine.
        const float nz = std::sqrt(std::max(1 - (r / kBall) * (r / kBall), 0.0f));
        const float lit = (-p.x / kBall * 0.4f + p.y / kBall * 0.5f + nz * 0.77f);
        Color face = Shade(Mix(ball, swirl, stripe * 0.85f), 0.78f + 0.3f * std::max(lit, 0.0f));
        const float shine = Coverage((std::hypot(p.x + 0.11f, p.y - 0.12f) - 0.05f) * size);
        face = Mix(face, Color::White(), shine * 0.8f);
        c = Mix(c, face, onBall);
      }
      candy.Set(x, y, engine::Pixel::FromColor(c.WithAlpha(cover)));
    }
  }
  return engine::Outlined(candy, size * kPickupRim, Color::Rgba8(168, 28, 98));
}

int ShadowPad(int size) { return static_cast<int>(std::ceil(size * 0.05f)) + 1; }

engine::PixelSize PartShadowSize(engine::PixelSize look, int size) {
  if (look.Empty()) return {};
  return {look.width + 2 * ShadowPad(size), look.height + 2 * ShadowPad(size)};
}

engine::Bitmap PartShadow(const engine::Bitmap& look, int size) {
  return engine::SoftShadow(look, ShadowPad(size), size * 0.035f,
                            Color(0.06f, 0.03f, 0.18f, 0.42f));
}

}  // namespace game::art
