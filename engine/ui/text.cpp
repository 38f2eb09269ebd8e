/*
 * Rasterises a label at its on-screen pixel size and draws it as one textured quad. PopulateMesh
 * drives two cached stages: UpdateLayout picks the pixel size and breaks the lines, then
 * UpdatePicture renders those lines into a single bitmap. Each stage runs again only when its key
 * differs from the stored one, so whatever affects a stage's result has to be part of its key.
 * Sizes are in pixels inside the stages and are divided by the canvas scale on the way out.
 */
#include "engine/ui/text.h"

#include "engine/render/bitmap.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/ui/detail/ui_mesh.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

FontStyle StyleOf(bool bold, FontFace face) {
  return {bold ? FontWeight::Bold : FontWeight::Regular, face};
}

int FontPixels(int fontSize, float scale) {
  // At least one pixel, however small the scale: size 36 at scale 1.5 gives 54, and at scale 0.01
  // it gives 1.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
}

int OutlinePixels(float width, float scale) {
  // A positive width never rounds away: 1 unit at scale 0.3 still gives a 1 pixel stroke.
  return width > 0 ? std::max(1, static_cast<int>(std::lround(width * scale))) : 0;
}

/// Greedy breaks at spaces; a word wider than the line stays whole on its own line.
std::vector<std::string> Wrap(const std::string& text, int px, FontStyle style, int outline,
                              float maxWidth) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : SplitLines(text)) {
    std::string line;
    std::size_t start = 0;
    // The comparison includes the end so that a trailing space yields one last empty word. After
    // the final word start is size + 1, which ends the loop.
    while (start <= paragraph.size()) {
      std::size_t end = paragraph.find(' ', start);
      if (end == std::string::npos) end = paragraph.size();
      const std::string word = paragraph.substr(start, end - start);
      const std::string candidate = line.empty() ? word : line + " " + word;
      // The first word on a line is taken without measuring, so an overlong word cannot stall the
      // loop or push an empty line ahead of itself.
      if (line.empty() || Font::Measure(candidate, px, style, outline).x <= maxWidth) {
        line = candidate;
      } else {
        lines.push_back(line);
        line = word;
      }
      start = end + 1;
    }
    lines.push_back(line);
  }
  return lines;
}

struct LineMetrics {
  float height = 0;  ///< of one line's glyphs
  float skip = 0;    ///< baseline to baseline
};

LineMetrics Metrics(int px, FontStyle style) {
  // The baseline distance is the growth from one line to two: heights of 40 and 88 give a skip of
  // 48.
  const float one = Font::Measure("Ag", px, style).y;
  const float two = Font::Measure("Ag\nAg", px, style).y;
  return {one, two - one};
}

Vector2 BlockSize(const std::vector<std::string>& lines, int px, FontStyle style, int outline,
                  float lineSpacing) {
  float width = 0;
  for (const std::string& line : lines) {
    if (!line.empty()) width = std::max(width, Font::Measure(line, px, style, outline).x);
  }
  // Blank lines add height but no width, so text made only of blank lines has no size at all.
  if (width <= 0) return {};
  const LineMetrics m = Metrics(px, style);
  const float count = static_cast<float>(lines.size());
  // Three lines with skip 48, spacing 1, height 40 and a 2 pixel outline take 48 * 2 + 40 + 4 =
  // 140 pixels.
  return {width,
          m.skip * lineSpacing * (count - 1) + m.height + 2.0f * static_cast<float>(outline)};
}

// Replaces the colour of each pixel and keeps the shape in its alpha, scaled by the new colour's
// alpha: 128 with 128 gives 64.
Bitmap Recoloured(const Bitmap& source, Color color) {
  Bitmap out = source;
  const Pixel p = Pixel::FromColor(color);
  for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    out.rgba[i] = p.r;
    out.rgba[i + 1] = p.g;
    out.rgba[i + 2] = p.b;
    out.rgba[i + 3] = static_cast<std::uint8_t>(out.rgba[i + 3] * p.a / 255);
  }
  return out;
}

}  // namespace

Text::Text() {
  color = Color::Black();
  raycastTarget = false;
}

Text::Text(const Text& other)
    : Graphic(other),
      text(other.text),
      fontSize(other.fontSize),
      alignment(other.alignment),
      bold(other.bold),
      face(other.face),
      outline(other.outline),
      lineSpacing(other.lineSpacing),
      horizontalOverflow(other.horizontalOverflow),
      bestFit(other.bestFit),
      bestFitMinSize(other.bestFitMinSize) {}

Text::~Text() = default;

