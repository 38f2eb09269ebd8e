/*
 * Rounds float colours to 8-bit pixels, tints and blends whole pixel buffers, and packs a buffer
 * into a PNG. Single pixels go through the bounds check in At and Set, while Fill and Tinted walk
 * the bytes four at a time. The indexing relies on rgba holding width * height * 4 bytes, which
 * Create sets up and EncodePng checks before WritePng stores its result.
 */
#include "engine/render/bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <string>
#include <zlib.h>

namespace engine {

namespace {

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f));
}

// Most significant byte first, as PNG wants: 258 goes out as 0, 0, 1, 2.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// A chunk is length, type, data, then the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
              std::size_t size) {
  PutU32(out, static_cast<std::uint32_t>(size));
  // Taken after the length is written, because the CRC leaves the length out.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + typeAt, static_cast<uInt>(size + 4));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

Pixel Pixel::FromColor(Color color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color Pixel::ToColor() const { return Color::Rgba8(r, g, b, a); }

Bitmap Bitmap::Create(int width, int height, Pixel fill) {
  Bitmap bitmap;
  if (width <= 0 || height <= 0) return bitmap;
  bitmap.width = width;
  bitmap.height = height;
  // Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion, more than a 32-bit int holds.
  bitmap.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  bitmap.Fill(fill);
  return bitmap;
}

Pixel Bitmap::At(int x, int y) const {
  if (!Contains(x, y)) return {};
  // With width 3, column 2 of row 1 is pixel 5, so its bytes start at 20.
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, Pixel pixel) {
  if (!Contains(x, y)) return;
  std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = pixel.r;
  p[1] = pixel.g;
  p[2] = pixel.b;
  p[3] = pixel.a;
}

void Bitmap::Fill(Pixel pixel) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    rgba[i] = pixel.r;
    rgba[i + 1] = pixel.g;
    rgba[i + 2] = pixel.b;
    rgba[i + 3] = pixel.a;
  }
}

Bitmap Tinted(Bitmap bitmap, Color tint) {
  const float factors[4] = {tint.r, tint.g, tint.b, tint.a};
  for (std::size_t i = 0; i + 3 < bitmap.rgba.size(); i += 4) {
    for (std::size_t k = 0; k < 4; ++k) {
      // The clamp matters for tint channels above 1: 200 times 2 stops at 255 instead of wrapping
      // in the byte.
      const float v = std::clamp(bitmap.rgba[i + k] / 255.0f * factors[k], 0.0f, 1.0f);
      bitmap.rgba[i + k] = static_cast<std::uint8_t>(std::lround(v * 255));
    }
  }
  return bitmap;
}

void CompositeOver(Bitmap& dst, const Bitmap& src, int x, int y) {
  // Clips to the overlap: a 10-wide src at x = -3 fills dst columns 0 to 6 from its own columns 3
  // to 9. With no overlap the loops do not run.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst.width, x + src.width), y1 = std::min(dst.height, y + src.height);
  for (int dy = y0; dy < y1; ++dy) {
    for (int dx = x0; dx < x1; ++dx) {
      const Pixel s = src.At(dx - x, dy - y);
      // Besides saving work, this keeps outA above 0, so mix does not divide by zero.
      if (s.a == 0) continue;
      if (s.a == 255) {
        dst.Set(dx, dy, s);
        continue;
      }
      const Pixel d = dst.At(dx, dy);
      const float sa = s.a / 255.0f;
      // The weight of dst is its alpha times what src lets through. With src alpha 128 over an
      // opaque pixel the weights are 0.502 and 0.498, outA is 1, and red 200 over red 100 gives
      // 150.
      const float dw = d.a / 255.0f * (1.0f - sa);
      const float outA = sa + dw;
      const auto mix = [&](std::uint8_t sc, std::uint8_t dc) {
        return ToByte((sc * sa + dc * dw) / (255.0f * outA));
      };
      dst.Set(dx, dy, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), ToByte(outA)});
    }
  }
}

bool EncodePng(const Bitmap& bitmap, std::vector<std::uint8_t>& png, std::string& error) {
  // Cleared before the checks, so a false return leaves png empty.
  png.clear();
  if (bitmap.width <= 0 || bitmap.height <= 0) {
    error = "bitmap size " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) +
            " has a side that is not positive";
    return false;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(bitmap.width) * 4;
  if (bitmap.rgba.size() != rowBytes * static_cast<std::size_t>(bitmap.height)) {
    error =
        "bitmap rgba holds " + std::to_string(bitmap.rgba.size()) + " bytes, not width*height*4";
    return false;
  }

  // Each row starts with its filter type; 0 keeps the bytes as they are.
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * bitmap.height);
  for (int y = 0; y < bitmap.height; ++y) {
    raw.push_back(0);
    const auto row = bitmap.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * y);
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }
  // compressBound gives room for the worst case; compress2 then overwrites packedSize with the
  // length used, which is why IDAT is sized by it and not by packed.size().
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
      Z_OK) {
    error = "zlib could not compress the pixels";
    return false;
  }

  static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1A, '\n'};
  png.assign(kSignature.begin(), kSignature.end());
  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(bitmap.width));
  PutU32(header, static_cast<std::uint32_t>(bitmap.height));
  // Bit depth 8, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "IDAT", packed.data(), packedSize);
  PutChunk(png, "IEND", nullptr, 0);
  return true;
}

bool WritePng(const Bitmap& bitmap, const std::filesystem::path& file, std::string& error) {
  std::vector<std::uint8_t> png;
  std::string reason;
  // Encoding comes before opening, so a bad bitmap leaves an existing file untouched.
  if (!EncodePng(bitmap, png, reason)) {
    error = "cannot write PNG " + file.string() + ": " + reason;
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write PNG " + file.string() + ": the file cannot be opened for writing";
    return false;
  }
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes what is still buffered, so a late write failure shows in the next check.
  out.close();
  if (!out) {
    error = "cannot write PNG " + file.string() + ": writing the file failed";
    return false;
  }
  return true;
}

}  // namespace engine
