#pragma once

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

#include <memory>

namespace engine {

class Sprite;

/// Edges of a sprite that a sliced image keeps at their size, in sprite pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;

  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
  bool operator==(const SpriteBorder&) const = default;
};

/// A picture of the user interface: a sprite (or, without one, a plain rectangle of `color`)
/// drawn in the element's rectangle, tinted by `color`.
class Image : public Graphic {
 public:
  enum class Type {
    Simple,  ///< the whole sprite stretched over the rectangle
    Sliced,  ///< nine parts: corners keep their size, edges and centre stretch
    Filled,  ///< a part of the sprite, `fillAmount` of it, cut by `fillMethod`
  };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// fillOrigin values: `image->fillOrigin = Image::Origin360::Top;`
  struct OriginHorizontal {
    enum : int { Left, Right };
  };
  struct OriginVertical {
    enum : int { Bottom, Top };
  };
  struct Origin360 {
    enum : int { Bottom, Right, Top, Left };
  };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  /// The shown part, 0..1 (Filled).
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Where the fill starts (see the Origin structs for the fill method).
  int fillOrigin = 0;
  /// Radial360 sweeps clockwise (as seen on screen) from its origin.
  bool fillClockwise = true;
  /// Sliced: draw the centre part.
  bool fillCenter = true;
  /// Simple and Filled: fit the sprite's shape inside the rectangle instead of stretching it.
  bool preserveAspect = false;
  /// Sliced: the edges in sprite pixels. All zero: found from the sprite's pixels (the longest
  /// run of repeated middle columns and rows stretches; the rest keeps its size), which suits
  /// rounded panels and buttons.
  SpriteBorder border;
  /// Sliced: scales the sprite's pixels-per-unit; 2 draws the edges half as wide.
  float pixelsPerUnitMultiplier = 1;

  /// Sprite pixels per canvas unit: the sprite's pixels-per-unit over the canvas's reference
  /// pixels-per-unit (CanvasScaler, 100 without one).
  float pixelsPerUnit() const;
  /// Sizes the rectangle to the sprite's pixel rectangle at pixelsPerUnit() (canvas units).
  /// Keeps the size without a sprite.
  void SetNativeSize();
  /// The border slicing uses: `border`, or the one found from the sprite's pixels.
  SpriteBorder effectiveBorder() const;

  /// The sprite's native size in canvas units (negative without a sprite).
  float preferredWidth() const override;
  float preferredHeight() const override;

  void PopulateMesh(detail::UIMeshBuilder& builder, const detail::GraphicContext& context) override;

 private:
  mutable const Sprite* _inferredFor = nullptr;
  mutable std::weak_ptr<Sprite> _inferredSprite;
  mutable SpriteBorder _inferredBorder;
};

}  // namespace engine
