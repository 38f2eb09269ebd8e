/*
 * Sets UTF-8 text into bitmaps through SDL_ttf and keeps both the opened fonts and the finished
 * pictures in one state object per engine. A render request looks in the picture cache first; on a
 * miss the text is split and measured, the fonts are opened or found again, and the lines are
 * composited one by one, outline under glyphs. Measuring takes the same layout path but draws
 * nothing. Closing the state releases fonts, pictures and the library together, and the next font
 * request starts SDL_ttf again. Choosing a different display face goes through that same close.
 */
#include "engine/render/font.h"

#include "engine/core/log.h"
#include "engine/render/bitmap.h"
#include "engine/runtime/engine_context.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Larger requests are set at this size, in layout and drawing alike, so a request for 3000 gives
// the same picture as one for 1024.
constexpr int kMaxPixelSize = 1024;
constexpr std::size_t kMaxCachedBitmaps = 512;  // labels that change every frame must not pile up

const std::string& FileOf(const FontFiles& files, FontWeight weight) {
  return weight == FontWeight::Bold ? files.bold : files.regular;
}

// DejaVu Sans, where Debian and other systems put it.
const FontFiles& BodyFiles() {
  static const FontFiles files{"DejaVuSans.ttf",
                               "DejaVuSans-Bold.ttf",
                               {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                "/usr/share/fonts/dejavu", "/usr/local/share/fonts"}};
  return files;
}

// Where a face's files are looked for; RINGFALL_FONT_DIR comes first when set.
std::vector<std::filesystem::path> FontDirectories(const FontFiles& files) {
  std::vector<std::filesystem::path> dirs;
  // A variable that is set but empty counts as unset. It is read again on each search, and its
  // folder is tried before the face's own.
  if (const char* env = std::getenv("RINGFALL_FONT_DIR"); env && *env) dirs.emplace_back(env);
  for (const std::string& folder : files.folders) dirs.emplace_back(folder);
  return dirs;
}

/// An engine's fonts: SDL_ttf (started by each engine that sets text), the display face, the
/// open fonts and the rendered labels.
struct FontState {
  bool ttfStarted = false;
  // Close leaves this set, so a failed start is neither retried nor logged again for this state.
  bool ttfFailed = false;
  FontFiles display;
  std::map<FontWeight, bool> missingLogged;
  std::map<FontWeight, bool> displayMissing;  ///< weights whose display file does not open
  bool displayMissingLogged = false;
  /// By face, weight, size and outline.
  std::map<std::tuple<FontFace, FontWeight, int, int>, TTF_Font*> fonts;
  std::unordered_map<std::string, std::shared_ptr<const Bitmap>> bitmaps;

  ~FontState() { Close(); }

  // Fonts must be closed before TTF_Quit, since they belong to the running library. Calling this
  // twice is harmless: the second call finds empty maps and ttfStarted false. The chosen display
  // face and the logged flags survive, while displayMissing is cleared so that its files are
  // looked for again.
  void Close() {
    for (auto& [key, font] : fonts) {
      if (font) TTF_CloseFont(font);
    }
    fonts.clear();
    bitmaps.clear();
    displayMissing.clear();
    if (ttfStarted) TTF_Quit();
    ttfStarted = false;
  }

  bool Start() {
    if (ttfStarted) return true;
    if (ttfFailed) return false;
    if (TTF_Init() != 0) {
      ttfFailed = true;
      Log::Error(std::string("font: SDL_ttf does not start (") + TTF_GetError() +
                 "); text is drawn empty");
      return false;
    }
    ttfStarted = true;
    return true;
  }

