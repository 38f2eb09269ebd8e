#include "game/art/booster_art.h"

#include "engine/render/draw_kit.h"
#include "game/art/piece_art.h"

#include <algorithm>
#include <cmath>

namespace game::art {

namespace {

using engine::Bitmap;
using engine::Color;
using engine::kDeg2Rad;
using engine::kPi;
using engine::kTau;
using engine::Vector3;
using V = engine::Vector2;
using namespace engine::draw;
namespace mathf = engine::mathf;

/// A rounded, lit body in the game's look: `base` shaded by a bevel `bevel` units deep, inside a
/// rim `rim` units wide in `base` darkened, like the pieces' rims.
template <class Field>
Paint Glossy(const Field& field, V p, const Frame& f, Color base, float bevel, float rim,
             float shine = 0.4f) {
  const float d = field(p);
  const float cover = f.Cover(d);
  if (cover <= 0) return {};
  const Vector3 n = BevelNormal(SmoothSlope(field, p, bevel * 0.3f, 0.5f / f.scale), -d, bevel);
  Paint paint = Paint::Of(Shaded(base, 0.62f));
  paint.Over(Shaded(base, Gloss(n, shine) + 0.05f), f.Cover(d + rim));
  return paint.Scaled(cover);
}

/// Lays `top` over `under` (both premultiplied).
Paint Stack(Paint under, Paint top) {
  const float keep = 1 - top.a;
  return {top.r + under.r * keep, top.g + under.g * keep, top.b + under.b * keep,
          top.a + under.a * keep};
}

/// A colour of the rainbow, `turn` of the way round (0..1): the game's red, orange, yellow,
/// green, blue and purple, blended smoothly.
Color Rainbow(float turn) {
  static const Color kStops[6] = {Rgb(242, 69, 61), Rgb(255, 148, 33), Rgb(255, 210, 63),
                                  Rgb(56, 196, 99), Rgb(59, 155, 245), Rgb(155, 93, 229)};
  const float at = std::fmod(std::fmod(turn, 1.0f) + 1.0f, 1.0f) * 6;
  const int i = static_cast<int>(at) % 6;
  const float t = at - std::floor(at);
  return Color::Lerp(kStops[i], kStops[(i + 1) % 6], t * t * (3 - 2 * t));
}

// Soft-edged coverage: 1 well inside, 0 outside, easing over `soft` units inside the edge.
float Soft(float d, float soft) { return 1 - Smoothstep(-soft, 0, d); }

/// A round badge: `face` inside a white rim, with a gloss on its upper half.
template <class Mark>
Bitmap Badge(int size, Color face, Mark mark) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  const auto disc = [](V q) { return Circle(q, 0.5f); };
  const auto inner = [](V q) { return Circle(q, 0.4f); };
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const float cover = f.Cover(disc(p));
    if (cover <= 0) return Paint{};
    Paint paint = Paint::Of(Rgb(236, 234, 250));
    // The rim's lower edge is a little darker, so the badge stands off what it lies on.
    paint.Over(Rgb(196, 192, 226), Smoothstep(0.1f, 0.5f, p.y) * f.Cover(-inner(p) - 0.02f));
    paint = Stack(paint, Glossy(inner, p, f, face, 0.14f, 0.02f, 0.5f));
    paint.Over(Color(1, 1, 1, 0.28f), f.Cover(Box(p - V(0, -0.2f), V(0.24f, 0.1f), 0.1f)));
    paint.Over(Color::White(), f.Cover(mark(p)));
    return paint.Scaled(cover);
  });
}

}  // namespace

Bitmap HammerMarker(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  const Color edge = Rgb(46, 26, 104).WithAlpha(0.7f);
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const V q = FoldAngle(p, 4);
    const float ring = Annulus(p, 0.33f, 0.04f);
    const float ticks = Segment(q, V(0.38f, 0), V(0.43f, 0), 0.035f);
    const float dot = Circle(p, 0.055f);
    const float mark = Union(Union(ring, ticks), dot);
    Paint paint = Paint::Of(Rgb(214, 204, 255).WithAlpha(0.3f), f.Cover(Circle(p, 0.3f)));
    paint.Over(edge, f.Cover(mark - 0.025f));
    paint.Over(Color::White(), f.Cover(mark));
    return paint;
  });
}

