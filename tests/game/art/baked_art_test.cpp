/*
 * Checks the drawn shapes, panels, plates and icons pixel by pixel, with no stored reference
 * images. OutlineDistance measures how far a point lies from a shape's outline; Reach searches
 * along a ray with it, and PixelAt and AlphaAt turn the point found into a pixel. The shape tests
 * compare rendered alpha with those distances, so they rest on Outline agreeing with the drawing
 * code. The later tests run the list from AllSprites through shared rules on size, margin, colour
 * and soft edges, then probe chosen points of the plate, panel and button.
 */
#include "engine/render/bitmap.h"
#include "engine/render/draw_kit.h"
#include "game/art/prop_art.h"
#include "game/art/shape_art.h"
#include "game/art/ui_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace game::art {
namespace {

using engine::Bitmap;
using engine::kDeg2Rad;
using engine::Pixel;
using engine::Vector2;
using engine::draw::kMarginPixels;
using engine::draw::kMaxSide;

constexpr SpriteShape kShapes[] = {SpriteShape::Circle, SpriteShape::Square, SpriteShape::Triangle};

const char* Name(SpriteShape shape) {
  return shape == SpriteShape::Circle   ? "circle"
         : shape == SpriteShape::Square ? "square"
                                        : "triangle";
}

// Signed distance, in normalised units, from `p` to a rounded convex outline.
float OutlineDistance(const SpriteOutline& outline, Vector2 p) {
  // A single vertex stands for a circle about that point. Otherwise the vertices must run
  // counter-clockwise with y up, because a negative cross product, meaning `p` lies to the right
  // of an edge, marks it as outside.
  const std::vector<Vector2>& v = outline.vertices;
  if (v.size() == 1) return Vector2::Distance(p, v[0]) - outline.radius;
  bool inside = true;
  float nearest = 1e9f;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vector2 a = v[i], b = v[(i + 1) % v.size()];
    if (Vector2::Cross(b - a, p - a) < 0) inside = false;
    // The clamp keeps the nearest point on the edge itself, not on its endless line. With a =
    // (0,0), b = (2,0) and p = (3,1), t is 6/4 = 1.5, clamped to 1, so the distance is taken to b.
    // Neighbouring vertices must differ, as the squared edge length is the divisor.
    const float t = std::clamp(Vector2::Dot(p - a, b - a) / (b - a).SqrMagnitude(), 0.0f, 1.0f);
    nearest = std::min(nearest, Vector2::Distance(p, a + (b - a) * t));
  }
  // The radius grows the polygon outwards on every side, which is what rounds its corners: a point
  // 0.05 outside the polygon with a radius of 0.1 gets -0.05 and so counts as inside.
  return (inside ? -nearest : nearest) - outline.radius;
}

// How far from the origin, along the unit `direction`, the outline is crossed.
float Reach(const SpriteOutline& outline, Vector2 direction) {
  // Bisection: `in` stays at a distance inside the outline and `out` at one beyond it. This needs
  // the origin to be inside, the crossing to lie below 1 and `direction` to have unit length.
  // Forty halvings narrow the gap to the limit of a float.
  float in = 0, out = 1;
  for (int i = 0; i < 40; ++i) {
    const float mid = (in + out) / 2;
    (OutlineDistance(outline, direction * mid) < 0 ? in : out) = mid;
  }
  return in;
}

// The pixel whose centre is nearest to a point in normalised units (y up).
std::pair<int, int> PixelAt(Vector2 p, int size) {
  // The picture spans -0.5 to 0.5 on both axes and rows count downwards, so y is flipped: at size
  // 128 the point (0, 0.25) gives column 64, row 32. A coordinate of x = 0.5 would already give
  // column 128, one past the last.
  return {static_cast<int>(std::floor((p.x + 0.5f) * size)),
          static_cast<int>(std::floor((0.5f - p.y) * size))};
}

int AlphaAt(const Bitmap& bitmap, Vector2 p) {
  // The width serves as the size on both axes, so this works for square bitmaps only.
  const auto [x, y] = PixelAt(p, bitmap.width);
  return bitmap.At(x, y).a;
}

