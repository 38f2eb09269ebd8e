#pragma once

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SpriteImage;

/// A stroke around the glyphs.
struct TextOutline {
  /// Canvas units (reference pixels); 0: none.
  float width = 0;
  engine::Color color = engine::Color::Black();
};

/// A label of the user interface, drawn in the body or the display face at its on-screen pixel size
/// (fontSize x the canvas scale factor), so it stays crisp at any screen size. The picture is
/// made again only when the text, its style, its fitted size or its lines change.
///
/// Lines break at '\n' and, with horizontalOverflow Wrap, at spaces where a line would leave
/// the rectangle. Text that does not fit vertically overflows the rectangle, unless bestFit
/// shrinks it (down to bestFitMinSize). Unlike images, labels do not catch taps unless
/// raycastTarget is set.
class Text : public Graphic {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };

  Text();
  /// Copies the settings; the copy makes its own picture.
  Text(const Text& other);
  ~Text() override;

  std::string text;
  /// In canvas units: the height of a line of text.
  int fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  /// The typeface: the body face, or the display face for titles and numbers.
  FontFace face = FontFace::Body;
  TextOutline outline;
  /// Distance between baselines as a multiple of the font's line height.
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  /// Shrinks the text until it fits the rectangle (never below bestFitMinSize, never above
  /// fontSize).
  bool bestFit = false;
  int bestFitMinSize = 10;

  /// The width of the widest line at fontSize, unwrapped, and the height of all lines, in
  /// canvas units.
  float preferredWidth() const override;
  float preferredHeight() const override;
  /// The font size the last drawing used (fontSize, or less under bestFit), canvas units.
  float fittedFontSize() const;

  void PopulateMesh(detail::UIMeshBuilder& builder, const detail::GraphicContext& context) override;

 private:
  struct LayoutKey {
    std::string text;
    int fontSize = 0;
    float scale = 0;
    FontStyle style;
    int outlinePixels = 0;
    float lineSpacing = 0;
    HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
    bool bestFit = false;
    int bestFitMinSize = 0;
    Vector2 rectSize;
    bool operator==(const LayoutKey&) const = default;
  };
  struct PictureKey {
    std::vector<std::string> lines;
    int pixelSize = 0;
    FontStyle style;
    int outlinePixels = 0;
    engine::Color outlineColor;
    engine::Color glyphColor;  ///< baked only with an outline
    float horizontalAlignment = 0;
    float lineSpacing = 0;
    bool operator==(const PictureKey&) const = default;
  };

  void UpdateLayout(const LayoutKey& key);
  void UpdatePicture(const PictureKey& key);

  LayoutKey _layoutKey;
  bool _hasLayout = false;
  std::vector<std::string> _lines;
  int _pixelSize = 0;
  float _fittedScale = 1;

  PictureKey _pictureKey;
  bool _hasPicture = false;
  std::shared_ptr<SpriteImage> _picture;
};

}  // namespace engine
