#include "engine/render/font.h"

#include "engine/core/log.h"
#include "engine/render/bitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> gLines;
void Capture(LogLevel level, std::string_view message) {
  gLines.push_back(std::string(level == LogLevel::Info ? "info: " : "other: ") +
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
    Log::SetSink(Capture);
  }
  void TearDown() override {
    Font::SetDisplayFace({});
    Log::SetSink(nullptr);
    gLines.clear();
  }

  static bool SamePicture(FontStyle a, FontStyle b) {
    return Font::Render("Level 12", 40, a)->rgba == Font::Render("Level 12", 40, b)->rgba;
  }
};

TEST_F(FontFaceTest, DisplayTextIsSetInTheChosenFaceAndBodyTextStays) {
  EXPECT_TRUE(SamePicture(kDisplayBold, FontWeight::Bold)) << "no face chosen: the body face";

  Font::SetDisplayFace(kSerif);
  EXPECT_FALSE(SamePicture(kDisplayBold, FontWeight::Bold));
  EXPECT_FALSE(SamePicture(kDisplayRegular, FontWeight::Regular));
  EXPECT_FALSE(SamePicture(kDisplayRegular, kDisplayBold));
  EXPECT_EQ(Font::Measure("Level 12", 40, kDisplayBold),
            (Vector2{static_cast<float>(Font::Render("Level 12", 40, kDisplayBold)->width),
                     static_cast<float>(Font::Render("Level 12", 40, kDisplayBold)->height)}));
  EXPECT_TRUE(gLines.empty());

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
  ASSERT_EQ(gLines.size(), 1u);
  EXPECT_EQ(gLines[0].rfind("info: font: ", 0), 0u) << gLines[0];
  EXPECT_NE(gLines[0].find("NoSuch-Bold.ttf"), std::string::npos) << gLines[0];

  // One face found, the other weight missing: only that weight falls back.
  Font::SetDisplayFace({"NoSuch-Regular.ttf", "DejaVuSerif-Bold.ttf", kSerif.folders});
  EXPECT_FALSE(SamePicture(kDisplayBold, FontWeight::Bold));
  EXPECT_TRUE(SamePicture(kDisplayRegular, FontWeight::Regular));
  EXPECT_EQ(gLines.size(), 2u);
}

}  // namespace
}  // namespace engine
