/*
 * Computes the wheel's pictures pixel by pixel from distances to simple shapes. In each Render
 * callback the pixel becomes a local point with y running down, negative distances count as
 * inside, and paints are laid over one another from back to front. Studs and bulbs are described
 * once and repeated round the circle by folding the point's angle. CoinPile works otherwise: it
 * stamps one coin bitmap at several places.
 */
#include "game/art/spin_art.h"

#include "engine/render/draw_kit.h"
#include "game/art/prop_art.h"

#include <array>
#include <cmath>
#include <span>
#include <vector>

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

const Color kGold = Rgb(255, 204, 64), kGoldDeep = Rgb(214, 132, 18);
const Color kRimViolet = Rgb(74, 48, 168), kRimDeep = Rgb(40, 26, 104);

/// The angle of `p` folded into one of `count` equal sectors, and `p` turned to the sector's
/// middle, so that one stud drawn on the x axis repeats round the circle.
V Folded(V p, int count) {
  // With 12 sectors the step is 30 degrees: a point at 50 degrees rounds to sector 2 and comes out
  // at -10, its radius kept. The folded shape must fit inside one sector, here 15 degrees either
  // side of the axis, or it is cut at the border.
  const float step = kTau / static_cast<float>(count);
  float a = std::atan2(p.y, p.x);
  a -= step * std::round(a / step);
  const float r = p.Magnitude();
  return V(std::cos(a) * r, std::sin(a) * r);
}

}  // namespace

Bitmap WheelRim(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  constexpr float kOuter = 0.5f, kInner = 0.425f, kBulbR = 0.0175f, kBulbAt = 0.4625f;
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const float r = p.Magnitude();
    const float cover = f.Cover(Circle(p, kOuter));
    // From here on the layers are painted as if the disc filled the pixel; the one Scaled(cover)
    // at the end cuts the outer edge for all of them.
    if (cover <= 0) return Paint{};
    // The band's face leans out towards its edges; the light falls from the top left.
    const float across = mathf::Clamp01((r - kInner) / (kOuter - kInner)) * 2 - 1;
    // The exact centre has no direction, so a fixed unit vector avoids dividing by zero.
    const V out = r > 0 ? p / r : V(0, -1);
    const Vector3 n = EdgeNormal(out, across * 0.7f);
    Paint paint = Paint::Of(kRimDeep);
    paint.Over(Shaded(kRimViolet, Gloss(n, 0.35f) + 0.08f), f.Cover(Annulus(p, 0.4625f, 0.036f)));
    // This ring runs from radius 0.488 to 0.5, so its outer side coincides with the disc's edge.
    paint.Over(Shaded(kGold, Gloss(EdgeNormal(out, 0.6f), 0.5f) + 0.1f),
               f.Cover(std::fabs(r - kOuter + 0.006f) - 0.006f));
    paint.Over(Shaded(kGoldDeep, 1.0f), f.Cover(std::fabs(r - kInner) - 0.005f));
    // Sixteen bulbs, warm white and gold in turn, each in a soft glow.
    const V turned = Rotate(p, kTau / 32);
    // The turn by half a bulb spacing puts two bulbs astride the top instead of one on it. The
    // index runs from -8 to 8, and both ends are the same bulb at the seam of atan2; both are
    // even, so its colour does not split.
    const long index = std::lround(std::atan2(turned.y, turned.x) / (kTau / 16));
    const V q = Folded(turned, 16);
    const Color bulb = index % 2 == 0 ? Rgb(255, 250, 226) : Rgb(255, 214, 90);
    const float dBulb = Circle(q - V(kBulbAt, 0), kBulbR);
    // dBulb + kBulbR is the distance from the bulb's centre, so the glow fades evenly to nothing
    // at 2.4 bulb radii, which is 0.042.
    paint.Over(bulb.WithAlpha(0.35f), mathf::Clamp01(1 - (dBulb + kBulbR) / (kBulbR * 2.4f)));
    paint.Over(bulb, f.Cover(dBulb));
    paint.Over(Color(1, 1, 1, 0.8f), f.Cover(Circle(q - V(kBulbAt - 0.005f, -0.005f), 0.006f)));
    return paint.Scaled(cover);
  });
}

Bitmap WheelStuds(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  // Equal to the inner radius of WheelRim, so the band lies on that line when both are drawn at
  // one size and centre.
  constexpr float kAt = 0.425f;
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    Paint paint;
    paint.Over(kGoldDeep, f.Cover(std::fabs(p.Magnitude() - kAt) - 0.007f));
    const V q = Folded(p, 12);
    const float dStud = Circle(q - V(kAt, 0), 0.016f);
    // The offset in stud radii has length 1 at the stud's edge, where the normal leans 45 degrees;
    // at its centre the normal faces the viewer.
    const V out = (q - V(kAt, 0)) / 0.016f;
    paint.Over(Shaded(kGold, Gloss(Vector3(out.x * 0.7f, out.y * 0.7f, 0.7f).Normalized(), 0.6f)),
               f.Cover(dStud));
    return paint;
  });
}