float Text::preferredWidth() const {
  const float scale = canvasScaleFactor();
  if (text.empty() || scale <= 0) return 0;
  // Measured at the real pixel size and divided back, so the result includes the same rounding as
  // the drawing: 90 pixels at scale 0.5 are 180 units.
  const int px = FontPixels(fontSize, scale);
  return BlockSize(SplitLines(text), px, StyleOf(bold, face), OutlinePixels(outline.width, scale),
                   lineSpacing)
             .x /
         scale;
}

float Text::preferredHeight() const {
  const float scale = canvasScaleFactor();
  if (text.empty() || scale <= 0) return 0;
  const int px = FontPixels(fontSize, scale);
  return BlockSize(SplitLines(text), px, StyleOf(bold, face), OutlinePixels(outline.width, scale),
                   lineSpacing)
             .y /
         scale;
}

float Text::fittedFontSize() const {
  // Converts the chosen pixels back to canvas units: 27 pixels at scale 1.5 give 18. Before the
  // first layout there is nothing to convert, so fontSize is returned.
  return _hasLayout && _fittedScale > 0 ? static_cast<float>(_pixelSize) / _fittedScale
                                        : static_cast<float>(fontSize);
}

void Text::UpdateLayout(const LayoutKey& key) {
  _layoutKey = key;
  _hasLayout = true;
  _fittedScale = key.scale;
  const FontStyle style = key.style;
  const float maxWidth = key.rectSize.x * key.scale;
  const float maxHeight = key.rectSize.y * key.scale;
  auto layOut = [&](int size, std::vector<std::string>& lines) {
    const int px = FontPixels(size, key.scale);
    // A rectangle without width cannot guide wrapping, so the text then breaks only at its own
    // line ends.
    lines = key.wrap == HorizontalWrapMode::Wrap && maxWidth > 0
                ? Wrap(key.text, px, style, key.outlinePixels, maxWidth)
                : SplitLines(key.text);
    return px;
  };
  if (!key.bestFit) {
    _pixelSize = layOut(key.fontSize, _lines);
    return;
  }
  // The largest size whose lines fit, found by bisection (fit only gets easier as text shrinks).
  int low = std::min(key.bestFitMinSize, key.fontSize), high = key.fontSize;
  // The smallest size is laid out first, so there is a result to draw even when nothing fits.
  _pixelSize = layOut(low, _lines);
  while (low < high) {
    // Rounded up so the search moves on: with low 10 and high 11, rounding down would try 10 again
    // and never finish if it fits.
    const int mid = (low + high + 1) / 2;
    std::vector<std::string> lines;
    const int px = layOut(mid, lines);
    const Vector2 size = BlockSize(lines, px, style, key.outlinePixels, key.lineSpacing);
    // Half a pixel of slack keeps rounding from rejecting a size that just fits.
    if (size.x <= maxWidth + 0.5f && size.y <= maxHeight + 0.5f) {
      low = mid;
      _pixelSize = px;
      _lines = std::move(lines);
    } else {
      high = mid - 1;
    }
  }
}

void Text::UpdatePicture(const PictureKey& key) {
  _pictureKey = key;
  _hasPicture = true;
  // Dropped before rendering, so text with no visible width ends with no picture and PopulateMesh
  // draws nothing. The key is stored even then, so the attempt is not repeated each frame.
  _picture.reset();
  const FontStyle style = key.style;
  const int o = key.outlinePixels;
  struct Line {
    std::shared_ptr<const Bitmap> glyphs, stroked;
    int width = 0;
  };
  std::vector<Line> lines;
  int width = 0;
  for (const std::string& text : key.lines) {
    Line line;
    if (!text.empty()) {
      line.glyphs = Font::Render(text, key.pixelSize, style);
      // Rendered in black because only its alpha is used; Recoloured puts in the outline colour
      // below.
      if (o > 0) line.stroked = Font::Render(text, key.pixelSize, style, o, Color::Black());
      line.width = (line.stroked ? line.stroked : line.glyphs)->width;
    }
    width = std::max(width, line.width);
    // Blank lines are kept, as the index of a line sets its vertical position.
    lines.push_back(std::move(line));
  }
  if (width <= 0) return;
  const LineMetrics m = Metrics(key.pixelSize, style);
  const float step = m.skip * key.lineSpacing;
  const int height = static_cast<int>(std::ceil(step * static_cast<float>(lines.size() - 1) +
                                                m.height + 2.0f * static_cast<float>(o)));
  Bitmap picture = Bitmap::Create(width, std::max(1, height));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (!line.glyphs || line.glyphs->Empty()) continue;
    // In a picture 200 wide, a centred line of 120 starts at (200 - 120) * 0.5 = 40.
    const int x = static_cast<int>(
        std::lround(static_cast<float>(width - line.width) * key.horizontalAlignment));
    // Each offset is rounded from the exact step so errors do not add up: a step of 20.4 puts
    // lines at 0, 20 and 41.
    const int y = static_cast<int>(std::lround(step * static_cast<float>(i)));
    if (line.stroked) {
      // The stroke in its colour under the glyphs in theirs: a tint could not colour both.
      CompositeOver(picture, Recoloured(*line.stroked, key.outlineColor), x, y);
      // The stroked bitmap is the larger one, so half the difference centres the glyphs in it: 104
      // against 100 shifts them by 2.
      CompositeOver(picture, Recoloured(*line.glyphs, key.glyphColor),
                    x + (line.stroked->width - line.glyphs->width) / 2,
                    y + (line.stroked->height - line.glyphs->height) / 2);
    } else {
      CompositeOver(picture, *line.glyphs, x, y);
    }
  }
  _picture =
      std::make_shared<SpriteImage>(std::make_shared<const Bitmap>(std::move(picture)), "text");
}

