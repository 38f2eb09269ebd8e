/*
 * Turns a sprite and a rectangle into triangles for UIMeshBuilder, and works out the sprite's
 * native size in canvas units. PopulateMesh takes the rectangle, the tint and the texture
 * coordinates of the sprite's corners, then draws nine quads for a sliced sprite, one quad for a
 * whole picture, or a cut quad or triangle fan for a partial fill. Slicing without a given border
 * compares the sprite's pixels and keeps the result until another sprite is set. Fills cut
 * positions and texture coordinates by the same fraction, so a partial picture is not squeezed.
 */
#include "engine/ui/image.h"

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/detail/ui_mesh.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

/// Neighbouring rows of a gradient differ by a level or two; this lets a gentle gradient count
/// as one stretchable run while a rim or a rounded corner does not.
constexpr int kSliceTolerance = 8;

bool PixelsMatch(Pixel a, Pixel b) {
  return std::abs(a.r - b.r) <= kSliceTolerance && std::abs(a.g - b.g) <= kSliceTolerance &&
         std::abs(a.b - b.b) <= kSliceTolerance && std::abs(a.a - b.a) <= kSliceTolerance;
}

/// The longest run [first, last) of lines (0..count) that match the run's first line.
template <class Match>
std::pair<int, int> LongestRun(int count, Match match) {
  // Starts from a run of one line, so a non-empty range never yields an empty run; a count of 0
  // gives {0, 0}.
  std::pair<int, int> best{0, count > 0 ? 1 : 0};
  int start = 0;
  // Goes one step past the last line so that a run reaching the end is closed and measured too.
  for (int i = 1; i <= count; ++i) {
    // Comparing with the run's first line stops slow drift: levels 0, 5, 10 break at 10, though
    // each step is within the tolerance.
    if (i < count && match(start, i)) continue;
    // The strict comparison keeps the earliest of equally long runs. Lines A B B B C give {1, 4}.
    if (i - start > best.second - best.first) best = {start, i};
    start = i;
  }
  return best;
}

SpriteBorder InferBorder(const Bitmap& bitmap, const PixelRect& r) {
  if (r.width <= 0 || r.height <= 0) return {};
  const auto columns = LongestRun(r.width, [&](int a, int b) {
    for (int y = r.y; y < r.y + r.height; ++y) {
      if (!PixelsMatch(bitmap.At(r.x + a, y), bitmap.At(r.x + b, y))) return false;
    }
    return true;
  });
  // The run's end is exclusive: rows [2, 7) of a 10-row sprite leave 2 rows for the top edge and
  // 10 - 7 = 3 for the bottom.
  const auto rows = LongestRun(r.height, [&](int a, int b) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      if (!PixelsMatch(bitmap.At(x, r.y + a), bitmap.At(x, r.y + b))) return false;
    }
    return true;
  });
  // Rows count from the top of the bitmap.
  return {static_cast<float>(columns.first), static_cast<float>(r.height - rows.second),
          static_cast<float>(r.width - columns.second), static_cast<float>(rows.first)};
}

float ReferencePixelsPerUnit(const Graphic& graphic) {
  const Canvas* c = graphic.canvas();
  const Canvas* root = c ? c->rootCanvas() : nullptr;
  const CanvasScaler* scaler = root ? root->GetComponent<CanvasScaler>() : nullptr;
  return scaler && scaler->referencePixelsPerUnit > 0 ? scaler->referencePixelsPerUnit : 100.0f;
}

// Shrinks one side to the sprite's shape and shares the freed space by the pivot. A 200x100 sprite
// in a 100x100 rectangle becomes 50 high and, with pivot 0.5, moves up by 25.
Rect FitAspect(Rect r, Vector2 spriteSize, Vector2 pivot) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float spriteRatio = spriteSize.x / spriteSize.y;
  if (spriteRatio > r.width / r.height) {
    const float old = r.height;
    r.height = r.width / spriteRatio;
    r.y += (old - r.height) * pivot.y;
  } else {
    const float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pivot.x;
  }
  return r;
}

