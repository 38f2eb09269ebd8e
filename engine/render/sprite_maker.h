#pragma once

#include "engine/core/math.h"
#include "engine/render/bitmap.h"

#include <array>
#include <vector>

namespace engine {

/// The outline of a ring piece or a filled shape.
enum class SpriteShape { Circle, Square, Triangle };

/// The interface glyphs.
enum class IconKind {
  Settings,   ///< gear
  Restart,    ///< circular arrow
  Close,      ///< X
  Play,       ///< triangle pointing right
  Home,       ///< house
  Lock,       ///< padlock
  Check,      ///< tick
  Plus,       ///< +
  Shop,       ///< shopping bag
  Sound,      ///< speaker with waves
  SoundOff,   ///< speaker with an X
  Vibration,  ///< phone shaking
  Back,       ///< arrow pointing left
  Hammer,     ///< hammer booster
  Bomb,       ///< bomb booster
  Plane,      ///< plane booster
  ColorBall,  ///< rainbow swirl ball booster
  Gift,       ///< wrapped present
  Spin,       ///< prize wheel
};

/// Every icon kind, in declaration order.
inline constexpr std::array<IconKind, 19> kIconKinds = {
    IconKind::Settings, IconKind::Restart,   IconKind::Close, IconKind::Play,   IconKind::Home,
    IconKind::Lock,     IconKind::Check,     IconKind::Plus,  IconKind::Shop,   IconKind::Sound,
    IconKind::SoundOff, IconKind::Vibration, IconKind::Back,  IconKind::Hammer, IconKind::Bomb,
    IconKind::Plane,    IconKind::ColorBall, IconKind::Gift,  IconKind::Spin};

/// The kind's name as written in the enum ("Settings", ...).
const char* IconKindName(IconKind kind);

/// A rounded convex outline: every point within `radius` of the convex polygon `vertices`
/// (counter-clockwise; a single vertex for a circle). This is the form physics engines take for
/// rounded polygon shapes.
struct SpriteOutline {
  std::vector<Vector2> vertices;
  float radius = 0;
};

/// Bakes the game's sprites into bitmaps. Every function is pure and may be called from any
/// thread at any time; the result is `size` x `size` (or `width` x `height`) pixels, straight
/// alpha, edges anti-aliased over one pixel. A side that is not positive or exceeds `kMaxSide`
/// gives an empty bitmap; ratios outside their range are clamped.
///
/// Tinting: sprites drawn white or grey are meant to be multiplied by a colour at draw time:
/// Ring, Disc, Square, Triangle, Egg, Candy, Panel, Button and every Icon except ColorBall.
/// Sprites in their own colours are drawn as they appear (draw them with a white tint): Plate,
/// PlateHalf, Star, Coin, Heart and Icon(ColorBall).
///
/// Shape geometry, in normalised units: origin at the bitmap centre, x right, y up, 1 unit = the
/// bitmap side. Let m = kMarginPixels / size, h = 0.5 - m (half the drawn extent) and
/// r = 2h * cornerRadiusRatio with cornerRadiusRatio clamped to 0..0.5 (0.5 turns the shape into
/// a circle).
///  * Circle: centred at the origin, radius h.
///  * Square: axis aligned, half side h, corners rounded with radius r.
///  * Triangle: equilateral, one corner straight up, its centroid at the origin. The sharp
///    corners lie at distance R = h + r from the origin: (0, R), (-R*sqrt(3)/2, -R/2),
///    (R*sqrt(3)/2, -R/2). Rounding each corner with radius r leaves the triangle with corners at
///    distance R - 2r grown by r, so the top touches y = h and the base lies on y = -R/2.
///  * A ring's hole is its outline scaled by innerRatio about the origin, so the band is equally
///    thick on every side and a ring baked at innerRatio times the size fits in the hole.
class SpriteMaker {
 public:
  /// The largest side, in pixels, a sprite is baked at.
  static constexpr int kMaxSide = 4096;
  /// Transparent pixels kept around a shape on each side so its anti-aliased edge is not cut.
  static constexpr float kMarginPixels = 1.0f;
  /// A soft corner that reads well on pieces.
  static constexpr float kSoftCorner = 0.12f;

  SpriteMaker() = delete;

  /// The outline Ring, Disc, Square and Triangle draw, in normalised units (see the class).
  static SpriteOutline Outline(SpriteShape shape, int size, float cornerRadiusRatio);
  /// The sharp corners of the triangle outline, before rounding: top, bottom left, bottom right.
  static std::array<Vector2, 3> TriangleVertices(int size, float cornerRadiusRatio);

  /// A glossy toy ring, white and grey for tinting: lighter towards the top-left rim, darker at
  /// the inner edge. `innerRatio` (0..0.95) sizes the hole against the outline; 0 gives no hole.
  /// The last few rings (and plates) drawn are kept, so asking again for one costs a copy.
  static Bitmap Ring(int size, float innerRatio, SpriteShape shape,
                     float cornerRadiusRatio = kSoftCorner);
  /// Filled shapes with a soft bevel, for tinting.
  static Bitmap Disc(int size);
  static Bitmap Square(int size, float cornerRadiusRatio = kSoftCorner);
  static Bitmap Triangle(int size, float cornerRadiusRatio = kSoftCorner);

  /// An upright egg, for tinting.
  static Bitmap Egg(int size);
  /// A wrapped sweet lying sideways: striped round centre, two twisted wrapper ends. For tinting.
  static Bitmap Candy(int size);
  /// A wooden plank with grain, a darker border and four nails, in its own colours.
  static Bitmap Plate(int width, int height);
  /// One of the two pieces of Plate(width, height) after it breaks: the same size as the whole
  /// plate, the other piece transparent. The break is a jagged line near the middle; the left and
  /// right pieces share it, so together they cover the plate.
  static Bitmap PlateHalf(int width, int height, bool left);
  /// A five-pointed gold star with faceted arms, in its own colours.
  static Bitmap Star(int size);
  /// A gold coin with a rim and an embossed inner ring, in its own colours.
  static Bitmap Coin(int size);
  /// A red heart with a shine, in its own colours.
  static Bitmap Heart(int size);

  /// A rounded rectangle, white with a soft darker border `border` pixels wide, over a subtle
  /// shadow in the bottom PanelShadowPixels(height) rows. `cornerRadius` is in pixels. For tinting.
  static Bitmap Panel(int width, int height, float cornerRadius, float border);
  /// A rounded button face over a darker bevel that fills the bottom ButtonBevelPixels(height)
  /// rows; a radius of half the height gives a pill. `cornerRadius` is in pixels. For tinting.
  static Bitmap Button(int width, int height, float cornerRadius);
  static constexpr int PanelShadowPixels(int height) { return height / 24 > 2 ? height / 24 : 2; }
  static constexpr int ButtonBevelPixels(int height) { return height / 9 > 2 ? height / 9 : 2; }

  /// A flat glyph, white for tinting (ColorBall is in rainbow colours), inside a `size` square.
  static Bitmap Icon(IconKind kind, int size);

 private:
  static Bitmap DrawRing(int size, float innerRatio, SpriteShape shape, float cornerRadiusRatio);
  static Bitmap DrawPlate(int width, int height);
};

}  // namespace engine
