/*
 * Checks WritePng by taking its files apart, and pixel access, tinting and compositing by small
 * worked cases. ReadChunks splits a file and verifies its CRCs; the round-trip test then joins the
 * image data, inflates it with zlib and compares it with the bitmap row by row. PngTest supplies a
 * temporary folder and removes it afterwards. The remaining tests work in memory.
 */
#include "engine/render/bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>
#include <zlib.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads a 32-bit number with the highest byte first, as PNG stores them: bytes 0, 0, 1, 2 give
// 258. The caller must make sure that four bytes exist from `at` on.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // Each byte is widened before its shift; as a plain int, a top byte of 128 or more would be
  // shifted into the sign bit.
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

// In the file a chunk is length, type, data and CRC. The length is not kept, since data.size()
// gives it.
struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
  std::uint32_t crc = 0;
};

// Splits a PNG file into its chunks after checking the signature.
std::vector<Chunk> ReadChunks(const std::vector<std::uint8_t>& png) {
  static const std::vector<std::uint8_t> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_GE(png.size(), kSignature.size());
  EXPECT_TRUE(std::equal(kSignature.begin(), kSignature.end(), png.begin()));
  std::vector<Chunk> chunks;
  std::size_t at = kSignature.size();
  // Twelve bytes is the size of a chunk without data: four each for length, type and CRC.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = ReadU32(png, at);
    // A length that runs past the end of the file stops the loop with `at` short of the end, so
    // the check for trailing bytes below reports it.
    if (at + 12 + length > png.size()) break;
    Chunk chunk;
    chunk.type.assign(png.begin() + at + 4, png.begin() + at + 8);
    chunk.data.assign(png.begin() + at + 8, png.begin() + at + 8 + length);
    chunk.crc = ReadU32(png, at + 8 + length);
    // The CRC covers the type and the data.
    const uLong expected = crc32(crc32(0L, Z_NULL, 0), png.data() + at + 4, length + 4);
    EXPECT_EQ(chunk.crc, expected) << chunk.type;
    chunks.push_back(std::move(chunk));
    // The 13-byte IHDR takes 25 bytes in all, so the chunk after it starts at 8 + 25 = 33.
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size()) << "trailing bytes";
  return chunks;
}

class PngTest : public ::testing::Test {
 protected:
  PngTest() {
    // mkdtemp replaces the X's in place, so it needs a string it may write to.
    std::string pattern = (fs::temp_directory_path() / "ringfall-png-XXXXXX").string();
    _dir = ::mkdtemp(pattern.data());
  }
  ~PngTest() override {
    // With an error code, remove_all reports a failed cleanup there instead of throwing out of the
    // destructor.
    std::error_code error;
    fs::remove_all(_dir, error);
  }