void Text::PopulateMesh(detail::UIMeshBuilder& b, const detail::GraphicContext& context) {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty() || context.scaleFactor <= 0) return;
  const Rect r = rt->rect();
  const float scale = context.scaleFactor;
  const int outlinePx = OutlinePixels(outline.width, scale);

  LayoutKey layoutKey{text,        fontSize,           scale,   StyleOf(bold, face), outlinePx,
                      lineSpacing, horizontalOverflow, bestFit, bestFitMinSize,      r.size()};
  // Without wrapping or fitting the rectangle has no effect on the lines, so its size is left out
  // of the key and resizing does not cause a new layout.
  if (layoutKey.wrap == HorizontalWrapMode::Overflow && !layoutKey.bestFit) layoutKey.rectSize = {};
  if (!_hasLayout || !(layoutKey == _layoutKey)) UpdateLayout(layoutKey);

  const Color drawn = DrawColor(context);
  const bool baked = outlinePx > 0;
  // Built after the layout, whose lines and pixel size it uses. Without an outline the colours in
  // the key are fixed and the label's colour is applied as a tint, so recolouring needs no new
  // picture. With one, both colours are baked in but the drawn alpha is not, so a fade still
  // reuses the picture.
  PictureKey pictureKey{_lines,
                        _pixelSize,
                        StyleOf(bold, face),
                        outlinePx,
                        baked ? outline.color : Color::Black(),
                        baked ? Color(drawn.r, drawn.g, drawn.b) : Color::White(),
                        HorizontalAlignment(alignment),
                        lineSpacing};
  if (!_hasPicture || !(pictureKey == _pictureKey)) UpdatePicture(pictureKey);
  if (!_picture || drawn.a <= 0) return;

  const Vector2 size(static_cast<float>(_picture->width()) / scale,
                     static_cast<float>(_picture->height()) / scale);
  // A picture larger than the rectangle makes the difference negative and spills over by
  // alignment: evenly on both sides when centred, on the right when left-aligned.
  const Vector2 min(r.x + (r.width - size.x) * HorizontalAlignment(alignment),
                    r.y + (r.height - size.y) * VerticalAlignment(alignment));
  const Vector2 max = min + size;

  // Unrotated at one picture pixel a screen pixel: land the picture on whole pixels.
  const detail::Affine2& m = b.toScreen();
  if (std::fabs(m.axisX.x - scale) < 1e-3f && std::fabs(m.axisY.y - scale) < 1e-3f &&
      std::fabs(m.axisX.y) < 1e-3f && std::fabs(m.axisY.x) < 1e-3f) {
    const Vector2 topLeft = m.Apply({min.x, max.y});
    // A corner at 10.3 is shifted by -0.3 to land on 10.
    b.SetScreenOffset({std::round(topLeft.x) - topLeft.x, std::round(topLeft.y) - topLeft.y});
  }
  b.SetTexture(_picture->TextureFor(b.backend()));
  const Color tint = baked ? Color(1, 1, 1, drawn.a) : drawn;
  // The texture's v runs downwards, as the first line sits in the bitmap's top rows, so the lower
  // corner takes v = 1.
  b.Quad(min, max, {0, 1}, {1, 0}, tint);
  // Cleared so the shift applies to this label alone.
  b.SetScreenOffset({});
}

}  // namespace engine
