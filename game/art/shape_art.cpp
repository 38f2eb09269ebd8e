#include "game/art/shape_art.h"

#include "engine/render/draw_kit.h"
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace game::art {

namespace {

using engine::Bitmap;
using engine::Vector3;
using V = engine::Vector2;
using namespace engine::draw;
namespace mathf = engine::mathf;

constexpr float kSqrt3 = 1.7320508f;

struct PieceGeometry {
  SpriteShape shape;
  float h;  // half the drawn extent
  float r;  // corner radius
  float R;  // triangle: distance from the centroid to a sharp corner
};

PieceGeometry MeasurePiece(SpriteShape shape, int size, float cornerRadiusRatio) {
  PieceGeometry g{shape, 0.5f - kMarginPixels / std::max(size, 1), 0, 0};
  if (shape == SpriteShape::Circle) return g;
  g.r = 2 * g.h * std::clamp(cornerRadiusRatio, 0.0f, 0.5f);
  g.R = g.h + g.r;
  return g;
}

// The outline in image axes (y down) for drawing.
struct PieceField {
  PieceGeometry g;
  std::array<V, 3> core{};

  explicit PieceField(PieceGeometry geometry) : g(geometry) {
    const float rc = std::max(g.R - 2 * g.r, 0.0f);
    core = {V(0, -rc), V(rc * kSqrt3 / 2, rc / 2), V(-rc * kSqrt3 / 2, rc / 2)};
  }
  float operator()(V p) const {
    switch (g.shape) {
      case SpriteShape::Square:
        return Box(p, V(g.h, g.h), g.r);
      case SpriteShape::Triangle:
        return Polygon(p, std::span<const V>(core)) - g.r;
      case SpriteShape::Circle:
        break;
    }
    return Circle(p, g.h);
  }
};

// A filled piece shape with a soft bevel and a shine.
Bitmap FilledPiece(int size, const PieceField& field) {
  const Frame f = SquareFrame(size);
  const float eps = 0.5f / f.scale;
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const float d = field(p);
    const float cover = f.Cover(d);
    if (cover <= 0) return Paint{};
    const Vector3 n = BevelNormal(Gradient(field, p, eps), -d, 0.14f);
    return Paint::Grey(Gloss(n), cover);
  });
}

Bitmap DrawRing(int size, float innerRatio, SpriteShape shape, float cornerRadiusRatio) {
  if (!ValidSide(size)) return {};
  const PieceField outer(MeasurePiece(shape, size, cornerRadiusRatio));
  const float k = std::clamp(innerRatio, 0.0f, 0.95f);
  if (k <= 0) return FilledPiece(size, outer);
  const auto inner = [&](V p) { return outer(p / k) * k; };
  const Frame f = SquareFrame(size);
  const float eps = 0.5f / f.scale;
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const float dOut = outer(p), dIn = inner(p);
    const float cover = f.Cover(std::max(dOut, -dIn));
    if (cover <= 0) return Paint{};
    // Across the band, 0 at the outer edge and 1 at the hole; the section is a flattened tube.
    const float depthOut = std::max(-dOut, 0.0f), depthIn = std::max(dIn, 0.0f);
    const float across = depthOut / std::max(depthOut + depthIn, 1e-6f);
    const V outward =
        (Gradient(outer, p, eps) * (1 - across) + Gradient(inner, p, eps) * across).Normalized();
    const float c = 1 - 2 * across;
    const float lean = c * std::fabs(c) * (2 - std::fabs(c));
    float light = Gloss(EdgeNormal(outward, lean * 0.92f));
    light *= 1 - 0.10f * Smoothstep(0.6f, 1.0f, across);
    return Paint::Grey(light, cover);
  });
}