  // The weight's file of `files` at `size`, or nullptr with the paths tried in `tried`.
  static TTF_Font* Open(const FontFiles& files, FontWeight weight, int size, std::string& tried) {
    const std::string& name = FileOf(files, weight);
    if (name.empty()) return nullptr;
    for (const auto& dir : FontDirectories(files)) {
      const std::filesystem::path file = dir / name;
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) {
        tried += (tried.empty() ? "" : ", ") + file.string();
        continue;
      }
      // A file that exists but does not open does not end the search; its path is noted with the
      // reason and the next folder is tried.
      if (TTF_Font* font = TTF_OpenFont(file.c_str(), size)) return font;
      tried += (tried.empty() ? "" : ", ") + file.string() + " (" + TTF_GetError() + ")";
    }
    return nullptr;
  }

  // The font of that style, size and outline, or nullptr (logged once a weight) when no body
  // file opens. Display text whose file does not open is set in the body face.
  TTF_Font* Get(FontStyle style, int size, int outline) {
    if (!Start()) return nullptr;
    // With no display face chosen the switch to the body face is silent. Once a weight is marked
    // missing, further sizes of it take this path without searching the disk.
    if (style.face == FontFace::Display &&
        ((display.regular.empty() && display.bold.empty()) || displayMissing[style.weight])) {
      style.face = FontFace::Body;
    }
    const auto key = std::make_tuple(style.face, style.weight, size, outline);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const bool isDisplay = style.face == FontFace::Display;
    std::string tried;
    TTF_Font* font = Open(isDisplay ? display : BodyFiles(), style.weight, size, tried);
    if (!font && isDisplay) {
      displayMissing[style.weight] = true;
      if (!displayMissingLogged) {
        displayMissingLogged = true;
        const std::string& name = FileOf(display, style.weight);
        Log::Info("font: the display face's " + (name.empty() ? "file" : name) +
                  " is not installed" + (tried.empty() ? "" : " (tried " + tried + ")") +
                  "; its text is set in DejaVu Sans");
      }
      // Recurses once at most, because the body face cannot enter this branch. Nothing is stored
      // under the display key; the displayMissing mark does that job.
      return Get({style.weight, FontFace::Body}, size, outline);
    }
    if (!font) {
      if (!missingLogged[style.weight]) {
        missingLogged[style.weight] = true;
        Log::Error("font: cannot open " + FileOf(BodyFiles(), style.weight) + "; tried " + tried +
                   "; text is drawn empty");
      }
    } else {
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
      // The outline is a setting of the opened font itself, so outlined and plain text need
      // separate handles, which is why the outline is part of the key.
      if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    fonts[key] = font;  // a missing file is not looked for again
    return font;
  }
};

FontState& State() { return EngineContext::Current().Get<FontState>(); }

struct Layout {
  std::vector<std::string> lines;
  std::vector<int> widths;  ///< of each line's glyphs, without the outline
  int width = 0, height = 0;
  int lineSkip = 0;
};

// Measure and Render share this, so the sizes always agree.
bool LayOut(const std::string& text, int pixelSize, FontStyle style, int outline, Layout& layout) {
  if (text.empty() || pixelSize <= 0) return false;
  // Measured with the plain font; the outline is added to the totals afterwards.
  TTF_Font* font = State().Get(style, std::min(pixelSize, kMaxPixelSize), 0);
  if (!font) return false;
  layout.lines = SplitLines(text);
  int widest = 0;
  for (const std::string& line : layout.lines) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) w = 0;
    layout.widths.push_back(w);
    widest = std::max(widest, w);
  }
  if (widest == 0) return false;
  layout.lineSkip = TTF_FontLineSkip(font);
  const int lineCount = static_cast<int>(layout.lines.size());
  layout.width = widest + 2 * outline;
  // The last line takes the font's full height, the others one line skip each. Three lines with a
  // skip of 20, a height of 22 and an outline of 2 give 2 * 20 + 22 + 4 = 66.
  layout.height = (lineCount - 1) * layout.lineSkip + TTF_FontHeight(font) + 2 * outline;
  return true;
}