/// A point of the rectangle's edge in the direction `degrees` from its centre, in -1..1 units.
Vector2 EdgePoint(float degrees) {
  const Vector2 d(std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad));
  // Dividing by the larger component pushes the circle's point out to the square. That component
  // is at least about 0.7, so the divisor is never zero.
  return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

void RadialFill(detail::UIMeshBuilder& b, Rect r, Vector2 uvLL, Vector2 uvUR, Color color,
                float amount, int origin, bool clockwise) {
  static constexpr std::array<float, 4> kStart = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kStart[static_cast<std::size_t>(origin & 3)];
  const float sweep = amount * 360;
  const float direction = clockwise ? -1.0f : 1.0f;
  // The sweep passes the rectangle's corners (at 45 + 90k degrees in -1..1 units) on its way.
  std::vector<float> along = {0};
  for (int k = 0; k < 4; ++k) {
    const float corner = 45.0f + 90.0f * static_cast<float>(k);
    // Angle from the start to the corner in the sweep's direction. The difference can be as low as
    // -405, so adding 720 keeps fmod's result non-negative. A clockwise quarter from the top (90)
    // meets the corner at 45 after 45 degrees, giving stops 0, 45, 90.
    float rel = std::fmod((corner - start) * direction + 720.0f, 360.0f);
    if (rel > 0 && rel < sweep) along.push_back(rel);
  }
  std::sort(along.begin(), along.end());
  // Added after the sort because each corner kept is below the sweep, so the list stays in order.
  along.push_back(sweep);

  auto vertex = [&](Vector2 n) {
    const Vector2 f((n.x + 1) * 0.5f, (n.y + 1) * 0.5f);
    return b.Vertex({r.x + f.x * r.width, r.y + f.y * r.height},
                    {mathf::Lerp(uvLL.x, uvUR.x, f.x), mathf::Lerp(uvLL.y, uvUR.y, f.y)}, color);
  };
  const int centre = vertex({0, 0});
  int previous = vertex(EdgePoint(start));
  for (std::size_t i = 1; i < along.size(); ++i) {
    const int next = vertex(EdgePoint(start + direction * along[i]));
    // Swapping the two outer points keeps the same winding for both sweep directions.
    if (clockwise) {
      b.Triangle(centre, next, previous);
    } else {
      b.Triangle(centre, previous, next);
    }
    previous = next;
  }
}

}  // namespace

float Image::pixelsPerUnit() const {
  const float spritePpu = sprite ? sprite->pixelsPerUnit() : 100.0f;
  return spritePpu / ReferencePixelsPerUnit(*this);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  const float ppu = pixelsPerUnit();
  if (ppu <= 0) return;
  // The anchors must meet first, since sizeDelta is the whole size only then. A 200-pixel sprite
  // at 2 pixels per unit becomes 100 units wide.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = {static_cast<float>(sprite->rect().width) / ppu,
                   static_cast<float>(sprite->rect().height) / ppu};
}

float Image::preferredWidth() const {
  if (!sprite) return -1;
  return static_cast<float>(sprite->rect().width) / pixelsPerUnit();
}

float Image::preferredHeight() const {
  if (!sprite) return -1;
  return static_cast<float>(sprite->rect().height) / pixelsPerUnit();
}

SpriteBorder Image::effectiveBorder() const {
  // One non-zero edge is enough to use the given border as it stands; the other edges are not
  // filled in from pixels.
  if (!border.IsZero() || !sprite) return border;
  // The weak pointer tells a new sprite from a destroyed one that had the same address, which the
  // raw pointer alone cannot.
  if (_inferredFor != sprite.get() || _inferredSprite.lock() != sprite) {
    _inferredFor = sprite.get();
    _inferredSprite = sprite;
    _inferredBorder = InferBorder(sprite->image().bitmap(), sprite->rect());
  }
  return _inferredBorder;
}

