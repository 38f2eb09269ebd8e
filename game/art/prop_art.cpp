#include "game/art/prop_art.h"

#include "engine/render/draw_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace game::art {

namespace {

using engine::Bitmap;
using engine::Color;
using engine::kDeg2Rad;
using engine::kTau;
using engine::Vector3;
using V = engine::Vector2;
using namespace engine::draw;
namespace mathf = engine::mathf;

// The plank shared by Plate and PlateHalf, in pixels around the bitmap centre.
struct PlateLayout {
  float halfW, halfH, radius, border, unit;

  PlateLayout(int width, int height) {
    const float m = kMarginPixels;
    halfW = width * 0.5f - m;
    halfH = height * 0.5f - m;
    unit = std::min(halfW, halfH) * 2;
    radius = std::min(0.18f * unit, std::min(halfW, halfH));
    border = std::max(1.2f, 0.075f * unit);
  }
  float Field(V p) const { return Box(p, V(halfW, halfH), radius); }

  // The plank's colour at `p`, ignoring its outline.
  Color Wood(V p) const {
    const Color edge = Rgb(140, 86, 42), face = Rgb(222, 160, 92), light = Rgb(236, 184, 118),
                grain = Rgb(196, 130, 68), nail = Rgb(120, 104, 96), nailLight = Rgb(214, 206, 198);
    Paint paint = Paint::Of(face);
    const float inner = Field(p) + border;
    // Lit from above: lighter at the top of the face.
    paint.Over(light, 1 - Smoothstep(-halfH, halfH * 0.2f, p.y));
    // Grain: broken wavy lines along the plank.
    const float faceH = halfH - border;
    const int rows = std::max(2, static_cast<int>(faceH * 2 / std::max(unit * 0.22f, 1.0f)));
    for (int i = 0; i < rows; ++i) {
      const float y0 = -faceH + (i + 0.5f) * (2 * faceH / rows);
      const float phase = 1.7f * i + 0.6f;
      const float wave = unit * 0.035f * std::sin(p.x / (unit * 0.55f) + phase);
      const float slope = 0.035f / 0.55f * std::cos(p.x / (unit * 0.55f) + phase);
      const float across = std::fabs(p.y - y0 - wave) / std::sqrt(1 + slope * slope);
      const float thick = std::max(0.6f, unit * 0.018f);
      // Each row is two strokes with a gap that moves from row to row.
      const float gapAt = halfW * (0.55f * std::sin(2.3f * i + 1.1f));
      const float along = std::fabs(p.x - gapAt) - unit * 0.12f;
      const float line = std::max(across - thick, -along);
      paint.Over(grain, Cover(line));
    }
    // Darker rim with a lighter inner lip.
    paint.Over(edge, Cover(-inner));
    paint.Over(Rgb(176, 112, 58), Cover(std::fabs(inner + 0.5f) - 0.5f) * 0.6f);
    // Nails in the corners.
    const float nailR = std::max(unit * 0.05f, 1.0f);
    const V at(std::fabs(p.x) - (halfW - border - nailR * 2.2f),
               std::fabs(p.y) - (halfH - border - nailR * 2.2f));
    if (halfW > nailR * 5 && halfH > nailR * 5) {
      paint.Over(nail, Cover(Circle(at, nailR)));
      paint.Over(nailLight, Cover(Circle(at + V(nailR * 0.3f, nailR * 0.3f), nailR * 0.45f)));
    }
    return {paint.r, paint.g, paint.b, 1};
  }
};

// The jagged break through the middle of a plate: a polyline from above the top to below the
// bottom; `Side` is negative left of it.
struct BreakLine {
  std::array<V, 8> points;