// Draws one line's surface over `dst`, its top-left at (x, y).
void Blit(Bitmap& dst, SDL_Surface* surface, int x, int y) {
  if (!surface) return;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return;
  Bitmap line = Bitmap::Create(rgba->w, rgba->h);
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int row = 0; row < rgba->h; ++row) {
    // Copied row by row because SDL may pad rows, making `pitch` larger than width * 4.
    std::copy_n(pixels + static_cast<std::ptrdiff_t>(row) * rgba->pitch, rgba->w * 4,
                line.rgba.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  CompositeOver(dst, line, x, y);
}

SDL_Color ToSdl(Color c) {
  const Pixel p = Pixel::FromColor(c);
  return {p.r, p.g, p.b, p.a};
}

// The text comes last, after the first '|', so whatever characters it holds cannot be confused
// with the settings before it. The outline colour is left out when there is no outline, letting
// such requests share one entry.
std::string CacheKey(const std::string& text, int size, FontStyle style, int outline,
                     Color outlineColor, TextAlignment alignment) {
  const Pixel o = Pixel::FromColor(outlineColor);
  std::string key;
  key.reserve(text.size() + 32);
  key += std::to_string(size) + '/' + std::to_string(static_cast<int>(style.weight)) + '/' +
         std::to_string(static_cast<int>(style.face)) + '/' + std::to_string(outline) + '/' +
         std::to_string(static_cast<int>(alignment));
  if (outline > 0) {
    key += '/' + std::to_string(o.r) + ',' + std::to_string(o.g) + ',' + std::to_string(o.b) + ',' +
           std::to_string(o.a);
  }
  key += '|';
  key += text;
  return key;
}

}  // namespace

std::shared_ptr<const Bitmap> Font::Render(const std::string& text, int pixelSize, FontStyle style,
                                           int outlinePixels, Color outlineColor) {
  return Render(text, pixelSize, style, outlinePixels, outlineColor, TextAlignment::Center);
}

std::shared_ptr<const Bitmap> Font::Render(const std::string& text, int pixelSize, FontStyle style,
                                           int outlinePixels, Color outlineColor,
                                           TextAlignment alignment) {
  const int outline = std::clamp(outlinePixels, 0, 64);
  FontState& state = State();
  const std::string key = CacheKey(text, pixelSize, style, outline, outlineColor, alignment);
  if (auto it = state.bitmaps.find(key); it != state.bitmaps.end()) return it->second;

  Layout layout;
  auto bitmap = std::make_shared<Bitmap>();
  if (LayOut(text, pixelSize, style, outline, layout)) {
    const int size = std::min(pixelSize, kMaxPixelSize);
    TTF_Font* inner = state.Get(style, size, 0);
    // If the outlined font does not open, the text is still drawn, without its outline.
    TTF_Font* outer = outline > 0 ? state.Get(style, size, outline) : nullptr;
    *bitmap = Bitmap::Create(layout.width, layout.height);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      const std::string& line = layout.lines[i];
      if (line.empty()) continue;
      const int lineWidth = layout.widths[i] + 2 * outline;
      const int x = alignment == TextAlignment::Left    ? 0
                    : alignment == TextAlignment::Right ? layout.width - lineWidth
                                                        : (layout.width - lineWidth) / 2;
      const int y = static_cast<int>(i) * layout.lineSkip;
      if (outer)
        Blit(*bitmap, TTF_RenderUTF8_Blended(outer, line.c_str(), ToSdl(outlineColor)), x, y);
      // Shifted by the outline because the outlined glyphs reach that far beyond the plain ones on
      // the left and top.
      Blit(*bitmap, TTF_RenderUTF8_Blended(inner, line.c_str(), SDL_Color{255, 255, 255, 255}),
           x + outline, y + outline);
    }
  }
  // The whole cache is dropped at the limit; bitmaps already handed out live on through their
  // shared pointers. Empty results are stored too, so text that could not be drawn is not laid out
  // again until the cache is cleared.
  if (state.bitmaps.size() >= kMaxCachedBitmaps) state.bitmaps.clear();
  state.bitmaps[key] = bitmap;
  return bitmap;
}

Vector2 Font::Measure(const std::string& text, int pixelSize, FontStyle style, int outlinePixels) {
  Layout layout;
  if (!LayOut(text, pixelSize, style, std::clamp(outlinePixels, 0, 64), layout)) return {};
  return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

void Font::SetDisplayFace(const FontFiles& files) {
  FontState& state = State();
  if (files == state.display) return;
  // Open fonts are keyed by face, not by file name, so handles and pictures of the previous
  // display face would otherwise be found under the new one.
  state.Close();
  state.display = files;
  state.displayMissingLogged = false;
}

void Font::ClearCache() { State().Close(); }

// A trailing newline yields a last empty line: "a\n" gives "a" and "", which adds a line's height
// to a layout.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

}  // namespace engine
