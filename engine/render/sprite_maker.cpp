#include "engine/render/sprite_maker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <span>
#include <tuple>
#include <vector>

namespace engine {

namespace {

using V = Vector2;

constexpr float kSqrt3 = 1.7320508f;
constexpr float kTau = 2.0f * kPi;

// ---------------------------------------------------------------------------------------------
// Signed-distance toolkit: each function gives the distance from `p` to a shape, negative
// inside, in the units `p` is in. Image axes: x right, y down, so angles turn clockwise.

float Circle(V p, float r) { return p.Magnitude() - r; }

// A box centred on the origin with half extents `half`, its corners rounded by `radius`.
float Box(V p, V half, float radius) {
  const float qx = std::fabs(p.x) - half.x + radius;
  const float qy = std::fabs(p.y) - half.y + radius;
  return V(std::max(qx, 0.0f), std::max(qy, 0.0f)).Magnitude() + std::min(std::max(qx, qy), 0.0f) -
         radius;
}

// A capsule: the segment a-b grown by `radius` (a stroke with round caps).
float Segment(V p, V a, V b, float radius) {
  const V pa = p - a, ba = b - a;
  const float len2 = V::Dot(ba, ba);
  const float t = len2 > 0 ? std::clamp(V::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * t).Magnitude() - radius;
}

float Polyline(V p, std::initializer_list<V> points, float radius) {
  float d = 1e9f;
  for (auto it = points.begin(); it + 1 != points.end(); ++it) {
    d = std::min(d, Segment(p, *it, *(it + 1), radius));
  }
  return d;
}

// A simple polygon of any winding, convex or not (the sign comes from counting crossings).
float Polygon(V p, std::span<const V> v) {
  float d = V::Dot(p - v[0], p - v[0]);
  float sign = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const V e = v[j] - v[i], w = p - v[i];
    const float len2 = V::Dot(e, e);
    const float t = len2 > 0 ? std::clamp(V::Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
    const V b = w - e * t;
    d = std::min(d, V::Dot(b, b));
    const bool above = p.y >= v[i].y;
    const bool below = p.y < v[j].y;
    const bool leftOf = e.x * w.y > e.y * w.x;
    if ((above && below && leftOf) || (!above && !below && !leftOf)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

float Polygon(V p, std::initializer_list<V> v) {
  return Polygon(p, std::span(v.begin(), v.size()));
}

// A band `radius` wide each side of the circle of radius `r`.
float Annulus(V p, float r, float radius) { return std::fabs(p.Magnitude() - r) - radius; }

// The part of an annulus from angle `from` to `to` (radians, to > from), with round caps.
float Arc(V p, float r, float from, float to, float radius) {
  const float a = std::atan2(p.y, p.x);
  const float along = from + std::fmod(std::fmod(a - from, kTau) + kTau, kTau);
  if (along <= to) return Annulus(p, r, radius);
  const V e0 = V(std::cos(from), std::sin(from)) * r, e1 = V(std::cos(to), std::sin(to)) * r;
  return std::min((p - e0).Magnitude(), (p - e1).Magnitude()) - radius;
}

float Union(float a, float b) { return std::min(a, b); }
float Subtract(float a, float b) { return std::max(a, -b); }
float Intersect(float a, float b) { return std::max(a, b); }

V Rotate(V p, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Folds `p` into the sector of `count` around the origin that holds angle 0, mirrored about it.
V FoldAngle(V p, int count) {
  const float sector = kTau / count;
  float a = std::atan2(p.y, p.x);
  a = std::fmod(std::fmod(a + sector / 2, sector) + sector, sector) - sector / 2;
  return V(std::cos(a), std::fabs(std::sin(a))) * p.Magnitude();
}

// The outward direction of a distance field at `p`, from central differences `eps` apart.
template <class Field>
V Gradient(const Field& field, V p, float eps) {
  const float dx = field(p + V(eps, 0)) - field(p - V(eps, 0));
  const float dy = field(p + V(0, eps)) - field(p - V(0, eps));
  return V(dx, dy).Normalized();
}

// The average outward slope of a distance field over a disc of `radius` around `p`: a unit vector
// away from the field's creases, shorter and turning smoothly across them.
template <class Field>
V SmoothSlope(const Field& field, V p, float radius, float eps) {
  V sum;
  for (int i = 0; i < 9; ++i) {
    const float a = i * (kTau / 8);
    const V q = i == 8 ? p : p + V(std::cos(a), std::sin(a)) * radius;
    sum += V(field(q + V(eps, 0)) - field(q - V(eps, 0)),
             field(q + V(0, eps)) - field(q - V(0, eps))) /
           (2 * eps);
  }
  const V slope = sum / 9.0f;
  return slope.Magnitude() > 1 ? slope.Normalized() : slope;
}

float Smoothstep(float e0, float e1, float x) {
  const float t = mathf::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// ---------------------------------------------------------------------------------------------
// Rasterising.

// Coverage of a pixel whose centre is `d` pixels from an edge (negative inside).
float Cover(float d) { return mathf::Clamp01(0.5f - d); }

// A colour being built up, premultiplied so layers can be stacked with `Over`.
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

// Maps pixel positions to a drawing's own units: `scale` pixels a unit, origin at `origin`.
struct Frame {
  V origin;
  float scale = 1;

  V Local(V pixel) const { return (pixel - origin) / scale; }
  float Cover(float d) const { return engine::Cover(d * scale); }
};

bool ValidSide(int side) { return side > 0 && side <= SpriteMaker::kMaxSide; }

// Calls `shade(pixelCentre)` for every pixel.
template <class Shade>
Bitmap Render(int width, int height, Shade&& shade) {
  if (!ValidSide(width) || !ValidSide(height)) return {};
  Bitmap bitmap = Bitmap::Create(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.Set(x, y, shade(V(x + 0.5f, y + 0.5f)).ToPixel());
  }
  return bitmap;
}

// A square frame in normalised units: 1 unit = the bitmap side, origin at the centre.
Frame SquareFrame(int size) { return {V(size * 0.5f, size * 0.5f), static_cast<float>(size)}; }

// A square frame whose unit is the drawable side (the bitmap minus its margins).
Frame ContentFrame(int size) {
  return {V(size * 0.5f, size * 0.5f), std::max(size - 2 * SpriteMaker::kMarginPixels, 1.0f)};
}

// ---------------------------------------------------------------------------------------------
// Lighting: one light from the top left of the screen, seen from straight ahead.

// Unit vectors towards the light and halfway between it and the viewer; held in function
// statics so sprites baked during another file's static start-up still see them.
const Vector3& Light() {
  static const Vector3 light = Vector3(-0.48f, -0.62f, 0.62f).Normalized();
  return light;
}
const Vector3& Halfway() {
  static const Vector3 halfway = (Light() + Vector3(0, 0, 1)).Normalized();
  return halfway;
}

// Grey level of a glossy white surface facing `normal`: 0.93 when it faces the viewer.
float Gloss(Vector3 normal, float shine = 0.3f) {
  const float diffuse = Vector3::Dot(normal, Light()) - Light().z;
  const float spec = std::pow(std::max(Vector3::Dot(normal, Halfway()), 0.0f), 40.0f);
  return mathf::Clamp01(0.93f + 0.24f * diffuse + shine * spec);
}

// The normal of a rounded edge: `outward` is the edge's direction in the image plane and `lean`
// (-1..1) how far the surface has turned from facing the viewer towards it (negative: away).
Vector3 EdgeNormal(V outward, float lean) {
  lean = std::clamp(lean, -1.0f, 1.0f);
  return {outward.x * lean, outward.y * lean, std::sqrt(1 - lean * lean)};
}

// The normal of a surface bevelled over `bevel` units in from an edge `depth` units away;
// a slope shorter than 1 (see SmoothSlope) flattens it.
Vector3 BevelNormal(V slope, float depth, float bevel) {
  const float lean = 1 - mathf::Clamp01(depth / bevel);
  const V tilt = slope * (lean * lean * (3 - 2 * lean));
  return {tilt.x, tilt.y, std::sqrt(std::max(1 - V::Dot(tilt, tilt), 0.0f))};
}

Color Shaded(Color base, float light) {
  if (light < 1) return {base.r * light, base.g * light, base.b * light, base.a};
  const float t = light - 1;
  return Color::Lerp(base, Color::White(), t).WithAlpha(base.a);
}

// ---------------------------------------------------------------------------------------------
// Piece shapes.

struct PieceGeometry {
  SpriteShape shape;
  float h;  // half the drawn extent
  float r;  // corner radius
  float R;  // triangle: distance from the centroid to a sharp corner
};

PieceGeometry MeasurePiece(SpriteShape shape, int size, float cornerRadiusRatio) {
  PieceGeometry g{shape, 0.5f - SpriteMaker::kMarginPixels / std::max(size, 1), 0, 0};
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

}  // namespace

const char* IconKindName(IconKind kind) {
  switch (kind) {
    case IconKind::Settings:
      return "Settings";
    case IconKind::Restart:
      return "Restart";
    case IconKind::Close:
      return "Close";
    case IconKind::Play:
      return "Play";
    case IconKind::Home:
      return "Home";
    case IconKind::Lock:
      return "Lock";
    case IconKind::Check:
      return "Check";
    case IconKind::Plus:
      return "Plus";
    case IconKind::Shop:
      return "Shop";
    case IconKind::Sound:
      return "Sound";
    case IconKind::SoundOff:
      return "SoundOff";
    case IconKind::Vibration:
      return "Vibration";
    case IconKind::Back:
      return "Back";
    case IconKind::Hammer:
      return "Hammer";
    case IconKind::Bomb:
      return "Bomb";
    case IconKind::Plane:
      return "Plane";
    case IconKind::ColorBall:
      return "ColorBall";
    case IconKind::Gift:
      return "Gift";
    case IconKind::Spin:
      return "Spin";
  }
  return "Unknown";
}

SpriteOutline SpriteMaker::Outline(SpriteShape shape, int size, float cornerRadiusRatio) {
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

std::array<Vector2, 3> SpriteMaker::TriangleVertices(int size, float cornerRadiusRatio) {
  const float R = MeasurePiece(SpriteShape::Triangle, size, cornerRadiusRatio).R;
  return {V(0, R), V(-R * kSqrt3 / 2, -R / 2), V(R * kSqrt3 / 2, -R / 2)};
}

namespace {

/// The last bitmaps one drawing function made, by its arguments: a game draws the same few again
/// at every scene load.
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

}  // namespace

Bitmap SpriteMaker::Ring(int size, float innerRatio, SpriteShape shape, float cornerRadiusRatio) {
  static BitmapMemo<int, float, SpriteShape, float> memo;
  return memo.Get([&] { return DrawRing(size, innerRatio, shape, cornerRadiusRatio); }, size,
                  innerRatio, shape, cornerRadiusRatio);
}

Bitmap SpriteMaker::DrawRing(int size, float innerRatio, SpriteShape shape,
                             float cornerRadiusRatio) {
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

Bitmap SpriteMaker::Disc(int size) {
  if (!ValidSide(size)) return {};
  return FilledPiece(size, PieceField(MeasurePiece(SpriteShape::Circle, size, 0)));
}

Bitmap SpriteMaker::Square(int size, float cornerRadiusRatio) {
  if (!ValidSide(size)) return {};
  return FilledPiece(size, PieceField(MeasurePiece(SpriteShape::Square, size, cornerRadiusRatio)));
}

Bitmap SpriteMaker::Triangle(int size, float cornerRadiusRatio) {
  if (!ValidSide(size)) return {};
  return FilledPiece(size,
                     PieceField(MeasurePiece(SpriteShape::Triangle, size, cornerRadiusRatio)));
}

// ---------------------------------------------------------------------------------------------
// Pickups and props.

namespace {

// An egg standing up (y down): the bottom is a half circle of radius `ra`, the top two arcs
// meeting in a point rounded by `rb`.
float EggField(V p, float ra, float rb) {
  const float x = std::fabs(p.x), y = -p.y;
  const float r = ra - rb;
  if (y < 0) return V(x, y).Magnitude() - r - rb;
  if (kSqrt3 * (x + r) < y) return V(x, y - kSqrt3 * r).Magnitude() - rb;
  return V(x + r, y).Magnitude() - 2 * r - rb;
}

// A heart (y down) whose bottom tip is at the origin and whose lobes reach y = -1.104.
float HeartField(V p) {
  const float x = std::fabs(p.x), y = -p.y;
  if (x + y > 1) return (V(x, y) - V(0.25f, 0.75f)).Magnitude() - std::sqrt(2.0f) / 4;
  const float toCleft = V::Dot(V(x, y - 1), V(x, y - 1));
  const float t = 0.5f * std::max(x + y, 0.0f);
  const float toSide = V::Dot(V(x - t, y - t), V(x - t, y - t));
  return std::sqrt(std::min(toCleft, toSide)) * (x - y > 0 ? 1.0f : -1.0f);
}

}  // namespace

Bitmap SpriteMaker::Egg(int size) {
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

Bitmap SpriteMaker::Candy(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  const float body = 0.25f;
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    // Both wrapper ends at once: a fan from the twist out to the frilled edge, and the knot.
    const V end(std::fabs(p.x), p.y);
    const float dWrap =
        Polygon(end, {V(0.27f, -0.03f), V(0.47f, -0.2f), V(0.47f, 0.2f), V(0.27f, 0.03f)}) - 0.025f;
    const float dKnot = Box(end - V(0.27f, 0), V(0.035f, 0.075f), 0.03f);
    const float dBody = Circle(p, body);
    const float cover = f.Cover(Union(Union(dBody, dWrap), dKnot));
    if (cover <= 0) return Paint{};
    // Pleats radiate from the twist; the frilled edge is a little darker.
    const V fromTwist = end - V(0.27f, 0);
    float wrap = 0.86f + 0.1f * std::cos(std::atan2(fromTwist.y, fromTwist.x) * 9.0f);
    wrap *= 1 - 0.12f * Smoothstep(0.38f, 0.47f, end.x);
    Paint paint = Paint::Grey(wrap);
    paint.Over(Color(0.72f, 0.72f, 0.72f), f.Cover(dKnot));
    // The sweet: a glossy ball with swirled stripes, anti-aliased by the swirl's slope.
    const float coverBody = f.Cover(dBody);
    if (coverBody > 0) {
      const float radius = std::max(p.Magnitude(), 1e-4f);
      const float swirl = std::sin(std::atan2(p.y, p.x) * 3 + radius * 14);
      const float slopePerPixel = std::sqrt(9 / (radius * radius) + 196) / f.scale;
      const float stripe = mathf::Clamp01(0.5f + swirl / slopePerPixel);
      const Vector3 n = BevelNormal(p / radius, -dBody, 0.2f);
      const float light = Gloss(n, 0.5f) * (0.8f + 0.2f * stripe);
      paint.Over(Color(light, light, light), coverBody);
    }
    return paint.Scaled(cover);
  });
}

namespace {

Color Rgb(int r, int g, int b) { return Color::Rgba8(r, g, b); }

// The plank shared by Plate and PlateHalf, in pixels around the bitmap centre.
struct PlateLayout {
  float halfW, halfH, radius, border, unit;

  PlateLayout(int width, int height) {
    const float m = SpriteMaker::kMarginPixels;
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

Frame CentreFrame(int width, int height) { return {V(width * 0.5f, height * 0.5f), 1}; }

}  // namespace

Bitmap SpriteMaker::Plate(int width, int height) {
  static BitmapMemo<int, int> memo;
  return memo.Get([&] { return DrawPlate(width, height); }, width, height);
}

Bitmap SpriteMaker::DrawPlate(int width, int height) {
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

Bitmap SpriteMaker::PlateHalf(int width, int height, bool left) {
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

Bitmap SpriteMaker::Star(int size) {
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

Bitmap SpriteMaker::Coin(int size) {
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

Bitmap SpriteMaker::Heart(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  // The heart field is 1.207 wide and 1.104 tall; fit the width and centre the height.
  const float scale = 1.0f / 1.2072f;
  const V tip(0, 1.104f * scale / 2);
  const auto field = [&](V p) { return HeartField((p - tip) / scale) * scale; };
  const float eps = 0.5f / f.scale;
  const Color red = Rgb(246, 52, 82), dark = Rgb(200, 24, 62);
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const float d = field(p);
    const float cover = f.Cover(d);
    if (cover <= 0) return Paint{};
    const Vector3 n = BevelNormal(SmoothSlope(field, p, 0.08f, eps), -d, 0.16f);
    const Color base = Color::Lerp(red, dark, Smoothstep(-0.3f, 0.5f, p.x * 0.5f + p.y));
    Paint paint = Paint::Of(Shaded(base, Gloss(n, 0.0f) + 0.05f));
    // A white shine on the left lobe.
    const V s = Rotate(p - V(-0.2f, -0.2f), -0.75f);
    paint.Over(Color(1, 1, 1, 0.75f), f.Cover(Box(s, V(0.09f, 0.04f), 0.04f)));
    paint.Over(Color(1, 1, 1, 0.75f), f.Cover(Circle(p - V(-0.06f, -0.3f), 0.03f)));
    return paint.Scaled(cover);
  });
}

// ---------------------------------------------------------------------------------------------
// Interface.

Bitmap SpriteMaker::Panel(int width, int height, float cornerRadius, float border) {
  if (!ValidSide(width) || !ValidSide(height)) return {};
  const float m = kMarginPixels;
  const float shadow = static_cast<float>(PanelShadowPixels(height));
  const V half(width * 0.5f - m, (height - shadow) * 0.5f - m);
  const V centre(width * 0.5f, m + half.y);
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
  const float rim = std::clamp(border, 0.0f, std::min(half.x, half.y));
  return Render(width, height, [&](V px) {
    const V p = px - centre;
    const float d = Box(p, half, radius);
    // A soft shadow, offset down, peeking out under the body.
    Paint paint = Paint::Of(Color(0, 0, 0, 0.22f),
                            mathf::Clamp01((0.5f - Box(p - V(0, shadow), half, radius)) / shadow));
    const float body = Cover(d);
    if (body > 0) {
      Paint top = Paint::Grey(1.0f);
      if (rim > 0) {
        // The border darkens towards the outside edge.
        const float inRim = mathf::Clamp01(-d / rim);
        top.Over(Color(0.76f, 0.76f, 0.76f), Cover(-(d + rim)) * (1 - 0.35f * inRim));
      }
      top = top.Scaled(body);
      paint = {top.r + paint.r * (1 - top.a), top.g + paint.g * (1 - top.a),
               top.b + paint.b * (1 - top.a), top.a + paint.a * (1 - top.a)};
    }
    return paint;
  });
}

Bitmap SpriteMaker::Button(int width, int height, float cornerRadius) {
  if (!ValidSide(width) || !ValidSide(height)) return {};
  const float m = kMarginPixels;
  const float bevel = static_cast<float>(ButtonBevelPixels(height));
  const V half(width * 0.5f - m, (height - bevel) * 0.5f - m);
  const V centre(width * 0.5f, m + half.y);
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
  return Render(width, height, [&](V px) {
    const V p = px - centre;
    const float dBase = Box(p - V(0, bevel), half, radius);
    const float dFace = Box(p, half, radius);
    const float cover = Cover(std::min(dBase, dFace));
    if (cover <= 0) return Paint{};
    Paint paint = Paint::Grey(0.62f);
    // Face: a gentle vertical gradient and a gloss on its upper half.
    const float t = (p.y + half.y) / (2 * half.y);
    Paint face = Paint::Grey(mathf::Lerp(0.97f, 0.86f, mathf::Clamp01(t)));
    const float glossH = half.y * 0.45f;
    const float dGloss =
        Box(p - V(0, -half.y * 0.42f), V(half.x - half.y * 0.3f, glossH), std::min(radius, glossH));
    face.Over(Color(1, 1, 1, 0.45f), Cover(dGloss));
    paint.Over(Color(face.r, face.g, face.b), Cover(dFace));
    return paint.Scaled(cover);
  });
}

// ---------------------------------------------------------------------------------------------
// Icons, drawn in units of the drawable side with the origin at the centre (y down).

namespace {

float Speaker(V p) {
  const float box = Box(p - V(-0.3f, 0), V(0.08f, 0.1f), 0.03f);
  const float cone =
      Polygon(p, {V(-0.26f, -0.09f), V(-0.06f, -0.27f), V(-0.06f, 0.27f), V(-0.26f, 0.09f)}) -
      0.03f;
  return Union(box, cone);
}

float IconField(IconKind kind, V p) {
  switch (kind) {
    case IconKind::Settings: {
      const V q = FoldAngle(p, 8);
      const float tooth =
          Polygon(q, {V(0.26f, -0.075f), V(0.41f, -0.05f), V(0.41f, 0.05f), V(0.26f, 0.075f)}) -
          0.025f;
      return Subtract(Union(Circle(p, 0.31f), tooth), Circle(p, 0.12f));
    }
    case IconKind::Restart: {
      const float r = 0.29f, from = -45 * kDeg2Rad, to = 225 * kDeg2Rad;
      const V end = V(std::cos(to), std::sin(to)) * r;
      const V along(-std::sin(to), std::cos(to)), out(std::cos(to), std::sin(to));
      const float head =
          Polygon(p, {end + out * 0.18f, end + along * 0.2f, end - out * 0.18f}) - 0.02f;
      return Union(Arc(p, r, from, to - 0.1f, 0.075f), head);
    }
    case IconKind::Close:
      return Union(Segment(p, V(-0.28f, -0.28f), V(0.28f, 0.28f), 0.09f),
                   Segment(p, V(-0.28f, 0.28f), V(0.28f, -0.28f), 0.09f));
    case IconKind::Play:
      return Polygon(p, {V(-0.2f, -0.31f), V(0.34f, 0), V(-0.2f, 0.31f)}) - 0.07f;
    case IconKind::Home: {
      const float roof = Polygon(p, {V(0, -0.37f), V(0.39f, -0.02f), V(-0.39f, -0.02f)}) - 0.04f;
      const float walls = Box(p - V(0, 0.16f), V(0.27f, 0.25f), 0.04f);
      const float door = Box(p - V(0, 0.27f), V(0.075f, 0.16f), 0.04f);
      const float chimney = Box(p - V(0.22f, -0.24f), V(0.05f, 0.12f), 0.02f);
      return Subtract(Union(Union(roof, walls), chimney), door);
    }
    case IconKind::Lock: {
      const float body = Box(p - V(0, 0.14f), V(0.32f, 0.25f), 0.08f);
      const V s = p - V(0, -0.12f);
      const float shackle = Union(Arc(s, 0.19f, kPi, kTau, 0.065f),
                                  Union(Segment(s, V(-0.19f, 0), V(-0.19f, 0.14f), 0.065f),
                                        Segment(s, V(0.19f, 0), V(0.19f, 0.14f), 0.065f)));
      const float hole =
          Union(Circle(p - V(0, 0.1f), 0.07f), Segment(p, V(0, 0.1f), V(0, 0.24f), 0.035f));
      return Subtract(Union(body, shackle), hole);
    }
    case IconKind::Check:
      return Polyline(p, {V(-0.3f, 0.02f), V(-0.09f, 0.23f), V(0.32f, -0.22f)}, 0.09f);
    case IconKind::Plus:
      return Union(Segment(p, V(-0.32f, 0), V(0.32f, 0), 0.09f),
                   Segment(p, V(0, -0.32f), V(0, 0.32f), 0.09f));
    case IconKind::Shop: {
      const float bag =
          Polygon(p, {V(-0.3f, -0.12f), V(0.3f, -0.12f), V(0.34f, 0.38f), V(-0.34f, 0.38f)}) -
          0.05f;
      const float handle = Arc(p - V(0, -0.13f), 0.15f, kPi, kTau, 0.045f);
      const float holes = Circle(V(std::fabs(p.x), p.y) - V(0.15f, -0.02f), 0.04f);
      return Union(Subtract(bag, holes), handle);
    }
    case IconKind::Sound: {
      const V w = p - V(-0.02f, 0);
      return Union(Speaker(p - V(0.02f, 0)),
                   Union(Arc(w, 0.17f, -0.8f, 0.8f, 0.045f), Arc(w, 0.32f, -0.85f, 0.85f, 0.045f)));
    }
    case IconKind::SoundOff: {
      const V x = p - V(0.26f, 0);
      return Union(Speaker(p - V(0.02f, 0)),
                   Union(Segment(x, V(-0.1f, -0.1f), V(0.1f, 0.1f), 0.05f),
                         Segment(x, V(-0.1f, 0.1f), V(0.1f, -0.1f), 0.05f)));
    }
    case IconKind::Vibration: {
      const float phone = Subtract(Box(p, V(0.15f, 0.27f), 0.06f), Box(p, V(0.09f, 0.2f), 0.02f));
      const float dot = Circle(p - V(0, 0.235f), 0.022f);
      const V side(std::fabs(p.x), p.y);
      const float zig = Polyline(
          side, {V(0.25f, -0.18f), V(0.33f, -0.09f), V(0.25f, 0), V(0.33f, 0.09f), V(0.25f, 0.18f)},
          0.035f);
      return Union(Union(phone, dot), zig);
    }
    case IconKind::Back:
      return Union(Segment(p, V(-0.3f, 0), V(0.32f, 0), 0.085f),
                   Polyline(p, {V(-0.06f, -0.25f), V(-0.3f, 0), V(-0.06f, 0.25f)}, 0.085f));
    case IconKind::Hammer: {
      const V q = Rotate(p - V(0.02f, 0.02f), -45 * kDeg2Rad);
      const float head = Box(q - V(0, -0.2f), V(0.27f, 0.11f), 0.04f);
      const float face = Box(q - V(0.27f, -0.2f), V(0.04f, 0.14f), 0.03f);
      const float handle = Segment(q, V(0, -0.1f), V(0, 0.42f), 0.065f);
      return Union(Union(head, face), handle);
    }
    case IconKind::Bomb: {
      const V b = p - V(-0.05f, 0.08f);
      const float body = Circle(b, 0.31f);
      const float cap = Box(Rotate(b - V(0.2f, -0.2f), 45 * kDeg2Rad), V(0.08f, 0.07f), 0.02f);
      const float fuse = Arc(p - V(0.36f, -0.17f), 0.17f, 180 * kDeg2Rad, 265 * kDeg2Rad, 0.03f);
      const V s = FoldAngle(p - V(0.36f, -0.36f), 4);
      const float spark = Polygon(s, {V(0, 0), V(0.1f, -0.01f), V(0.1f, 0.01f)}) - 0.015f;
      const float shine = Arc(b, 0.2f, 195 * kDeg2Rad, 245 * kDeg2Rad, 0.035f);
      return Union(Union(Subtract(Union(body, cap), shine), fuse), spark);
    }
    case IconKind::Plane: {
      const V q = Rotate(p, -45 * kDeg2Rad);
      const float body = Segment(q, V(0, -0.4f), V(0, 0.34f), 0.065f);
      const float wings = Polygon(q, {V(0, -0.14f), V(0.4f, 0.08f), V(0.4f, 0.15f), V(0, 0.05f),
                                      V(-0.4f, 0.15f), V(-0.4f, 0.08f)}) -
                          0.025f;
      const float tail = Polygon(q, {V(0, 0.24f), V(0.16f, 0.35f), V(0.16f, 0.39f), V(0, 0.35f),
                                     V(-0.16f, 0.39f), V(-0.16f, 0.35f)}) -
                         0.02f;
      return Union(Union(body, wings), tail);
    }
    case IconKind::Gift: {
      const float box = Box(p - V(0, 0.15f), V(0.3f, 0.23f), 0.04f);
      const float lid = Box(p - V(0, -0.12f), V(0.36f, 0.08f), 0.04f);
      const float slits = Union(Box(V(std::fabs(p.x) - 0.08f, p.y), V(0.018f, 0.6f), 0),
                                Box(p - V(0, -0.025f), V(0.6f, 0.018f), 0));
      const V b(std::fabs(p.x), p.y);
      const float bow =
          Union(Annulus(b - V(0.12f, -0.29f), 0.075f, 0.035f), Circle(p - V(0, -0.24f), 0.05f));
      return Union(Subtract(Union(box, lid), slits), bow);
    }
    case IconKind::Spin: {
      const V w = p - V(0, 0.04f);
      const float rim = Annulus(w, 0.37f, 0.05f);
      // Eight slices parted by thin spokes.
      const V f = FoldAngle(w, 8);
      const float side = V::Dot(f, V(-std::sin(kPi / 8), std::cos(kPi / 8))) + 0.022f;
      const float wedge = Subtract(Intersect(Circle(w, 0.29f), side), Circle(w, 0.1f));
      const float hub = Circle(w, 0.055f);
      const float pointer = Polygon(p, {V(-0.09f, -0.47f), V(0.09f, -0.47f), V(0, -0.29f)}) - 0.02f;
      return Union(Subtract(Union(Union(rim, wedge), hub), pointer - 0.04f), pointer);
    }
    case IconKind::ColorBall:
      return Circle(p, 0.42f);
  }
  return 1e9f;
}

// The one icon in its own colours: a glossy ball swirled with six rainbow bands.
Bitmap ColorBallIcon(int size) {
  static const Color kBands[6] = {Rgb(255, 64, 72), Rgb(255, 156, 40), Rgb(255, 224, 52),
                                  Rgb(80, 204, 84), Rgb(56, 150, 255), Rgb(170, 90, 240)};
  const Frame f = ContentFrame(size);
  const float radius = 0.42f, twist = 1.6f;
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const float d = Circle(p, radius);
    const float cover = f.Cover(d);
    if (cover <= 0) return Paint{};
    // Band k holds the points whose turn (angle plus twist times radius) is in k/6..(k+1)/6;
    // a border pixel mixes the two bands by its distance to the border.
    const float r = std::max(p.Magnitude(), 1e-4f);
    const float turn = (std::atan2(p.y, p.x) / kTau + r * twist) * 6;
    const float at = std::fmod(std::fmod(turn, 6.0f) + 6.0f, 6.0f);
    const int band = static_cast<int>(at) % 6;
    const float into = at - std::floor(at);
    const float slopePerPixel = 6 * std::sqrt(1 / (kTau * kTau * r * r) + twist * twist) / f.scale;
    const bool nearStart = into < 0.5f;
    const float own = mathf::Clamp01(0.5f + (nearStart ? into : 1 - into) / slopePerPixel);
    const Color mixed = Color::Lerp(kBands[(band + (nearStart ? 5 : 1)) % 6], kBands[band], own);
    const Vector3 n = BevelNormal(p / r, -d, 0.3f);
    Paint paint = Paint::Of(Shaded(mixed, Gloss(n, 0.7f) + 0.04f));
    paint.Over(Color(1, 1, 1, 0.6f),
               f.Cover(Box(Rotate(p - V(-0.17f, -0.2f), -0.7f), V(0.09f, 0.04f), 0.04f)));
    return paint.Scaled(cover);
  });
}

}  // namespace

Bitmap SpriteMaker::Icon(IconKind kind, int size) {
  if (!ValidSide(size)) return {};
  if (kind == IconKind::ColorBall) return ColorBallIcon(size);
  const Frame f = ContentFrame(size);
  return Render(size, size, [&](V px) {
    const float cover = f.Cover(IconField(kind, f.Local(px)));
    return Paint::Grey(1.0f, cover);
  });
}

}  // namespace engine
