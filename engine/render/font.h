#pragma once

#include "engine/core/math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Bitmap;

enum class FontWeight { Regular, Bold };

/// How the lines of a multi-line text line up against each other (and a world text against its
/// position).
enum class TextAlignment { Left, Center, Right };

/// Text drawn into bitmaps with SDL_ttf and the DejaVu fonts (installed system-wide). Works
/// headless (no window needed). Results are cached by text, size, weight and outline. Lines
/// are `pixelSize` pixels to the em (points at 72 dpi) and the font's line spacing apart.
/// Main thread only.
class Font {
 public:
  /// A bitmap of `text` (UTF-8, may hold '\n') at `pixelSize`, white glyphs (tinted when drawn)
  /// with, when `outlinePixels` > 0, a dark outline of that width baked around them in
  /// `outlineColor`. Empty text gives an empty bitmap. When no font file can be found, logs one
  /// error and gives empty bitmaps.
  static std::shared_ptr<const Bitmap> Render(const std::string& text, int pixelSize,
                                              FontWeight weight = FontWeight::Regular,
                                              int outlinePixels = 0,
                                              Color outlineColor = Color::Black());
  /// As above, with the lines of a multi-line text aligned as asked (the overload above centres
  /// them). A single line fills the bitmap whatever the alignment.
  static std::shared_ptr<const Bitmap> Render(const std::string& text, int pixelSize,
                                              FontWeight weight, int outlinePixels,
                                              Color outlineColor, TextAlignment alignment);
  /// Width and height in pixels that Render would give (one line per '\n').
  static Vector2 Measure(const std::string& text, int pixelSize,
                         FontWeight weight = FontWeight::Regular, int outlinePixels = 0);
  /// Drops every cached bitmap and closes the fonts (at shutdown, and in tests).
  static void ClearCache();
};

/// The lines of `text` split at '\n' (an empty text is one empty line).
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace engine