Bitmap HammerStrike(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  // In the hammer's own frame the handle runs down from the head; it is turned 45 degrees so the
  // head sits at the top left.
  const auto own = [](V p) { return Rotate(p - V(0.03f, 0.03f), 45 * kDeg2Rad); };
  const auto head = [&](V p) { return Box(own(p) - V(0, -0.22f), V(0.3f, 0.125f), 0.06f); };
  const auto bands = [&](V p) {
    const V q = own(p) - V(0, -0.22f);
    return Box(V(std::fabs(q.x) - 0.27f, q.y), V(0.05f, 0.15f), 0.04f);
  };
  const auto handle = [&](V p) { return Segment(own(p), V(0, -0.1f), V(0, 0.43f), 0.06f); };
  const auto grip = [&](V p) { return Segment(own(p), V(0, 0.27f), V(0, 0.43f), 0.07f); };
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    Paint paint = Glossy(handle, p, f, Rgb(222, 158, 90), 0.05f, 0.018f);
    paint = Stack(paint, Glossy(grip, p, f, Rgb(124, 92, 255), 0.06f, 0.018f));
    paint = Stack(paint, Glossy(head, p, f, Rgb(242, 69, 61), 0.09f, 0.02f, 0.6f));
    paint = Stack(paint, Glossy(bands, p, f, Rgb(214, 218, 236), 0.05f, 0.02f, 0.6f));
    return paint;
  });
}

Bitmap RainbowLayer(int size, float innerRatio, int layer) {
  Bitmap ring = LayerRing(size, innerRatio, SpriteShape::Circle);
  // Each ring starts its rainbow a sixth further round than the ring outside it.
  const float start = 0.17f * static_cast<float>(layer);
  for (int y = 0; y < ring.height; ++y) {
    for (int x = 0; x < ring.width; ++x) {
      const engine::Pixel px = ring.At(x, y);
      if (px.a == 0) continue;
      const float turn = std::atan2(y + 0.5f - size * 0.5f, x + 0.5f - size * 0.5f) / kTau;
      const Color light = px.ToColor();
      const Color hue = Rainbow(turn + start);
      ring.Set(
          x, y,
          engine::Pixel::FromColor({hue.r * light.r, hue.g * light.g, hue.b * light.b, light.a}));
    }
  }
  return ring;
}

Bitmap BombBall(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  const V centre(-0.05f, 0.06f);
  const auto ball = [&](V p) { return Circle(p - centre, 0.37f); };
  const auto cap = [&](V p) {
    return Box(Rotate(p - centre - V(0.26f, -0.26f), 45 * kDeg2Rad), V(0.12f, 0.09f), 0.03f);
  };
  const auto fuse = [](V p) {
    return Arc(p - V(0.37f, -0.16f), 0.16f, 200 * kDeg2Rad, 270 * kDeg2Rad, 0.04f);
  };
  const V sparkAt(0.36f, -0.33f);
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    Paint paint = Glossy(fuse, p, f, Rgb(236, 186, 120), 0.04f, 0.014f);
    paint = Stack(paint, Glossy(cap, p, f, Rgb(176, 182, 206), 0.05f, 0.02f, 0.6f));
    const float dBall = ball(p);
    if (f.Cover(dBall) > 0) {
      Paint body = Glossy(ball, p, f, Rgb(84, 90, 146), 0.3f, 0.025f, 0.9f);
      // Light from the room below catches the lower right edge, so the ball reads on dark glass.
      const V out = (p - centre).Normalized();
      const float rim = mathf::Clamp01(V::Dot(out, V(0.6f, 0.8f))) * Soft(dBall + 0.03f, 0.05f) *
                        (1 - Soft(dBall + 0.09f, 0.06f));
      body = Stack(body, Paint::Of(Rgb(160, 170, 240), 0.55f * rim).Scaled(f.Cover(dBall)));
      // A long soft shine at the top left.
      const V s = Rotate(p - centre - V(-0.17f, -0.18f), -40 * kDeg2Rad);
      body = Stack(body, Paint::Of(Color(1, 1, 1, 0.5f), f.Cover(Box(s, V(0.1f, 0.045f), 0.045f))));
      paint = Stack(paint, body);
    }
    // The spark: a yellow star over an orange glow.
    const V q = p - sparkAt;
    const float glow = Soft(Circle(q, 0.12f), 0.09f);
    paint = Stack(paint, Paint::Of(Rgb(255, 148, 33), 0.75f * glow));
    const float star = Polygon(FoldAngle(q, 5), {V(0, -0.03f), V(0.11f, 0), V(0, 0.03f)}) - 0.008f;
    paint = Stack(paint, Paint::Of(Rgb(255, 232, 110), f.Cover(Union(star, Circle(q, 0.04f)))));
    return paint;
  });
}

