/*
 * Checks that display text uses the chosen face, and falls back to the body face when none is
 * chosen or a file is missing. The chosen face and the log sink outlive a test, so the fixture
 * resets both before and after. Faces are told apart by their rendered pixels, which needs the
 * DejaVu Serif files in the folder named below.
 */
#include "engine/render/font.h"

#include "engine/core/log.h"
#include "engine/render/bitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// CaptureFontLog is a free function with no object to hold its lines, so they collect here until
// TearDown clears them.
std::vector<std::string> gFontLines;
void CaptureFontLog(LogLevel level, std::string_view message) {
  // Any level but info gets the other prefix, so a fallback logged as a warning fails the prefix
  // check.
  gFontLines.push_back(std::string(level == LogLevel::Info ? "info: " : "other: ") +
                       std::string(message));
}

constexpr FontStyle kDisplayBold{FontWeight::Bold, FontFace::Display};
constexpr FontStyle kDisplayRegular{FontWeight::Regular, FontFace::Display};

// The display face in these tests: DejaVu Serif, installed with the body face.
const FontFiles kSerif{
    "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", {"/usr/share/fonts/truetype/dejavu"}};

class FontFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Font::SetDisplayFace({});  // the idle engine's face may have been chosen by another test
    Log::SetSink(CaptureFontLog);
  }
  void TearDown() override {
    Font::SetDisplayFace({});
    Log::SetSink(nullptr);
    gFontLines.clear();
  }

  // Compares the pixel bytes alone, not the width and height.
  static bool SamePicture(FontStyle a, FontStyle b) {
    return Font::Render("Level 12", 40, a)->rgba == Font::Render("Level 12", 40, b)->rgba;
  }
};

TEST_F(FontFaceTest, DisplayTextIsSetInTheChosenFaceAndBodyTextStays) {
  // A bare FontWeight converts to a FontStyle, and here stands for the body face in that weight.
  EXPECT_TRUE(SamePicture(kDisplayBold, FontWeight::Bold)) << "no face chosen: the body face";

  Font::SetDisplayFace(kSerif);
  EXPECT_FALSE(SamePicture(kDisplayBold, FontWeight::Bold));
  EXPECT_FALSE(SamePicture(kDisplayRegular, FontWeight::Regular));
  // The two weights must differ as well, or one file could be serving both.
  EXPECT_FALSE(SamePicture(kDisplayRegular, kDisplayBold));
  EXPECT_EQ(Font::Measure("Level 12", 40, kDisplayBold),
            (Vector2{static_cast<float>(Font::Render("Level 12", 40, kDisplayBold)->width),
                     static_cast<float>(Font::Render("Level 12", 40, kDisplayBold)->height)}));
  EXPECT_TRUE(gFontLines.empty());

  Font::SetDisplayFace({});  // choosing none drops the display pictures
  EXPECT_TRUE(SamePicture(kDisplayBold, FontWeight::Bold));
}

TEST_F(FontFaceTest, AMissingDisplayFaceFallsBackToTheBodyFaceWithOneInfoLine) {
  Font::SetDisplayFace({"NoSuch-Regular.ttf", "NoSuch-Bold.ttf", {"/no/such/folder"}});
  for (int size : {20, 40, 60}) {
    EXPECT_EQ(Font::Render("Level 12", size, kDisplayBold)->rgba,
              Font::Render("Level 12", size, FontWeight::Bold)->rgba);
    EXPECT_EQ(Font::Render("Level 12", size, kDisplayRegular)->rgba,
              Font::Render("Level 12", size, FontWeight::Regular)->rgba);
  }
  // Six display renders fall back, yet one line is logged; it names the bold file, the first that
  // the loop asks for.
  ASSERT_EQ(gFontLines.size(), 1u);
  EXPECT_EQ(gFontLines[0].rfind("info: font: ", 0), 0u) << gFontLines[0];
  EXPECT_NE(gFontLines[0].find("NoSuch-Bold.ttf"), std::string::npos) << gFontLines[0];

  // One face found, the other weight missing: only that weight falls back.
  Font::SetDisplayFace({"NoSuch-Regular.ttf", "DejaVuSerif-Bold.ttf", kSerif.folders});
  EXPECT_FALSE(SamePicture(kDisplayBold, FontWeight::Bold));
  EXPECT_TRUE(SamePicture(kDisplayRegular, FontWeight::Regular));
  // The lines were not cleared, so this is the one from before and one more for the new choice of
  // face.
  EXPECT_EQ(gFontLines.size(), 2u);
}

}  // namespace
}  // namespace engine
