#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// One bitmap pixel: 8-bit channels, straight (not premultiplied) alpha.
struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  /// Rounds each channel of `color` (clamped to 0..1) to 0..255.
  static Pixel FromColor(Color color);
  Color ToColor() const;
  bool operator==(const Pixel&) const = default;
};

/// An RGBA image in memory: 4 bytes a pixel (r, g, b, a), straight alpha, rows top first.
/// `rgba.size()` is `width * height * 4` for every bitmap made by the engine; a bitmap with a
/// zero side holds no pixels.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  /// A `width` x `height` bitmap with every pixel `fill` (transparent by default). A side that is
  /// not positive gives an empty bitmap.
  static Bitmap Create(int width, int height, Pixel fill = {});

  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  /// The pixel in column `x`, row `y` (0, 0 is top left); transparent black outside the bitmap.
  Pixel At(int x, int y) const;
  /// Replaces one pixel; does nothing outside the bitmap.
  void Set(int x, int y, Pixel pixel);
  /// Replaces every pixel.
  void Fill(Pixel pixel);
};

/// `bitmap` with every channel of every pixel multiplied by `tint`'s (rounded): white artwork
/// made for tinting takes the tint's colour.
Bitmap Tinted(Bitmap bitmap, Color tint);

/// Draws `src` over `dst` (alpha-over, straight alpha), `src`'s top-left pixel landing on `dst`'s
/// column `x`, row `y`. Offsets may be negative or reach past `dst`: the part outside is dropped.
void CompositeOver(Bitmap& dst, const Bitmap& src, int x, int y);

/// Encodes `bitmap` as an 8-bit RGBA PNG (unfiltered rows, zlib-compressed). Returns false, with
/// `error` naming the bad field, when the bitmap is empty or its `rgba` size does not match.
bool EncodePng(const Bitmap& bitmap, std::vector<std::uint8_t>& png, std::string& error);

/// Writes `bitmap` to `file` as a PNG, replacing the file. Returns false, with `error` naming the
/// file and the reason (bad bitmap, folder missing, no permission, disk full), on failure.
bool WritePng(const Bitmap& bitmap, const std::filesystem::path& file, std::string& error);

}  // namespace engine