TEST(SpriteShapeTest, FilledShapesAndRingsFollowTheirOutline) {
  const int size = 96;
  const float hole = 0.6f;
  for (SpriteShape shape : kShapes) {
    for (float corner : {0.0f, 0.12f, 0.3f}) {
      const SpriteOutline outline = Outline(shape, size, corner);
      const Bitmap filled = shape == SpriteShape::Circle   ? Disc(size)
                            : shape == SpriteShape::Square ? Square(size, corner)
                                                           : Triangle(size, corner);
      const Bitmap ring = Ring(size, hole, shape, corner);
      int wrong = 0;
      std::string first;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          // The centre of the pixel, the reverse of PixelAt: at size 96, column 0 lies at 0.5 / 96
          // - 0.5, about -0.495.
          const Vector2 p((x + 0.5f) / size - 0.5f, 0.5f - (y + 0.5f) / size);
          const float dOut = OutlineDistance(outline, p) * size;
          // The hole is the outline shrunk about the origin. Dividing `p` by `hole` measures
          // against the full outline, and multiplying by it brings the length back to scale. The
          // ring is the outline less the hole, hence max(dOut, -dIn) below: a point 20 pixels
          // inside the outline and 5 inside the hole gets 5 and must be clear.
          const float dIn = OutlineDistance(outline, p / hole) * hole * size;
          // Pixels more than a pixel from an edge are fully in or fully out.
          for (const auto& [bitmap, d] :
               {std::pair{&filled, dOut}, std::pair{&ring, std::max(dOut, -dIn)}}) {
            const int a = bitmap->At(x, y).a;
            if ((d < -1 && a != 255) || (d > 1 && a != 0)) {
              // Only the first bad pixel is described while the rest are counted, so a broken
              // shape gives one readable message instead of thousands.
              if (wrong++ == 0) {
                first = std::string(bitmap == &ring ? "ring" : "filled") + " pixel " +
                        std::to_string(x) + "," + std::to_string(y) + " alpha " +
                        std::to_string(a) + " at distance " + std::to_string(d);
              }
            }
          }
        }
      }
      EXPECT_EQ(wrong, 0) << Name(shape) << " corner " << corner << ": first " << first;
    }
  }
}

TEST(SpriteShapeTest, RingIsOpaqueOnItsBandAndClearInItsHoleAndCorners) {
  const int size = 128;
  const float hole = 0.6f;
  for (SpriteShape shape : kShapes) {
    const Bitmap ring = Ring(size, hole, shape, kSoftCorner);
    const SpriteOutline outline = Outline(shape, size, kSoftCorner);
    EXPECT_EQ(AlphaAt(ring, {0, 0}), 0) << Name(shape) << " centre";
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{size - 1, 0}, std::pair{0, size - 1},
                               std::pair{size - 1, size - 1}}) {
      EXPECT_EQ(ring.At(x, y).a, 0) << Name(shape) << " corner " << x << "," << y;
    }
    for (int i = 0; i < 12; ++i) {
      const float angle = i * 30 * kDeg2Rad;
      const Vector2 direction(std::cos(angle), std::sin(angle));
      const float reach = Reach(outline, direction);
      // The hole's edge lies at 0.6 of the reach in every direction, so 0.8 of the reach is the
      // middle of the band and the 0.36 used below is well inside the hole.
      EXPECT_EQ(AlphaAt(ring, direction * (reach * (1 + hole) / 2)), 255)
          << Name(shape) << " mid-band at " << i * 30 << " degrees";
      EXPECT_EQ(AlphaAt(ring, direction * (reach * hole * 0.6f)), 0)
          << Name(shape) << " hole at " << i * 30 << " degrees";
    }
  }
}

TEST(SpriteShapeTest, TrianglePointsUpAroundItsCentroid) {
  const int size = 128;
  // Half of the drawable side, in units of the whole bitmap.
  const float h = 0.5f - kMarginPixels / size;
  for (float ratio : {0.0f, 0.12f, 0.3f, 0.5f}) {
    const auto v = TriangleVertices(size, ratio);
    const SpriteOutline outline = Outline(SpriteShape::Triangle, size, ratio);
    const float r = 2 * h * ratio;
    // A centroid at the origin, a first vertex straight above it and three equal sides together
    // leave only one upright equilateral triangle for a given size.
    const Vector2 centroid = (v[0] + v[1] + v[2]) / 3;
    EXPECT_NEAR(centroid.x, 0, 1e-5f) << ratio;
    EXPECT_NEAR(centroid.y, 0, 1e-5f) << ratio;
    EXPECT_NEAR(v[0].x, 0, 1e-6f) << ratio;
    EXPECT_GT(v[0].y, 0) << ratio;
    const float side = Vector2::Distance(v[0], v[1]);
    EXPECT_NEAR(Vector2::Distance(v[1], v[2]), side, 1e-5f) << ratio;
    EXPECT_NEAR(Vector2::Distance(v[2], v[0]), side, 1e-5f) << ratio;
    // Rounding keeps the sharp sides and pulls each corner in; the top touches the margin.
    EXPECT_NEAR(Reach(outline, {0, 1}), h, 1e-4f) << ratio;
    // Insetting the sides by the radius and growing them again by it leaves the straight parts
    // where they were, so the side midpoints stay on the outline even at 0.5, where the shape has
    // become a circle.
    EXPECT_NEAR(OutlineDistance(outline, (v[1] + v[2]) / 2), 0, 1e-5f) << ratio;
    EXPECT_NEAR(OutlineDistance(outline, (v[0] + v[1]) / 2), 0, 1e-5f) << ratio;
    for (const Vector2& vertex : v) {
      // In a 60 degree corner the rounding circle's centre is 2r from the sharp tip, which leaves
      // the tip 2r - r = r outside the rounded outline. At ratio 0 the tip lies on it.
      EXPECT_NEAR(OutlineDistance(outline, vertex), r, 1e-5f) << ratio;
    }
  }
}

