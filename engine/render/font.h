#pragma once

#include "engine/core/math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Bitmap;

enum class FontWeight { Regular, Bold };

/// The two typefaces text is set in: the body face, DejaVu Sans (installed with the game), and a
/// display face for titles and numbers that the game chooses (Font::SetDisplayFace). While none
/// is chosen, or its files are missing, display text is set in the body face.
enum class FontFace { Body, Display };

/// A face and a weight. A weight alone means the body face.
struct FontStyle {
  FontWeight weight = FontWeight::Regular;
  FontFace face = FontFace::Body;

  constexpr FontStyle() = default;
  constexpr FontStyle(FontWeight weight_,
                      FontFace face_ = FontFace::Body)  // NOLINT: a weight is a style
      : weight(weight_), face(face_) {}
  bool operator==(const FontStyle&) const = default;
};

/// The font files of a typeface, one a weight, and the folders to look for them in (after
/// RINGFALL_FONT_DIR, when that is set).
struct FontFiles {
  std::string regular;
  std::string bold;
  std::vector<std::string> folders;
  bool operator==(const FontFiles&) const = default;
};

/// How the lines of a multi-line text line up against each other (and a world text against its
/// position).
enum class TextAlignment { Left, Center, Right };

/// Text drawn into bitmaps with SDL_ttf, in the DejaVu fonts (installed system-wide) or the
/// display face. Works headless (no window needed). Results are cached by text, size, style and
/// outline. Lines are `pixelSize` pixels to the em (points at 72 dpi) and the font's line spacing
/// apart. Main thread only.
class Font {
 public:
  /// A bitmap of `text` (UTF-8, may hold '\n') at `pixelSize`, white glyphs (tinted when drawn)
  /// with, when `outlinePixels` > 0, a dark outline of that width baked around them in
  /// `outlineColor`. Empty text gives an empty bitmap. When no font file can be found, logs one
  /// error and gives empty bitmaps.
  static std::shared_ptr<const Bitmap> Render(const std::string& text, int pixelSize,
                                              FontStyle style = {}, int outlinePixels = 0,
                                              Color outlineColor = Color::Black());
  /// As above, with the lines of a multi-line text aligned as asked (the overload above centres
  /// them). A single line fills the bitmap whatever the alignment.
  static std::shared_ptr<const Bitmap> Render(const std::string& text, int pixelSize,
                                              FontStyle style, int outlinePixels,
                                              Color outlineColor, TextAlignment alignment);
  /// Width and height in pixels that Render would give (one line per '\n').
  static Vector2 Measure(const std::string& text, int pixelSize, FontStyle style = {},
                         int outlinePixels = 0);
  /// Chooses the current engine's display face; empty files choose none. When a file of it does not
  /// open, logs one info line saying so and sets that weight's display text in the body face.
  /// Choosing other files drops the cached bitmaps.
  static void SetDisplayFace(const FontFiles& files);
  /// Drops the current engine's cached bitmaps and closes its fonts (at shutdown, and in tests);
  /// the display face stays chosen.
  static void ClearCache();
};

/// The lines of `text` split at '\n' (an empty text is one empty line).
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace engine