  explicit BreakLine(const PlateLayout& plate) {
    static constexpr float kJag[8] = {0.1f, -0.9f, 0.7f, -0.5f, 1.0f, -0.8f, 0.4f, -0.2f};
    const float amp = std::max(1.5f, 0.09f * plate.unit);
    const float top = -plate.halfH - 2, bottom = plate.halfH + 2;
    for (int i = 0; i < 8; ++i) {
      points[i] = V(kJag[i] * amp, top + (bottom - top) * i / 7.0f);
    }
  }
  float Side(V p) const {
    float d = 1e9f;
    float xAt = points[0].x;
    for (int i = 0; i + 1 < 8; ++i) {
      d = std::min(d, Segment(p, points[i], points[i + 1], 0));
      if (p.y >= points[i].y && p.y <= points[i + 1].y) {
        const float t = (p.y - points[i].y) / (points[i + 1].y - points[i].y);
        xAt = points[i].x + (points[i + 1].x - points[i].x) * t;
      }
    }
    if (p.y > points[7].y) xAt = points[7].x;
    return p.x < xAt ? -d : d;
  }
};

// A heart filling the content square, its point down (normalised units, y down): the exact
// distance to a heart of two round lobes over a point, scaled to fit.
float HeartField(V p) {
  constexpr float kScale = 0.82f;    // the heart is 1.21 wide and 1.1 tall before scaling
  constexpr float kMiddle = 0.552f;  // half its height: the point sits at 0
  const V q(std::fabs(p.x) / kScale, kMiddle - p.y / kScale);
  float d;
  if (q.x + q.y > 1) {
    d = Circle(q - V(0.25f, 0.75f), std::sqrt(2.0f) / 4);  // a lobe
  } else {
    const float m = std::max(q.x + q.y, 0.0f) * 0.5f;
    const float nearest = std::min((q - V(0, 1)).SqrMagnitude(), (q - V(m, m)).SqrMagnitude());
    d = std::sqrt(nearest) * (q.x > q.y ? 1.0f : -1.0f);
  }
  return d * kScale;
}

Bitmap DrawPlate(int width, int height) {
  if (!ValidSide(width) || !ValidSide(height)) return {};
  const PlateLayout plate(width, height);
  const Frame f = CentreFrame(width, height);
  return Render(width, height, [&](V px) {
    const V p = f.Local(px);
    const float cover = Cover(plate.Field(p));
    if (cover <= 0) return Paint{};
    return Paint::Of(plate.Wood(p), cover);
  });
}

}  // namespace

Bitmap Plate(int width, int height) {
  static BitmapMemo<int, int> memo;
  return memo.Get([&] { return DrawPlate(width, height); }, width, height);
}

Bitmap PlateHalf(int width, int height, bool left) {
  if (!ValidSide(width) || !ValidSide(height)) return {};
  const PlateLayout plate(width, height);
  const BreakLine crack(plate);
  const Frame f = CentreFrame(width, height);
  const float side = left ? 1.0f : -1.0f;
  return Render(width, height, [&](V px) {
    const V p = f.Local(px);
    const float toBreak = crack.Side(p) * side;  // negative on this piece
    const float cover = Cover(std::max(plate.Field(p), toBreak));
    if (cover <= 0) return Paint{};
    Paint paint = Paint::Of(plate.Wood(p));
    // The torn edge shows as a dark rim like the plank's border.
    paint.Over(Rgb(140, 86, 42), Cover(-toBreak - plate.border * 0.6f));
    return paint.Scaled(cover);
  });
}

Bitmap Star(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  // Five arms; the star is lowered so its bounding box is centred.
  const float outerR = 0.5f / std::cos(18 * kDeg2Rad), innerR = outerR * 0.52f;
  const float round = 0.04f;
  const V shift(0, outerR * (1 - std::cos(36 * kDeg2Rad)) / 2);
  std::array<V, 10> corners;
  for (int i = 0; i < 10; ++i) {
    const float a = (-90 + 36 * i) * kDeg2Rad;
    const float r = (i % 2 == 0 ? outerR - round * 2.2f : innerR - round * 0.4f);
    corners[i] = V(std::cos(a), std::sin(a)) * r;
  }
  const auto field = [&](V p) { return Polygon(p - shift, std::span<const V>(corners)) - round; };
  // Each of the ten facets is a plane rising from the outline to a raised centre.
  const auto facetLight = [&](int facet) {
    const V a = corners[facet % 10], b = corners[(facet + 1) % 10];
    const Vector3 pa(a.x, a.y, 0), pb(b.x, b.y, 0), top(0, 0, 0.22f);
    Vector3 n = Vector3::Cross(pa - top, pb - top).Normalized();
    if (n.z < 0) n = -n;
    return Gloss(n, 0.0f);
  };
  const Color gold = Rgb(255, 206, 48), rim = Rgb(238, 140, 20);
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const float d = field(p);
    const float cover = f.Cover(d);
    if (cover <= 0) return Paint{};
    const V q = p - shift;
    const float sector = 36 * kDeg2Rad;
    float a = std::atan2(q.y, q.x) + 90 * kDeg2Rad;
    a = std::fmod(std::fmod(a, kTau) + kTau, kTau);
    const int facet = static_cast<int>(a / sector) % 10;
    // Blend with the neighbouring facet across the crease, over one pixel.
    const float into = a - facet * sector;
    const bool nearStart = into < sector / 2;
    const float crease = q.Magnitude() * std::sin(nearStart ? into : sector - into) * f.scale;
    const int neighbour = (facet + (nearStart ? 9 : 1)) % 10;
    const float t = mathf::Clamp01(0.5f + crease);
    const float light = mathf::Lerp(facetLight(neighbour), facetLight(facet), t);
    Paint paint = Paint::Of(Shaded(gold, light + 0.04f));
    paint.Over(rim, f.Cover(-d - 0.045f));
    // A small shine on the upper left arm.
    const V shine = Rotate(q - V(-0.13f, -0.12f), -0.6f);
    paint.Over(Color(1, 1, 0.9f, 0.8f), f.Cover(Box(shine, V(0.055f, 0.025f), 0.025f)));
    return paint.Scaled(cover);
  });
}

