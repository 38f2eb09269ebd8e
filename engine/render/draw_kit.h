#pragma once

#include "engine/core/math.h"
#include "engine/render/bitmap.h"

#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <span>
#include <tuple>
#include <vector>

/// The kit pictures are drawn by code with: signed-distance shapes, premultiplied paint, frames
/// that map pixels to a drawing's own units, one-light shading and a memo of recent bitmaps.
/// Every function is pure and may be called from any thread. Image axes: x right, y down, so
/// angles turn clockwise; a distance is negative inside its shape, in the units `p` is in.
///
/// In this header, in order: the size limits; signed-distance shapes (the primitives, combining,
/// turning and folding, gradients and slopes); rasterising (coverage, `Paint`, `Frame`, `Render`
/// and the standard frames, `FillShape`); lighting (gloss, edge and bevel normals, shading, `Rgb`);
/// `BitmapMemo`.
namespace engine::draw {

/// The largest side, in pixels, a picture is baked at.
inline constexpr int kMaxSide = 4096;
/// Transparent pixels kept around a shape on each side so its anti-aliased edge is not cut.
inline constexpr float kMarginPixels = 1.0f;

// ---------------------------------------------------------------------------------------------
// Signed-distance shapes.

/// A circle of radius `r` around the origin.
inline float Circle(Vector2 p, float r) { return p.Magnitude() - r; }
/// A box centred on the origin with half extents `half`, its corners rounded by `radius`.
float Box(Vector2 p, Vector2 half, float radius);
/// A capsule: the segment a-b grown by `radius` (a stroke with round caps).
float Segment(Vector2 p, Vector2 a, Vector2 b, float radius);
/// Strokes along consecutive points, grown by `radius`.
float Polyline(Vector2 p, std::initializer_list<Vector2> points, float radius);
/// A simple polygon of any winding, convex or not (the sign comes from counting crossings).
float Polygon(Vector2 p, std::span<const Vector2> vertices);
float Polygon(Vector2 p, std::initializer_list<Vector2> vertices);
/// A band `radius` wide each side of the circle of radius `r`.
inline float Annulus(Vector2 p, float r, float radius) {
  return std::fabs(p.Magnitude() - r) - radius;
}
/// The part of an annulus from angle `from` to `to` (radians, to > from), with round caps.
float Arc(Vector2 p, float r, float from, float to, float radius);

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }

/// `p` turned by `radians` about the origin.
Vector2 Rotate(Vector2 p, float radians);
/// Folds `p` into the sector of `count` around the origin that holds angle 0, mirrored about it.
Vector2 FoldAngle(Vector2 p, int count);

/// The outward direction of a distance field at `p`, from central differences `eps` apart.
template <class Field>
Vector2 Gradient(const Field& field, Vector2 p, float eps) {
  const float dx = field(p + Vector2(eps, 0)) - field(p - Vector2(eps, 0));
  const float dy = field(p + Vector2(0, eps)) - field(p - Vector2(0, eps));
  return Vector2(dx, dy).Normalized();
}

/// The average outward slope of a distance field over a disc of `radius` around `p`: a unit
/// vector away from the field's creases, shorter and turning smoothly across them.
template <class Field>
Vector2 SmoothSlope(const Field& field, Vector2 p, float radius, float eps) {
  Vector2 sum;
  for (int i = 0; i < 9; ++i) {
    const float a = i * (2.0f * kPi / 8);
    const Vector2 q = i == 8 ? p : p + Vector2(std::cos(a), std::sin(a)) * radius;
    sum += Vector2(field(q + Vector2(eps, 0)) - field(q - Vector2(eps, 0)),
                   field(q + Vector2(0, eps)) - field(q - Vector2(0, eps))) /
           (2 * eps);
  }
  const Vector2 slope = sum / 9.0f;
  return slope.Magnitude() > 1 ? slope.Normalized() : slope;
}