Bitmap Plane(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  const auto body = [](V p) { return Segment(p, V(-0.32f, 0), V(0.27f, 0), 0.105f); };
  const auto wings = [](V p) {
    const V q(p.x, std::fabs(p.y));
    return Polygon(q, {V(0.16f, 0), V(0.08f, 0.4f), V(-0.08f, 0.4f), V(-0.1f, 0)}) - 0.05f;
  };
  const auto tail = [](V p) {
    const V q(p.x, std::fabs(p.y));
    return Polygon(q, {V(-0.24f, 0), V(-0.32f, 0.17f), V(-0.39f, 0.17f), V(-0.39f, 0)}) - 0.04f;
  };
  const auto canopy = [](V p) { return Box(p - V(0.12f, 0), V(0.08f, 0.055f), 0.055f); };
  const auto hub = [](V p) { return Circle(p - V(0.39f, 0), 0.045f); };
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    // The propeller spins too fast to see: a faint grey blur across the nose.
    const float blur = Box(p - V(0.4f, 0), V(0.025f, 0.18f), 0.025f);
    Paint paint = Paint::Of(Rgb(150, 156, 190).WithAlpha(0.6f), f.Cover(blur));
    paint = Stack(paint, Glossy(wings, p, f, Rgb(242, 69, 61), 0.06f, 0.02f));
    paint = Stack(paint, Glossy(tail, p, f, Rgb(242, 69, 61), 0.05f, 0.02f));
    paint = Stack(paint, Glossy(body, p, f, Rgb(244, 244, 252), 0.09f, 0.02f, 0.6f));
    paint = Stack(paint, Glossy(canopy, p, f, Rgb(59, 155, 245), 0.04f, 0.015f, 0.8f));
    paint = Stack(paint, Glossy(hub, p, f, Rgb(124, 92, 255), 0.03f, 0.012f));
    return paint;
  });
}

Bitmap SmokePuff(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  const auto puff = [](V p) {
    return Union(Union(Circle(p - V(-0.14f, 0.06f), 0.25f), Circle(p - V(0.15f, 0.08f), 0.23f)),
                 Circle(p - V(0.01f, -0.12f), 0.27f));
  };
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const float d = puff(p);
    const float cover = Soft(d, 0.12f) * f.Cover(d);
    if (cover <= 0) return Paint{};
    // Lit from above: the underside of the puff is a shade greyer.
    return Paint::Grey(mathf::Lerp(1.0f, 0.84f, Smoothstep(-0.3f, 0.35f, p.y)), cover);
  });
}

Bitmap SmokeTrail(int width, int height) {
  if (!ValidSide(width) || !ValidSide(height)) return {};
  const float m = kMarginPixels;
  const float half = height * 0.5f - m, left = m;
  // The head is a half disc of radius `half`; towards the tail the streak narrows to a quarter.
  const V head(width - m - half, height * 0.5f);
  return Render(width, height, [&](V px) {
    // 0 at the tail (left), 1 where the head begins.
    const float along = mathf::Clamp01((px.x - left) / (head.x - left));
    const float radius = half * (0.25f + 0.75f * std::sqrt(along));
    const float d =
        px.x < head.x ? std::fabs(px.y - head.y) - radius : (px - head).Magnitude() - half;
    const float cover = Cover(d) * Soft(d, radius * 0.8f) * Smoothstep(0, 0.6f, along);
    if (cover <= 0) return Paint{};
    return Paint::Grey(1.0f, cover);
  });
}

Bitmap BoosterFrame(int size, bool active) {
  if (!ValidSide(size)) return {};
  const float m = kMarginPixels;
  const float bevel = std::max(2.0f, size * 0.07f);
  const V half(size * 0.5f - m, (size - bevel) * 0.5f - m);
  const V centre(size * 0.5f, m + half.y);
  const float radius = size * 0.24f;
  const Color face = active ? Rgb(250, 248, 255) : Rgb(178, 182, 212);
  const Color edge = active ? Rgb(200, 188, 255) : Rgb(140, 144, 178);
  const Color base = active ? Rgb(104, 74, 226) : Rgb(92, 96, 134);
  const float rim = std::max(1.5f, size * 0.045f);
  return Render(size, size, [&](V px) {
    const V p = px - centre;
    const float dFace = Box(p, half, radius);
    const float dBase = Box(p - V(0, bevel), half, radius);
    const float cover = Cover(std::min(dFace, dBase));
    if (cover <= 0) return Paint{};
    Paint paint = Paint::Of(base);
    paint.Over(edge, Cover(dFace));
    // The face: a soft top-to-bottom fall of light and a gloss across its upper part.
    const float t = mathf::Clamp01((p.y + half.y) / (2 * half.y));
    paint.Over(Shaded(face, mathf::Lerp(1.0f, 0.9f, t)), Cover(dFace + rim));
    const float glossH = half.y * 0.3f;
    const float dGloss = Box(p - V(0, -half.y * 0.55f), V(half.x - rim * 2.5f, glossH), glossH);
    paint.Over(Color(1, 1, 1, active ? 0.5f : 0.25f), Cover(dGloss));
    return paint.Scaled(cover);
  });
}

Bitmap CountBadge(int size) {
  return Badge(size, Rgb(242, 69, 61), [](V) { return 1e9f; });
}

Bitmap PlusBadge(int size) {
  return Badge(size, Rgb(56, 196, 99), [](V p) {
    return Union(Segment(p, V(-0.2f, 0), V(0.2f, 0), 0.065f),
                 Segment(p, V(0, -0.2f), V(0, 0.2f), 0.065f));
  });
}

}  // namespace game::art
