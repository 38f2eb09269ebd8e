/*
 * Draws the interface's glyphs, panels and buttons from signed distances, negative inside a shape,
 * with y running down. Icon passes a kind's distance function to FillShape, except for the colour
 * ball, which has a painter of its own. Panel and Button work directly in pixels round a centre
 * moved up, so that the bottom rows stay free for the shadow or the bevel. Those rows are counted
 * by the header's constexpr functions, and the drawing must go on using the same ones for the two
 * to agree.
 */
#include "game/art/ui_art.h"

#include "engine/render/draw_kit.h"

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

// Shared by the Sound and SoundOff glyphs. The box overlaps the narrow left end of the cone, so no
// gap shows between them, and the 0.03 taken off the polygon's distance rounds its corners.
float Speaker(V p) {
  const float box = Box(p - V(-0.3f, 0), V(0.08f, 0.1f), 0.03f);
  const float cone =
      Polygon(p, {V(-0.26f, -0.09f), V(-0.06f, -0.27f), V(-0.06f, 0.27f), V(-0.26f, 0.09f)}) -
      0.03f;
  return Union(box, cone);
}

// Returns the distance from `p` to the glyph's outline, in units of the picture's side from its
// centre. The result is one colour, so inner detail can only come from clear gaps: what must stay
// visible on top of a shape is cut out of it with Subtract, or added after the cut.
float IconField(IconKind kind, V p) {
  switch (kind) {
    case IconKind::Settings: {
      // Folding into eight sectors repeats the one tooth eight times. The tooth starts at 0.26,
      // inside the disc of radius 0.31, so that the two join without a gap.
      const V q = FoldAngle(p, 8);
      const float tooth =
          Polygon(q, {V(0.26f, -0.075f), V(0.41f, -0.05f), V(0.41f, 0.05f), V(0.26f, 0.075f)}) -
          0.025f;
      return Subtract(Union(Circle(p, 0.31f), tooth), Circle(p, 0.12f));
    }
    case IconKind::Restart: {
      // As y runs down, growing angles turn clockwise on the screen: the stroke starts at the
      // upper right, passes the bottom and ends at the upper left, leaving the gap at the top.
      const float r = 0.29f, from = -45 * kDeg2Rad, to = 225 * kDeg2Rad;
      const V end = V(std::cos(to), std::sin(to)) * r;
      const V along(-std::sin(to), std::cos(to)), out(std::cos(to), std::sin(to));
      const float head =
          Polygon(p, {end + out * 0.18f, end + along * 0.2f, end - out * 0.18f}) - 0.02f;
      // The stroke stops 0.1 radians before the base of the arrow head, so that it does not show
      // past the narrowing head.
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
      // The door is cut last, from the whole house, and reaches to 0.43 where the walls end at
      // 0.41, so the opening has no sill.
      return Subtract(Union(Union(roof, walls), chimney), door);
    }
    case IconKind::Lock: {
      const float body = Box(p - V(0, 0.14f), V(0.32f, 0.25f), 0.08f);
      const V s = p - V(0, -0.12f);
      // From kPi to kTau is the upper half circle here. The legs go down to 0.02 and the body's
      // top is at -0.11, so they overlap.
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
      // Taking the absolute value of x mirrors the picture, so one circle makes both holes.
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
      // The mirrored x draws the zigzag on both sides of the phone.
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
      // Turning the point instead of the shapes tilts the whole hammer the opposite way, so its
      // parts can be written upright.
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
      // The fuse begins beside the cap at (0.19, -0.17) and ends near (0.36, -0.36), the centre of
      // the spark.
      const float fuse = Arc(p - V(0.36f, -0.17f), 0.17f, 180 * kDeg2Rad, 265 * kDeg2Rad, 0.03f);
      const V s = FoldAngle(p - V(0.36f, -0.36f), 4);
      const float spark = Polygon(s, {V(0, 0), V(0.1f, -0.01f), V(0.1f, 0.01f)}) - 0.015f;
      const float shine = Arc(b, 0.2f, 195 * kDeg2Rad, 245 * kDeg2Rad, 0.035f);
      // The shine is cut out of the body and cap before the fuse and spark are added, so it cannot
      // eat into them.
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
      // Two upright slits at x = -0.08 and 0.08 leave the ribbon between them, and the level one
      // parts the lid from the box. They are longer than the present, so they cut right through
      // it.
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
      // This is negative only for points more than 0.022 short of the sector's edge at 22.5
      // degrees, which leaves a clear strip in each of the eight sectors.
      const float side = V::Dot(f, V(-std::sin(kPi / 8), std::cos(kPi / 8))) + 0.022f;
      const float wedge = Subtract(Intersect(Circle(w, 0.29f), side), Circle(w, 0.1f));
      const float hub = Circle(w, 0.055f);
      const float pointer = Polygon(p, {V(-0.09f, -0.47f), V(0.09f, -0.47f), V(0, -0.29f)}) - 0.02f;
      // The grown copy of the pointer clears a 0.04 wide margin in the wheel before the pointer
      // itself is added; without it the two would run together into one shape.
      return Union(Subtract(Union(Union(rim, wedge), hub), pointer - 0.04f), pointer);
    }
    case IconKind::ColorBall:
      return Circle(p, 0.42f);
  }
  // Reached only for a value that is none of the listed kinds. So large a distance is outside
  // everywhere, and the picture comes out clear.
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
    // Counted in bands, so whole numbers are borders. At a quarter turn and radius 0.2 it is (0.25
    // + 0.32) * 6 = 3.42: band 3, 0.42 of the way through.
    const float turn = (std::atan2(p.y, p.x) / kTau + r * twist) * 6;
    // fmod keeps the sign of its input, so a turn of -0.5 has 6 added to become 5.5, and the outer
    // fmod brings the values from 6 up back into range.
    const float at = std::fmod(std::fmod(turn, 6.0f) + 6.0f, 6.0f);
    const int band = static_cast<int>(at) % 6;
    const float into = at - std::floor(at);
    // The length of the gradient of `turn`: the angle's share is 1 / (tau * r), the twist's is
    // constant. Dividing by it below turns a part of a band into pixels, so the borders are
    // equally sharp at every radius. The floor under `r` keeps the division finite at the centre.
    const float slopePerPixel = 6 * std::sqrt(1 / (kTau * kTau * r * r) + twist * twist) / f.scale;
    const bool nearStart = into < 0.5f;
    // Exactly on a border the band gets half the colour, and half a pixel away all of it. For
    // example, `into` 0.1 with a slope of 0.4 gives 0.75.
    const float own = mathf::Clamp01(0.5f + (nearStart ? into : 1 - into) / slopePerPixel);
    // Adding 5 modulo 6 is the band before, adding 1 the band after, so the first and last colours
    // mix across the wrap too.
    const Color mixed = Color::Lerp(kBands[(band + (nearStart ? 5 : 1)) % 6], kBands[band], own);
    const Vector3 n = BevelNormal(p / r, -d, 0.3f);
    Paint paint = Paint::Of(Shaded(mixed, Gloss(n, 0.7f) + 0.04f));
    paint.Over(Color(1, 1, 1, 0.6f),
               f.Cover(Box(Rotate(p - V(-0.17f, -0.2f), -0.7f), V(0.09f, 0.04f), 0.04f)));
    return paint.Scaled(cover);
  });
}

}  // namespace