TEST(SpriteShapeTest, OutOfRangeArgumentsAreClampedOrGiveEmptyBitmaps) {
  // Zero, negative and one past the largest side. One bad dimension is enough, as the plate's
  // width and the panel's height show.
  for (int bad : {0, -3, kMaxSide + 1}) {
    EXPECT_TRUE(Ring(bad, 0.5f, SpriteShape::Circle).Empty()) << bad;
    EXPECT_TRUE(Icon(IconKind::Gift, bad).Empty()) << bad;
    EXPECT_TRUE(Plate(bad, 32).Empty()) << bad;
    EXPECT_TRUE(Panel(32, bad, 4, 2).Empty()) << bad;
  }
  // A hole of -1 is clamped to 0 and leaves a solid disc; a hole of 3 stops at 0.95, so a thin
  // band remains. Corner ratios are held between 0 and 0.5 in the same way.
  EXPECT_EQ(Ring(64, -1, SpriteShape::Circle).rgba, Disc(64).rgba);
  EXPECT_EQ(Ring(64, 3, SpriteShape::Square, 0.2f).rgba,
            Ring(64, 0.95f, SpriteShape::Square, 0.2f).rgba);
  EXPECT_EQ(Square(64, 9).rgba, Square(64, 0.5f).rgba);
  EXPECT_EQ(Triangle(64, -1).rgba, Triangle(64, 0).rgba);
  EXPECT_FALSE(Panel(64, 48, 1000, -5).Empty());
  EXPECT_FALSE(Button(64, 48, -1).Empty());
}

struct SpriteCase {
  std::string name;
  std::function<Bitmap(int)> make;
  bool tintable;
  int width = 1;  // the bitmap is (width * size) x size
};

std::vector<SpriteCase> AllSprites() {
  std::vector<SpriteCase> cases;
  for (SpriteShape shape : kShapes) {
    // The shape is captured by value because the function is called after the loop variable is
    // gone.
    cases.push_back({std::string("Ring ") + Name(shape),
                     [shape](int s) { return Ring(s, 0.6f, shape); }, true});
  }
  cases.push_back({"Disc", [](int s) { return Disc(s); }, true});
  cases.push_back({"Square", [](int s) { return Square(s); }, true});
  cases.push_back({"Triangle", [](int s) { return Triangle(s); }, true});
  cases.push_back({"EggShape", [](int s) { return EggShape(s); }, true});
  cases.push_back({"Plate", [](int s) { return Plate(2 * s, s); }, false, 2});
  cases.push_back({"PlateHalf left", [](int s) { return PlateHalf(2 * s, s, true); }, false, 2});
  cases.push_back({"PlateHalf right", [](int s) { return PlateHalf(2 * s, s, false); }, false, 2});
  cases.push_back({"Star", [](int s) { return Star(s); }, false});
  cases.push_back({"Coin", [](int s) { return Coin(s); }, false});
  cases.push_back({"Heart", [](int s) { return Heart(s); }, false});
  // Corner and border grow with the size, 12.8 and 3.2 pixels at 64, so the proportions hold at
  // each size tested.
  cases.push_back({"Panel", [](int s) { return Panel(2 * s, s, s * 0.2f, s * 0.05f); }, true, 2});
  cases.push_back({"Button", [](int s) { return Button(2 * s, s, s * 0.5f); }, true, 2});
  for (IconKind kind : kIconKinds) {
    cases.push_back({std::string("Icon ") + IconKindName(kind),
                     [kind](int s) { return Icon(kind, s); }, kind != IconKind::ColorBall});
  }
  return cases;
}