  std::vector<std::uint8_t> WriteAndRead(const Bitmap& bitmap) {
    const fs::path file = _dir / "image.png";
    std::string error;
    EXPECT_TRUE(WritePng(bitmap, file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path _dir;
};

TEST_F(PngTest, PixelsRoundTripThroughTheFile) {
  // Every pixel differs, including colour under zero alpha, which straight alpha must keep.
  Bitmap bitmap = Bitmap::Create(5, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      // i runs from 0 to 14, so the largest products, 14 * 17 = 238 and 14 * 18 = 252, still fit a
      // byte and no value wraps round to repeat another. Pixel 0 is the one with zero alpha, and
      // its colour is 0, 255, 3.
      const int i = y * 5 + x;
      bitmap.Set(x, y,
                 {static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(255 - i * 13),
                  static_cast<std::uint8_t>(i * 7 + 3), static_cast<std::uint8_t>(i * 18)});
    }
  }
  const std::vector<Chunk> chunks = ReadChunks(WriteAndRead(bitmap));
  ASSERT_GE(chunks.size(), 3u);
  EXPECT_EQ(chunks.front().type, "IHDR");
  EXPECT_EQ(chunks.back().type, "IEND");
  EXPECT_TRUE(chunks.back().data.empty());

  const std::vector<std::uint8_t>& header = chunks.front().data;
  ASSERT_EQ(header.size(), 13u);
  EXPECT_EQ(ReadU32(header, 0), 5u);
  EXPECT_EQ(ReadU32(header, 4), 3u);
  EXPECT_EQ(std::vector<std::uint8_t>(header.begin() + 8, header.end()),
            (std::vector<std::uint8_t>{8, 6, 0, 0, 0}));  // 8-bit RGBA, no interlace

  std::vector<std::uint8_t> packed;
  // Everything between the first and last chunk must be image data. One zlib stream may be split
  // over several IDAT chunks, so the pieces are joined before inflating.
  for (std::size_t i = 1; i + 1 < chunks.size(); ++i) {
    EXPECT_EQ(chunks[i].type, "IDAT");
    packed.insert(packed.end(), chunks[i].data.begin(), chunks[i].data.end());
  }
  // Each of the 3 rows is one filter byte and 5 pixels of 4 bytes, 21 bytes, which makes 63 in
  // all.
  std::vector<std::uint8_t> raw(3 * (1 + 5 * 4));
  // Goes in as the room in the buffer and comes back as the length inflated. Too much data makes
  // uncompress fail, and too little shows in the size check.
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, packed.data(), packed.size()), Z_OK);
  ASSERT_EQ(rawSize, raw.size());
  for (int y = 0; y < 3; ++y) {
    const auto row = raw.begin() + y * 21;
    // Filter type 0 stores the bytes unchanged, which is what lets the rest of the row be compared
    // directly with the bitmap.
    EXPECT_EQ(row[0], 0) << "filter type of row " << y;
    EXPECT_TRUE(std::equal(row + 1, row + 21, bitmap.rgba.begin() + y * 20)) << "row " << y;
  }
}

TEST_F(PngTest, HeaderCrcMatchesTheKnownOnePixelImage) {
  // Every 8-bit RGBA 1x1 PNG has this IHDR CRC.
  const std::vector<Chunk> chunks = ReadChunks(WriteAndRead(Bitmap::Create(1, 1)));
  ASSERT_FALSE(chunks.empty());
  // A fixed value, so the header is held to something other than the CRC that ReadChunks computes
  // from the same bytes.
  EXPECT_EQ(chunks.front().crc, 0x1F15C489u);
}

