#include "game/art/chain_art.h"

#include "engine/render/draw_kit.h"

#include <algorithm>
#include <cmath>

namespace game::art {

namespace {

using engine::Bitmap;
using engine::Color;
using V = engine::Vector2;
using namespace engine::draw;
namespace mathf = engine::mathf;

// Steel: light towards the top of a surface, a darker rim so that links read against each other
// and against the pieces.
const Color kSteelLight = Rgb(246, 249, 255);
const Color kSteel = Rgb(196, 206, 236);
const Color kSteelDeep = Rgb(142, 152, 196);
const Color kSteelRim = Rgb(76, 80, 138);

// A steel surface `depth` pixels inside its outline of `thickness` pixels (both from the outline
// in), at height `y` (pixels, down) on a part `height` pixels tall.
Paint Steel(float d, float thickness, float y, float height, float coverage) {
  const float across = mathf::Clamp01(-d / std::max(thickness, 1.0f));
  // A round bar: brightest a third of the way in from its edge.
  const float lit = 1 - std::fabs(across - 0.3f) * 2.5f;
  const float down = mathf::Clamp01(y / height + 0.5f);
  Paint paint = Paint::Of(kSteel, coverage);
  paint.Over(kSteelDeep, coverage * mathf::Clamp01(down * 1.2f - 0.3f));
  paint.Over(kSteelLight, coverage * mathf::Clamp01(lit) * (1 - 0.5f * down));
  const float rim = std::max(0.8f, thickness * 0.12f);
  paint.Over(kSteelRim, coverage * Cover(-d - rim));
  return paint;
}

}  // namespace

Bitmap ChainLinkFace(int width, int height) {
  const Frame f = CentreFrame(width, height);
  const float halfW = width * 0.5f - kMarginPixels, halfH = height * 0.5f - kMarginPixels;
  const float band = std::max(2.0f, halfH * 0.7f);
  const float r = halfH - band * 0.5f;
  const V a(-(halfW - halfH), 0), b(halfW - halfH, 0);
  return Render(width, height, [&](V px) {
    const V p = f.Local(px);
    const float centre = Segment(p, a, b, r);
    const float d = std::fabs(centre) - band * 0.5f;
    const float cover = Cover(d);
    if (cover <= 0) return Paint{};
    return Steel(d, band, p.y, static_cast<float>(height), cover);
  });
}

Bitmap ChainLinkSide(int width, int height) {
  const Frame f = CentreFrame(width, height);
  const float halfW = width * 0.5f - kMarginPixels, halfH = height * 0.5f - kMarginPixels;
  return Render(width, height, [&](V px) {
    const V p = f.Local(px);
    const float d = Segment(p, V(-(halfW - halfH), 0), V(halfW - halfH, 0), halfH);
    const float cover = Cover(d);
    if (cover <= 0) return Paint{};
    // Lit across its height, like a rod.
    const float across = mathf::Clamp01((p.y + halfH) / (2 * halfH));
    Paint paint = Paint::Of(kSteelDeep, cover);
    paint.Over(kSteel, cover * mathf::Clamp01(1.4f - across * 1.4f));
    paint.Over(kSteelLight, cover * mathf::Clamp01(1 - std::fabs(across - 0.3f) * 3));
    paint.Over(kSteelRim, cover * Cover(-d - std::max(1.0f, halfH * 0.3f)));
    return paint;
  });
}

Bitmap ChainAnchor(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const float d = Circle(p, 0.5f);
    const float cover = f.Cover(d);
    if (cover <= 0) return Paint{};
    Paint paint =
        Steel(d * f.scale, 0.5f * f.scale, p.y * f.scale, static_cast<float>(size), cover);
    // A bolt head in the middle: a darker ring around a lit dome with a slot.
    const float bolt = Circle(p, 0.2f);
    paint.Over(kSteelRim, f.Cover(bolt - 0.04f));
    paint.Over(kSteel, f.Cover(bolt));
    paint.Over(kSteelLight, f.Cover(Circle(p - V(-0.05f, -0.06f), 0.09f)) * 0.8f);
    paint.Over(kSteelRim, f.Cover(Box(Rotate(p, 0.6f), V(0.15f, 0.025f), 0.02f)));
    return paint;
  });
}

Bitmap Padlock(int width, int height, float bodyShare) {
  const Frame f = CentreFrame(width, height);
  const float halfW = width * 0.5f - kMarginPixels, halfH = height * 0.5f - kMarginPixels;
  const float bodyH = 2 * halfH * std::clamp(bodyShare, 0.2f, 0.95f);
  const float bodyTop = halfH - bodyH;  // image y grows downwards
  const V bodyCentre(0, bodyTop + bodyH * 0.5f);
  const V bodyHalf(halfW, bodyH * 0.5f);
  const float corner = std::min(bodyHalf.x, bodyHalf.y) * 0.45f;
  // The shackle: a steel band rising from inside the body's top to the picture's top.
  const float shackleBand = std::max(2.0f, halfW * 0.16f);
  const float shackleR = halfW * 0.55f;
  const float shackleTop = -halfH + shackleBand * 0.5f;
  const V arcCentre(0, shackleTop + shackleR);
  const Color gold = Rgb(255, 196, 56), goldLight = Rgb(255, 230, 140),
              goldDeep = Rgb(232, 150, 30), goldRim = Rgb(176, 96, 24), badge = Rgb(255, 250, 236);
  return Render(width, height, [&](V px) {
    const V p = f.Local(px);
    Paint paint;
    // The shackle: a half ring on top of two straight legs that go into the body.
    const float legs = std::fabs(std::fabs(p.x) - shackleR) - shackleBand * 0.5f;
    const float arc =
        p.y < arcCentre.y ? Annulus(p - arcCentre, shackleR, shackleBand * 0.5f) : legs;
    const float shackle = std::max(arc, p.y - (bodyTop + corner));
    if (Cover(shackle) > 0) {
      paint = Steel(shackle, shackleBand, p.y - arcCentre.y, shackleR * 2, Cover(shackle));
    }
    // The body, lit from the top, with a darker rim and a light badge for the goal's picture.
    const V q = p - bodyCentre;
    const float body = Box(q, bodyHalf, corner);
    const float cover = Cover(body);
    if (cover > 0) {
      const float down = mathf::Clamp01(q.y / bodyH + 0.5f);
      paint.Over(goldDeep, cover);
      paint.Over(gold, cover * mathf::Clamp01(1.6f - down * 1.2f));
      paint.Over(goldLight, cover * mathf::Clamp01(0.7f - down * 1.4f));
      paint.Over(goldRim, cover * Cover(-body - std::max(1.5f, halfW * 0.07f)));
      const float plate =
          Box(q - V(0, -bodyH * 0.02f), V(bodyHalf.x * 0.74f, bodyHalf.y * 0.78f), corner * 0.8f);
      paint.Over(goldRim, Cover(plate - std::max(1.0f, halfW * 0.03f)) * 0.7f);
      paint.Over(badge, Cover(plate));
    }
    return paint;
  });
}

}  // namespace game::art