// The names are string literals, so callers may keep the pointer and must not free it. A value
// outside the enum gives "Unknown", not null.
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

Bitmap Panel(int width, int height, float cornerRadius, float border) {
  if (!ValidSide(width) || !ValidSide(height)) return {};
  const float m = kMarginPixels;
  const float shadow = static_cast<float>(PanelShadowPixels(height));
  // The body is shorter than the picture by the shadow's rows and sits against the top margin. At
  // height 240 the shadow takes 10 rows and half.y is 115 less the margin.
  const V half(width * 0.5f - m, (height - shadow) * 0.5f - m);
  const V centre(width * 0.5f, m + half.y);
  // A larger radius than half the shorter side is cut to it, which gives fully round ends.
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
  const float rim = std::clamp(border, 0.0f, std::min(half.x, half.y));
  return Render(width, height, [&](V px) {
    // Distances here are in pixels already, so the plain Cover serves without a frame's scale.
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
        // d + rim is positive only within `rim` pixels of the edge, and its negation makes that
        // strip the inside. The grey has full strength at the outer edge and 0.65 at the inner
        // one, where white mixes it up to about 0.84.
        top.Over(Color(0.76f, 0.76f, 0.76f), Cover(-(d + rim)) * (1 - 0.35f * inRim));
      }
      top = top.Scaled(body);
      // The body is put over the shadow by hand with colours already multiplied by alpha, so on an
      // edge pixel the shadow shows through just the part the body leaves open.
      paint = {top.r + paint.r * (1 - top.a), top.g + paint.g * (1 - top.a),
               top.b + paint.b * (1 - top.a), top.a + paint.a * (1 - top.a)};
    }
    return paint;
  });
}

Bitmap Button(int width, int height, float cornerRadius) {
  if (!ValidSide(width) || !ValidSide(height)) return {};
  const float m = kMarginPixels;
  const float bevel = static_cast<float>(ButtonBevelPixels(height));
  // Face and bevel are the same rectangle, the bevel's copy moved down. At height 90 the bevel
  // takes 10 rows and half.y is 40 less the margin.
  const V half(width * 0.5f - m, (height - bevel) * 0.5f - m);
  const V centre(width * 0.5f, m + half.y);
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
  return Render(width, height, [&](V px) {
    const V p = px - centre;
    const float dBase = Box(p - V(0, bevel), half, radius);
    const float dFace = Box(p, half, radius);
    // The smaller distance is the outline of both shapes together. Alpha is taken from it once, so
    // no seam shows where the face meets the bevel.
    const float cover = Cover(std::min(dBase, dFace));
    if (cover <= 0) return Paint{};
    // The darker grey fills the whole outline first; the face then hides all but the strip at the
    // bottom.
    Paint paint = Paint::Grey(0.62f);
    // Face: a gentle vertical gradient and a gloss on its upper half.
    const float t = (p.y + half.y) / (2 * half.y);
    Paint face = Paint::Grey(mathf::Lerp(0.97f, 0.86f, mathf::Clamp01(t)));
    // The gloss is centred 0.42 half-heights above the middle, so it runs from 0.87 above it to
    // 0.03 below.
    const float glossH = half.y * 0.45f;
    const float dGloss =
        Box(p - V(0, -half.y * 0.42f), V(half.x - half.y * 0.3f, glossH), std::min(radius, glossH));
    face.Over(Color(1, 1, 1, 0.45f), Cover(dGloss));
    // Alpha is dropped here, which loses nothing: the face began opaque and the gloss only
    // lightened it.
    paint.Over(Color(face.r, face.g, face.b), Cover(dFace));
    return paint.Scaled(cover);
  });
}

Bitmap Icon(IconKind kind, int size) {
  if (kind == IconKind::ColorBall) return ColorBallIcon(size);
  return FillShape(size, [kind](V p) { return IconField(kind, p); });
}

}  // namespace game::art