// An egg standing up (y down): the bottom is a half circle of radius `ra`, the top two arcs
// meeting in a point rounded by `rb`.
float EggField(V p, float ra, float rb) {
  const float x = std::fabs(p.x), y = -p.y;
  const float r = ra - rb;
  if (y < 0) return V(x, y).Magnitude() - r - rb;
  if (kSqrt3 * (x + r) < y) return V(x, y - kSqrt3 * r).Magnitude() - rb;
  return V(x + r, y).Magnitude() - 2 * r - rb;
}

}  // namespace

SpriteOutline Outline(SpriteShape shape, int size, float cornerRadiusRatio) {
  const PieceGeometry g = MeasurePiece(shape, size, cornerRadiusRatio);
  switch (shape) {
    case SpriteShape::Square: {
      const float c = g.h - g.r;
      if (c <= 1e-6f) return {{V(0, 0)}, g.h};
      return {{V(-c, -c), V(c, -c), V(c, c), V(-c, c)}, g.r};
    }
    case SpriteShape::Triangle: {
      const float rc = g.R - 2 * g.r;
      if (rc <= 1e-6f) return {{V(0, 0)}, g.h};
      return {{V(0, rc), V(-rc * kSqrt3 / 2, -rc / 2), V(rc * kSqrt3 / 2, -rc / 2)}, g.r};
    }
    case SpriteShape::Circle:
      break;
  }
  return {{V(0, 0)}, g.h};
}

std::array<engine::Vector2, 3> TriangleVertices(int size, float cornerRadiusRatio) {
  const float R = MeasurePiece(SpriteShape::Triangle, size, cornerRadiusRatio).R;
  return {V(0, R), V(-R * kSqrt3 / 2, -R / 2), V(R * kSqrt3 / 2, -R / 2)};
}

Bitmap Ring(int size, float innerRatio, SpriteShape shape, float cornerRadiusRatio) {
  static BitmapMemo<int, float, SpriteShape, float> memo;
  return memo.Get([&] { return DrawRing(size, innerRatio, shape, cornerRadiusRatio); }, size,
                  innerRatio, shape, cornerRadiusRatio);
}

Bitmap Disc(int size) {
  if (!ValidSide(size)) return {};
  return FilledPiece(size, PieceField(MeasurePiece(SpriteShape::Circle, size, 0)));
}

Bitmap Square(int size, float cornerRadiusRatio) {
  if (!ValidSide(size)) return {};
  return FilledPiece(size, PieceField(MeasurePiece(SpriteShape::Square, size, cornerRadiusRatio)));
}

Bitmap Triangle(int size, float cornerRadiusRatio) {
  if (!ValidSide(size)) return {};
  return FilledPiece(size,
                     PieceField(MeasurePiece(SpriteShape::Triangle, size, cornerRadiusRatio)));
}

Bitmap EggShape(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  // 0.78 wide and 0.96 tall; the field's origin is the centre of its bottom circle.
  const float ra = 0.39f, rb = 0.14f;
  const float top = kSqrt3 * (ra - rb) + rb;
  const V shift(0, (top - ra) / 2);
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const V q = p - shift;
    const float cover = f.Cover(EggField(q, ra, rb));
    if (cover <= 0) return Paint{};
    // Lit as an ellipsoid, taller above its widest point than below: an egg is round, and its
    // distance field creases down the middle.
    const float tall = q.y < 0 ? top : ra;
    const float u = q.x / ra, v = q.y / tall;
    const float w = std::sqrt(std::max(1 - u * u - v * v, 0.0f));
    float light = Gloss(Vector3(u, v * ra / tall, w).Normalized(), 0.45f);
    // A soft shadow low on the shell keeps the egg round under strong tints.
    light *= 1 - 0.08f * Smoothstep(0.0f, 0.45f, p.y);
    return Paint::Grey(light, cover);
  });
}

std::shared_ptr<engine::Sprite> DiscSprite() {
  constexpr int kPixels = 64;
  return engine::SpriteLibrary::Get(
      "game.disc", {kPixels, kPixels}, [] { return Disc(kPixels); }, kPixels);
}

}  // namespace game::art