TEST(BakedArtTest, EverySpriteRendersAtEverySizeInsideItsMargin) {
  std::set<std::string> names;
  for (const SpriteCase& c : AllSprites()) {
    // Names are the only label in a failure message, so two cases must not share one.
    EXPECT_TRUE(names.insert(c.name).second) << "duplicate " << c.name;
    for (int size : {16, 64, 256}) {
      const std::string where = c.name + " at " + std::to_string(size);
      const Bitmap b = c.make(size);
      // Fatal checks, because the loops below trust these dimensions when they read pixels.
      ASSERT_EQ(b.width, c.width * size) << where;
      ASSERT_EQ(b.height, size) << where;
      ASSERT_EQ(b.rgba.size(), static_cast<std::size_t>(b.width) * b.height * 4) << where;
      int drawn = 0, coloured = 0, grey = 0, edge = 0;
      for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
          const Pixel p = b.At(x, y);
          // The colour stored under a fully clear pixel does not show, so it is not judged.
          if (p.a == 0) continue;
          ++drawn;
          (p.r == p.g && p.g == p.b ? grey : coloured) += 1;
          if (x == 0 || y == 0 || x == b.width - 1 || y == b.height - 1) ++edge;
        }
      }
      EXPECT_GT(drawn, b.width * b.height / 10) << where;
      EXPECT_EQ(edge, 0) << where << ": the outer pixels are the margin";
      if (c.tintable) {
        EXPECT_EQ(coloured, 0) << where << " is tinted, so it must be grey";
      } else {
        EXPECT_GT(coloured, drawn / 2) << where << " is drawn in its own colours";
      }
    }
  }
}

TEST(BakedArtTest, EdgesAreAntiAliased) {
  // Straight edges on pixel borders need no blending, so only curves and slants must show it.
  for (const SpriteCase& c : AllSprites()) {
    const Bitmap b = c.make(128);
    int partial = 0;
    // Alpha is the fourth byte of each pixel, so the walk starts at 3 and steps by 4.
    for (std::size_t i = 3; i < b.rgba.size(); i += 4) partial += b.rgba[i] > 0 && b.rgba[i] < 255;
    EXPECT_GT(partial, 48) << c.name;
  }
}

TEST(BakedArtTest, PlateHalvesSplitThePlate) {
  const int w = 200, h = 80;
  const Bitmap plate = Plate(w, h);
  const Bitmap left = PlateHalf(w, h, true);
  const Bitmap right = PlateHalf(w, h, false);
  int wrong = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int a = plate.At(x, y).a, sum = left.At(x, y).a + right.At(x, y).a;
      // Where the plate is opaque the halves must add up to 255, give or take 1 for rounding, as
      // 128 + 127 do along the split. Where it is clear both must be clear. Partly covered edge
      // pixels are left out.
      if (a == 255 ? std::abs(sum - 255) > 1 : a == 0 && sum != 0) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(left.At(w / 5, h / 2), plate.At(w / 5, h / 2));
  EXPECT_EQ(right.At(w / 5, h / 2).a, 0);
  EXPECT_EQ(right.At(w - w / 5, h / 2), plate.At(w - w / 5, h / 2));
  EXPECT_EQ(left.At(w - w / 5, h / 2).a, 0);
}

TEST(BakedArtTest, PanelAndButtonKeepTheirShadowAndBevelAtTheBottom) {
  const int w = 200, h = 120;
  const int shadow = PanelShadowPixels(h);
  const Bitmap panel = Panel(w, h, 20, 6);
  // The shadow takes the bottom rows, so the middle of the panel's body is half of what remains
  // above it.
  EXPECT_EQ(panel.At(w / 2, (h - shadow) / 2), (Pixel{255, 255, 255, 255}));
  // The border is 6 pixels wide, so column 4 falls about half-way across it, past the margin.
  const Pixel border = panel.At(1 + 3, (h - shadow) / 2);
  EXPECT_EQ(border.a, 255);
  EXPECT_LT(border.r, 230) << "the border is darker than the fill";
  const Pixel under = panel.At(w / 2, h - 1 - shadow / 2);
  EXPECT_GT(under.a, 0);
  EXPECT_LT(under.a, 128) << "the shadow is subtle";
  EXPECT_EQ(under.r, 0);

  const int bh = 90, bevel = ButtonBevelPixels(bh);
  const Bitmap button = Button(w, bh, bh / 2.0f);
  // The face is sampled half-way down the rows above the bevel, the lip half-way up the bevel from
  // the last row.
  const Pixel face = button.At(w / 2, (bh - bevel) / 2), lip = button.At(w / 2, bh - 1 - bevel / 2);
  EXPECT_EQ(face.a, 255);
  EXPECT_EQ(lip.a, 255);
  EXPECT_GT(face.r, lip.r + 40) << "the bevel is darker than the face";
}

}  // namespace
}  // namespace game::art