Bitmap WheelHub(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  std::array<V, 10> star;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart alternate between the long and the short radius, the first
    // pointing straight up. The star reaches 0.2 up but only about 0.162 down, so the shift of
    // 0.012 brings it nearer the middle.
    const float a = (-90 + 36 * i) * kDeg2Rad;
    star[i] = V(std::cos(a), std::sin(a)) * (i % 2 == 0 ? 0.2f : 0.09f) + V(0, 0.012f);
  }
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const float d = Circle(p, 0.5f);
    const float cover = f.Cover(d);
    if (cover <= 0) return Paint{};
    const float r = p.Magnitude();
    const V out = r > 0 ? p / r : V(0, -1);
    Paint paint = Paint::Of(kGoldDeep);
    // The violet disc later hides all within 0.34, so of this shading only the lean from about
    // 0.34 to 0.55 is seen.
    paint.Over(Shaded(kGold, Gloss(EdgeNormal(out, (r / 0.5f) * 0.8f - 0.2f), 0.5f) + 0.1f),
               f.Cover(Circle(p, 0.47f)));
    paint.Over(Shaded(kRimViolet, 0.95f - 0.15f * p.y / 0.36f), f.Cover(Circle(p, 0.34f)));
    // Taking 0.015 off the distance moves the outline outwards and rounds the star's points.
    paint.Over(Color::White(), f.Cover(Polygon(p, std::span<const V>(star)) - 0.015f));
    // Shine across the top left of the gold.
    paint.Over(Color(1, 1, 1, 0.35f),
               f.Cover(Annulus(p, 0.41f, 0.025f)) * mathf::Clamp01(-(p.x + p.y) / 0.5f));
    return paint.Scaled(cover);
  });
}

Bitmap WheelPointer(int width, int height) {
  if (!ValidSide(width) || !ValidSide(height)) return {};
  const Frame f = CentreFrame(width, height);
  const float m = kMarginPixels + 1;
  const float headR = width * 0.5f - m;
  const V head(0, -height * 0.5f + width * 0.5f);
  const V tip(0, height * 0.5f - m);
  // The drop: the head and the two lines from it that meet at the tip.
  const float away = (tip - head).Magnitude();
  // Head centre, tip and touching point form a right triangle: with a head radius of 30 and 50
  // between centre and tip, the angle at the tip is about 36.9 degrees and each side is 40 long.
  const float tangent = std::asin(std::min(1.0f, headR / away));
  const V toHead = (head - tip) / away;
  const V left = tip + Rotate(toHead, tangent) * std::sqrt(away * away - headR * headR);
  const V right = tip + Rotate(toHead, -tangent) * std::sqrt(away * away - headR * headR);
  const auto drop = [&](V p) {
    return Union(Circle(p - head, headR), Polygon(p, {left, tip, right}));
  };
  const float border = std::max(2.0f, width * 0.07f);
  const Color red = Rgb(242, 69, 61);
  return Render(width, height, [&](V px) {
    const V p = f.Local(px);
    const float d = drop(p);
    const float cover = f.Cover(d);
    if (cover <= 0) return Paint{};
    Paint paint = Paint::Of(Color::White());
    // Adding the border to the distance shrinks the drop, which leaves a white edge of that width
    // round the red.
    const float inner = d + border;
    const float light = 1.05f - 0.25f * (p.x / headR) - 0.1f * ((p.y - head.y) / height);
    paint.Over(Shaded(red, light), f.Cover(inner));
    paint.Over(Color(1, 1, 1, 0.4f),
               f.Cover(Circle(p - head - V(-headR * 0.35f, -headR * 0.35f), headR * 0.22f)));
    paint.Over(kGoldDeep, f.Cover(Circle(p - head, headR * 0.36f)));
    paint.Over(Shaded(kGold, 1.1f), f.Cover(Circle(p - head - V(-1, -1), headR * 0.26f)));
    return paint.Scaled(cover);
  });
}

Bitmap CoinPile(int size, int coins) {
  if (!ValidSide(size)) return {};
  Bitmap pile = Bitmap::Create(size, size);
  // Coin places bottom row first, in coin sides from the pile's bottom-left.
  struct Place {
    float x, y;
  };
  std::vector<Place> places;
  float side = 0.78f;
  if (coins == 3) {
    side = 0.54f;
    places = {{0.04f, 0.1f}, {0.42f, 0.1f}, {0.23f, 0.38f}};
  } else if (coins == 6) {
    side = 0.4f;
    places = {{0.04f, 0.1f}, {0.3f, 0.1f},  {0.56f, 0.1f},
              {0.17f, 0.3f}, {0.43f, 0.3f}, {0.3f, 0.5f}};
  } else {
    places = {{0.11f, 0.11f}};
  }
  // Side and places are fractions of the whole picture, with y counted up from the bottom. For
  // three coins at size 100 the coin is 54 pixels, and the first one lands at x 4, y 100 - 54 - 10
  // = 36.
  const int coinSide = std::max(1, static_cast<int>(std::lround(side * size)));
  const Bitmap coin = Coin(coinSide);
  // The order of the places matters: each coin covers those before it, so the upper rows lie in
  // front.
  for (const Place& at : places) {
    const int x = static_cast<int>(std::lround(at.x * size));
    const int y = size - coinSide - static_cast<int>(std::lround(at.y * size));
    CompositeOver(pile, coin, x, y);
  }
  return pile;
}

}  // namespace game::art
