#pragma once

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"

#include <memory>
#include <string>

namespace engine {

class Sprite;

/// Text in the world (a floating score, a label on a piece): drawn from a bitmap of Font::Render,
/// one bitmap pixel = `characterSize` world units, scaled, turned and placed by the transform.
/// `alignment` puts the text's left edge, centre or right edge on the position (and lines up the
/// lines of a multi-line text); the position is at half the text's height. The bitmap is made
/// again only when the text or its style (size, weight, outline) changes; the colour is a tint.
class WorldText final : public Renderer {
 public:
  std::string text;
  /// Pixels to the em in the baked bitmap.
  int fontSize = 36;
  /// World units per bitmap pixel (0.01: 100 pixels a unit).
  float characterSize = 0.01f;
  /// Tints the white glyphs (and the outline, which black stays).
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;
  /// Width of an outline baked around the glyphs, bitmap pixels; 0: none.
  int outline = 0;
  Color outlineColor = Color::Black();

  WorldText() = default;
  explicit WorldText(std::string text_) : text(std::move(text_)) {}

  /// The sprite of the current text and style, remade here when they changed; nullptr for
  /// empty text.
  std::shared_ptr<Sprite> sprite() const;
  /// The world box of the text quad.
  Bounds bounds() const override;
  bool DrawsWithinBounds() const override { return true; }

 protected:
  void Render(RenderContext& context) override;

 private:
  struct Style {
    std::string text;
    int fontSize = 0;
    float characterSize = 0;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    int outline = 0;
    Color outlineColor;
    bool operator==(const Style&) const = default;
  };
  Style CurrentStyle() const;

  mutable Style _bakedStyle;
  mutable std::shared_ptr<Sprite> _sprite;
  mutable bool _baked = false;
};

}  // namespace engine