TEST_F(PngTest, BadBitmapsAndPathsFailWithAnErrorNamingThem) {
  Bitmap shortData = Bitmap::Create(4, 4);
  // Leaves 63 bytes where 4 by 4 pixels need 64.
  shortData.rgba.pop_back();
  struct Case {
    const char* name;
    Bitmap bitmap;
    fs::path file;
    const char* mentions;
  } cases[] = {
      {"empty", Bitmap{}, _dir / "empty.png", "size"},
      {"negative side", Bitmap{-2, 3, {}}, _dir / "negative.png", "size"},
      {"short pixels", shortData, _dir / "short.png", "rgba"},
      {"missing folder", Bitmap::Create(2, 2), _dir / "missing" / "a.png", "opened"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WritePng(c.bitmap, c.file, error)) << c.name;
    EXPECT_NE(error.find(c.file.string()), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << ": " << error;
  }
  // A refused bitmap must not leave a file behind.
  EXPECT_FALSE(fs::exists(_dir / "empty.png"));
}

TEST(BitmapTest, OutOfRangeAccessIsHarmless) {
  EXPECT_TRUE(Bitmap::Create(0, 5).Empty());
  EXPECT_TRUE(Bitmap::Create(5, -1).rgba.empty());
  // The fill differs from Pixel{}, so a read clamped to the nearest edge pixel would be noticed.
  Bitmap bitmap = Bitmap::Create(2, 2, {1, 2, 3, 4});
  // One step outside the bitmap on each side: left, above, right and below.
  for (const auto& [x, y] :
       {std::pair{-1, 0}, std::pair{0, -1}, std::pair{2, 0}, std::pair{0, 2}}) {
    bitmap.Set(x, y, {9, 9, 9, 9});
    EXPECT_EQ(bitmap.At(x, y), Pixel{}) << x << "," << y;
  }
  // Comparing the whole buffer also catches a write that landed on another pixel; in row order, an
  // unchecked (2, 0) would be (0, 1).
  EXPECT_EQ(bitmap.rgba, Bitmap::Create(2, 2, {1, 2, 3, 4}).rgba);
}

TEST(BitmapTest, TintingMultipliesEveryChannelAndRounds) {
  Bitmap bitmap = Bitmap::Create(2, 1, Pixel{255, 255, 255, 255});
  bitmap.Set(1, 0, Pixel{100, 51, 0, 128});
  const Bitmap tinted = Tinted(bitmap, Color{0.5f, 1, 0.2f, 0.5f});
  // 255 * 0.5 is 127.5 and rounds up to 128; 255 * 0.2 is 51. Alpha is multiplied like the
  // colours.
  EXPECT_EQ(tinted.At(0, 0), (Pixel{128, 255, 51, 128}));
  EXPECT_EQ(tinted.At(1, 0), (Pixel{50, 51, 0, 64}));
}

TEST(CompositeTest, AlphaOverFollowsTheStraightAlphaFormula) {
  struct Case {
    const char* name;
    Pixel dst, src, expected;
  } cases[] = {
      {"opaque source replaces", {10, 20, 30, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}},
      {"clear source keeps", {10, 20, 30, 200}, {255, 255, 255, 0}, {10, 20, 30, 200}},
      {"onto clear keeps source colour", {0, 0, 0, 0}, {200, 100, 50, 128}, {200, 100, 50, 128}},
      {"half over opaque", {0, 0, 255, 255}, {255, 0, 0, 128}, {128, 0, 127, 255}},
      // out alpha = .502 + .502 * .498 = .752; red = .502 / .752; blue = .25 / .752
      {"half over half", {0, 0, 255, 128}, {255, 0, 0, 128}, {170, 0, 85, 192}},
      {"faint over opaque white", {255, 255, 255, 255}, {0, 0, 0, 51}, {204, 204, 204, 255}},
  };
  // A tolerance of one leaves room for rounding. For the faint case, alpha 51 is a fifth, so black
  // over white leaves 255 * 0.8 = 204.
  for (const Case& c : cases) {
    Bitmap dst = Bitmap::Create(1, 1, c.dst);
    CompositeOver(dst, Bitmap::Create(1, 1, c.src), 0, 0);
    const Pixel got = dst.At(0, 0);
    EXPECT_NEAR(got.r, c.expected.r, 1) << c.name;
    EXPECT_NEAR(got.g, c.expected.g, 1) << c.name;
    EXPECT_NEAR(got.b, c.expected.b, 1) << c.name;
    EXPECT_NEAR(got.a, c.expected.a, 1) << c.name;
  }
}

TEST(CompositeTest, OffsetsPlaceAndClipTheSource) {
  const Pixel base{1, 1, 1, 255}, ink{200, 0, 0, 255};
  Bitmap src = Bitmap::Create(2, 2, ink);
  // One corner differs in colour, so a source drawn from the wrong place shows even where the
  // covered area is right.
  src.Set(0, 0, {0, 200, 0, 255});
  struct Case {
    int x, y;
    std::vector<std::pair<int, int>> inked;  // dst pixels the source reaches
  } cases[] = {
      {1, 1, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
      {-1, 2, {{0, 2}}},
      {2, -1, {{2, 0}}},
      {3, 0, {}},
      {-2, -2, {}},
  };
  for (const Case& c : cases) {
    Bitmap dst = Bitmap::Create(3, 3, base);
    CompositeOver(dst, src, c.x, c.y);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        // At offset (-1, 2) only source pixel (1, 0) falls inside, on (0, 2); subtracting the
        // offset from the target position leads back to it.
        const bool inked =
            std::find(c.inked.begin(), c.inked.end(), std::pair{x, y}) != c.inked.end();
        EXPECT_EQ(dst.At(x, y), inked ? src.At(x - c.x, y - c.y) : base)
            << "offset " << c.x << "," << c.y << " pixel " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace engine
