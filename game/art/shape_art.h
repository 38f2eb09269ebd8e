#pragma once

#include "engine/core/math.h"
#include "engine/render/bitmap.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace game::art {

/// The outline of a ring piece or a filled shape.
enum class SpriteShape { Circle, Square, Triangle };

/// A rounded convex outline: every point within `radius` of the convex polygon `vertices`
/// (counter-clockwise; a single vertex for a circle). This is the form physics engines take for
/// rounded polygon shapes.
struct SpriteOutline {
  std::vector<engine::Vector2> vertices;
  float radius = 0;
};

// The glossy shapes pieces are made of, white and grey for tinting. Each is `size` pixels square
// (nothing for a side that is not positive or exceeds engine::draw::kMaxSide), edges anti-aliased
// over one pixel; ratios outside their range are clamped.
//
// Shape geometry, in normalised units: origin at the bitmap centre, x right, y up, 1 unit = the
// bitmap side. Let m = engine::draw::kMarginPixels / size, h = 0.5 - m (half the drawn extent)
// and r = 2h * cornerRadiusRatio with cornerRadiusRatio clamped to 0..0.5 (0.5 turns the shape
// into a circle).
//  * Circle: centred at the origin, radius h.
//  * Square: axis aligned, half side h, corners rounded with radius r.
//  * Triangle: equilateral, one corner straight up, its centroid at the origin. The sharp
//    corners lie at distance R = h + r from the origin: (0, R), (-R*sqrt(3)/2, -R/2),
//    (R*sqrt(3)/2, -R/2). Rounding each corner with radius r leaves the triangle with corners at
//    distance R - 2r grown by r, so the top touches y = h and the base lies on y = -R/2.
//  * A ring's hole is its outline scaled by innerRatio about the origin, so the band is equally
//    thick on every side and a ring baked at innerRatio times the size fits in the hole.

/// A soft corner that reads well on pieces.
inline constexpr float kSoftCorner = 0.12f;

/// The outline Ring, Disc, Square and Triangle draw, in normalised units.
SpriteOutline Outline(SpriteShape shape, int size, float cornerRadiusRatio);
/// The sharp corners of the triangle outline, before rounding: top, bottom left, bottom right.
std::array<engine::Vector2, 3> TriangleVertices(int size, float cornerRadiusRatio);

/// A glossy toy ring: lighter towards the top-left rim, darker at the inner edge. `innerRatio`
/// (0..0.95) sizes the hole against the outline; 0 gives no hole. The last few rings drawn are
/// kept, so asking again for one costs a copy.
engine::Bitmap Ring(int size, float innerRatio, SpriteShape shape,
                    float cornerRadiusRatio = kSoftCorner);
/// Filled shapes with a soft bevel.
engine::Bitmap Disc(int size);
engine::Bitmap Square(int size, float cornerRadiusRatio = kSoftCorner);
engine::Bitmap Triangle(int size, float cornerRadiusRatio = kSoftCorner);
/// An upright egg, lit as a round shell.
engine::Bitmap EggShape(int size);

/// Disc(64) as one shared sprite, 1 unit across.
std::shared_ptr<engine::Sprite> DiscSprite();

}  // namespace game::art
