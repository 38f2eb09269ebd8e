#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/draw_kit.h"

namespace test {

/// A flat white disc filling a `side` pixel square (less the kit's margin).
inline engine::Bitmap PlainDisc(int side) {
  return engine::draw::FillShape(side,
                                 [](engine::Vector2 p) { return engine::draw::Circle(p, 0.5f); });
}

/// A flat white square of `side` pixels, its corners rounded by `radius` pixels.
inline engine::Bitmap PlainRoundedSquare(int side, float radius) {
  const float unit = side - 2 * engine::draw::kMarginPixels;
  return engine::draw::FillShape(side, [=](engine::Vector2 p) {
    return engine::draw::Box(p, {0.5f, 0.5f}, radius / unit);
  });
}

}  // namespace test