void Image::PopulateMesh(detail::UIMeshBuilder& b, const detail::GraphicContext& context) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  const Color tint = DrawColor(context);
  if (tint.a <= 0 || r.width <= 0 || r.height <= 0) return;

  Vector2 uvLL{0, 1}, uvUR{1, 0};
  TextureId texture;
  if (sprite) {
    texture = sprite->image().TextureFor(b.backend());
    uvLL = {sprite->uvMin().x, sprite->uvMax().y};
    uvUR = {sprite->uvMax().x, sprite->uvMin().y};
  }
  b.SetTexture(texture);

  if (type == Type::Sliced && sprite) {
    const SpriteBorder px = effectiveBorder();
    const float refPpu =
        context.referencePixelsPerUnit > 0 ? context.referencePixelsPerUnit : 100.0f;
    // Sprite pixels per canvas unit for the edges: 200 over a reference of 100 with multiplier 1
    // gives 2, so a 20-pixel edge is drawn 10 units wide.
    float ppu = sprite->pixelsPerUnit() / refPpu * pixelsPerUnitMultiplier;
    if (ppu <= 0) ppu = 1;
    float left = px.left / ppu, right = px.right / ppu, bottom = px.bottom / ppu,
          top = px.top / ppu;
    // Edges wider than the rectangle shrink together rather than overlap.
    if (left + right > r.width && left + right > 0) {
      // Edges of 30 and 10 in a width of 20 get k = 0.5 and become 15 and 5, leaving the middle
      // column no width.
      const float k = r.width / (left + right);
      left *= k;
      right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
      const float k = r.height / (bottom + top);
      bottom *= k;
      top *= k;
    }
    const float imageW = static_cast<float>(sprite->image().width());
    const float imageH = static_cast<float>(sprite->image().height());
    const std::array<float, 4> xs = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const std::array<float, 4> ys = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // The texture cuts use the border in unscaled pixels, so shrunken edges still show their whole
    // part of the sprite. They divide by the full image's size, as the sprite may be only a part
    // of it.
    const std::array<float, 4> us = {uvLL.x, uvLL.x + px.left / imageW, uvUR.x - px.right / imageW,
                                     uvUR.x};
    // Texture rows run down: the lower edge has the larger v.
    const std::array<float, 4> vs = {uvLL.y, uvLL.y - px.bottom / imageH, uvUR.y + px.top / imageH,
                                     uvUR.y};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        if (i == 1 && j == 1 && !fillCenter) continue;
        b.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
               tint);
      }
    }
    return;
  }

  if (preserveAspect && sprite && type != Type::Sliced) {
    r = FitAspect(r, sprite->size(), rt->pivot);
  }
  // A sliced image without a sprite also ends here, as one plain quad.
  if (type != Type::Filled) {
    b.Quad(r.min(), r.max(), uvLL, uvUR, tint);
    return;
  }

  const float amount = mathf::Clamp01(fillAmount);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    if (amount >= 1) {
      b.Quad(r.min(), r.max(), uvLL, uvUR, tint);
    } else {
      RadialFill(b, r, uvLL, uvUR, tint, amount, fillOrigin, fillClockwise);
    }
    return;
  }
  // Horizontal or vertical: keep the part next to the origin edge.
  const bool horizontal = fillMethod == FillMethod::Horizontal;
  // Any origin other than 1 counts as the near edge, left or bottom.
  const bool fromFar = fillOrigin == 1;
  Vector2 min = r.min(), max = r.max(), uvMin = uvLL, uvMax = uvUR;
  if (horizontal) {
    if (fromFar) {
      min.x = r.xMax() - r.width * amount;
      // Walks back from the far edge: amount 0.25 of a 100-wide rectangle keeps x from 75 to 100,
      // and u from 0.75 to 1 for a whole texture.
      uvMin.x = mathf::Lerp(uvUR.x, uvLL.x, amount);
    } else {
      max.x = r.xMin() + r.width * amount;
      uvMax.x = mathf::Lerp(uvLL.x, uvUR.x, amount);
    }
  } else if (fromFar) {
    min.y = r.yMax() - r.height * amount;
    uvMin.y = mathf::Lerp(uvUR.y, uvLL.y, amount);
  } else {
    max.y = r.yMin() + r.height * amount;
    uvMax.y = mathf::Lerp(uvLL.y, uvUR.y, amount);
  }
  b.Quad(min, max, uvMin, uvMax, tint);
}

}  // namespace engine