Bitmap Coin(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  const Color edge = Rgb(214, 132, 18), rim = Rgb(250, 180, 32), face = Rgb(255, 204, 56),
              deep = Rgb(236, 160, 28);
  const float eps = 0.5f / f.scale;
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const float d = Circle(p, 0.5f);
    const float cover = f.Cover(d);
    if (cover <= 0) return Paint{};
    // The coin's thickness shows as a darker crescent below its face.
    Paint paint = Paint::Of(edge);
    const V onFace = p - V(0, -0.025f);
    const float dFace = Circle(onFace, 0.465f);
    const Vector3 rimN =
        BevelNormal(Gradient([](V q) { return Circle(q, 0.465f); }, onFace, eps), -dFace, 0.06f);
    paint.Over(Shaded(rim, Gloss(rimN, 0.5f) + 0.05f), f.Cover(dFace));
    // The face, sunk inside the rim.
    const float dInner = Circle(onFace, 0.37f);
    const float lift = -0.08f * onFace.y / 0.37f - 0.05f * onFace.x / 0.37f;
    paint.Over(Shaded(face, 0.98f + lift), f.Cover(dInner));
    paint.Over(Shaded(deep, 0.85f), f.Cover(std::fabs(dInner) - 0.012f));
    // An embossed ring: its top-left slope catches the light, the bottom-right one does not.
    const float ring = Annulus(onFace, 0.27f, 0.035f);
    if (ring < 0.05f) {
      const float across = mathf::Clamp01((onFace.Magnitude() - 0.235f) / 0.07f) * 2 - 1;
      const Vector3 n = EdgeNormal(onFace.Normalized(), across * 0.8f);
      paint.Over(Shaded(face, Gloss(n, 0.6f) + 0.02f), f.Cover(ring));
    }
    // A star stamped in the middle.
    std::array<V, 10> star;
    for (int i = 0; i < 10; ++i) {
      const float a = (-90 + 36 * i) * kDeg2Rad;
      star[i] = V(std::cos(a), std::sin(a)) * (i % 2 == 0 ? 0.15f : 0.07f) + V(0, 0.01f);
    }
    const float dStar = Polygon(onFace, std::span<const V>(star)) - 0.01f;
    paint.Over(Shaded(deep, 0.95f), f.Cover(dStar - 0.004f));
    paint.Over(Shaded(face, 1.1f), f.Cover(dStar + 0.012f));
    // Shine across the top left.
    const V s = Rotate(onFace - V(-0.2f, -0.2f), 0.78f);
    paint.Over(Color(1, 1, 0.95f, 0.55f), f.Cover(Box(s, V(0.03f, 0.075f), 0.03f)));
    return paint.Scaled(cover);
  });
}

Bitmap Heart(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  const Color edge = Rgb(178, 26, 58), face = Rgb(246, 70, 96);
  const float eps = 0.5f / f.scale;
  constexpr float kRaise = 0.035f;  // the face sits this far above the heart's edge
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const float cover = f.Cover(HeartField(p));
    if (cover <= 0) return Paint{};
    // The heart's thickness shows as a darker crescent below its face.
    Paint paint = Paint::Of(edge);
    const V onFace = p - V(0, -kRaise);
    const float dFace = HeartField(onFace) + kRaise * 0.5f;
    const Vector3 n =
        BevelNormal(Gradient([](V q) { return HeartField(q); }, onFace, eps), -dFace, 0.12f);
    paint.Over(Shaded(face, Gloss(n, 0.6f) + 0.06f), f.Cover(dFace));
    // Shine on the left lobe.
    const V s = Rotate(onFace - V(-0.22f, -0.16f), 0.65f);
    paint.Over(Color(1, 1, 1, 0.6f), f.Cover(Box(s, V(0.035f, 0.085f), 0.035f)));
    return paint.Scaled(cover);
  });
}

}  // namespace game::art