inline float Smoothstep(float e0, float e1, float x) {
  const float t = mathf::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// ---------------------------------------------------------------------------------------------
// Rasterising.

/// Coverage of a pixel whose centre is `d` pixels from an edge (negative inside).
inline float Cover(float d) { return mathf::Clamp01(0.5f - d); }

/// A colour being built up, premultiplied so layers can be stacked with `Over`.
struct Paint {
  float r = 0, g = 0, b = 0, a = 0;

  static Paint Of(Color c, float coverage = 1) {
    const float a = c.a * coverage;
    return {c.r * a, c.g * a, c.b * a, a};
  }
  static Paint Grey(float level, float coverage = 1) { return Of({level, level, level}, coverage); }
  void Over(Color c, float coverage) {
    const float a = c.a * coverage, keep = 1 - a;
    r = c.r * a + r * keep;
    g = c.g * a + g * keep;
    b = c.b * a + b * keep;
    this->a = a + this->a * keep;
  }
  Paint Scaled(float k) const { return {r * k, g * k, b * k, a * k}; }
  Pixel ToPixel() const {
    if (a <= 0) return {};
    return Pixel::FromColor({r / a, g / a, b / a, a});
  }
};

/// Maps pixel positions to a drawing's own units: `scale` pixels a unit, origin at `origin`.
struct Frame {
  Vector2 origin;
  float scale = 1;

  Vector2 Local(Vector2 pixel) const { return (pixel - origin) / scale; }
  float Cover(float d) const { return draw::Cover(d * scale); }
};

inline bool ValidSide(int side) { return side > 0 && side <= kMaxSide; }

/// A `width` x `height` bitmap whose every pixel is `shade(pixelCentre)` (a Paint); empty for a
/// side that is not positive or exceeds kMaxSide.
template <class Shade>
Bitmap Render(int width, int height, Shade&& shade) {
  if (!ValidSide(width) || !ValidSide(height)) return {};
  Bitmap bitmap = Bitmap::Create(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bitmap.Set(x, y, shade(Vector2(x + 0.5f, y + 0.5f)).ToPixel());
    }
  }
  return bitmap;
}

/// A square frame in normalised units: 1 unit = the bitmap side, origin at the centre.
inline Frame SquareFrame(int size) {
  return {Vector2(size * 0.5f, size * 0.5f), static_cast<float>(size)};
}
/// A square frame whose unit is the drawable side (the bitmap minus its margins).
inline Frame ContentFrame(int size) {
  return {Vector2(size * 0.5f, size * 0.5f), std::max(size - 2 * kMarginPixels, 1.0f)};
}
/// A frame in pixels around the bitmap centre.
inline Frame CentreFrame(int width, int height) {
  return {Vector2(width * 0.5f, height * 0.5f), 1};
}

/// A flat white shape inside a `size` square, for tinting: `field` in ContentFrame units.
template <class Field>
Bitmap FillShape(int size, const Field& field) {
  const Frame f = ContentFrame(size);
  return Render(size, size,
                [&](Vector2 px) { return Paint::Grey(1.0f, f.Cover(field(f.Local(px)))); });
}

// ---------------------------------------------------------------------------------------------
// Lighting: one light from the top left of the screen, seen from straight ahead.

/// Grey level of a glossy white surface facing `normal`: 0.93 when it faces the viewer.
float Gloss(Vector3 normal, float shine = 0.3f);
/// The normal of a rounded edge: `outward` is the edge's direction in the image plane and `lean`
/// (-1..1) how far the surface has turned from facing the viewer towards it (negative: away).
Vector3 EdgeNormal(Vector2 outward, float lean);
/// The normal of a surface bevelled over `bevel` units in from an edge `depth` units away;
/// a slope shorter than 1 (see SmoothSlope) flattens it.
Vector3 BevelNormal(Vector2 slope, float depth, float bevel);
/// `base` darkened by a `light` below 1, or whitened by one above.
Color Shaded(Color base, float light);

inline Color Rgb(int r, int g, int b) { return Color::Rgba8(r, g, b); }

// ---------------------------------------------------------------------------------------------

/// The last bitmaps one drawing function made, by its arguments: a game draws the same few again
/// at every scene load. Safe to share between threads.
template <class... Args>
class BitmapMemo {
 public:
  template <class Draw>
  Bitmap Get(Draw draw, Args... args) {
    const std::tuple<Args...> key{args...};
    {
      const std::lock_guard<std::mutex> lock(_mutex);
      for (const Entry& e : _entries) {
        if (e.key == key) return e.bitmap;
      }
    }
    Bitmap bitmap = draw();
    const std::lock_guard<std::mutex> lock(_mutex);
    if (_entries.size() >= kCapacity) _entries.erase(_entries.begin());
    _entries.push_back({key, bitmap});
    return bitmap;
  }

 private:
  static constexpr std::size_t kCapacity = 16;
  struct Entry {
    std::tuple<Args...> key;
    Bitmap bitmap;
  };
  std::mutex _mutex;
  std::vector<Entry> _entries;
};

}  // namespace engine::draw
