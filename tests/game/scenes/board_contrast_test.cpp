// Every piece colour stands out from the board behind it, measured on a drawn frame.

#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "game/scenes/board_builder.h"
#include "game/scenes/game_scene.h"
#include "tests/game/pieces/piece_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace game::pieces_test {
namespace {

/// CIELAB under D65 white.
struct Lab {
  double l = 0, a = 0, b = 0;
};

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab ToLab(engine::Pixel p) {
  const double r = Linear(p.r), g = Linear(p.g), b = Linear(p.b);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

/// CIE76: the distance in CIELAB.
double DeltaE(const Lab& p, const Lab& q) {
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                   (p.b - q.b) * (p.b - q.b));
}

constexpr double kLeastDeltaE = 40;

class BoardContrastTest : public PieceTest {};

TEST_F(BoardContrastTest, EveryPieceColourStandsOutFromTheBoardBesideIt) {
  auto picture = engine::SdlRenderBackend::OpenOffscreen(game::kReferenceScreen.width,
                                                         game::kReferenceScreen.height);
  ASSERT_TRUE(picture);
  engine::RenderSystem render(driver.runtime(), picture.get());
  scene::BuildBoard();

  // One-layer circles 1.1 units across, each colour once in the upper half of the container and
  // once in the lower, where the sky behind the glass is another colour.
  pooling->CreatePool({Template(ObjectShape::Circle, 3, 1)});
  constexpr float kRadius = 0.55f;
  constexpr float kColumns[] = {-1.4f, 0, 1.4f};
  constexpr float kRows[] = {3.55f, 1.7f, 0.3f, -1.1f, -2.5f, -3.9f};
  const std::vector<engine::Color>& palette = Content().theme().circleColor;
  ASSERT_EQ(palette.size(), 9u);
  struct Placed {
    ColorType color;
    Vector2 at;
  };
  std::vector<Placed> placed;
  for (int slot = 0; slot < 18; ++slot) {
    const auto color = static_cast<ColorType>(slot % 9);
    const Vector2 at{kColumns[slot % 3], kRows[slot / 3]};
    Spawn(0, at, {color});
    placed.push_back({color, at});
  }
  driver.RunFrame();
  engine::Bitmap frame;
  ASSERT_TRUE(picture->ReadPixels(frame));

  const engine::Camera& camera = *engine::Camera::main();
  const float pixelsPerUnit = camera.pixelsPerUnit();
  for (const Placed& piece : placed) {
    const engine::Vector3 centre = camera.WorldToScreenPoint({piece.at.x, piece.at.y, 0});
    const float cx = centre.x, cy = frame.height - centre.y;
    // The ring's colour: the middle of its band, clear of its rim. The board: the pixels just
    // outside the ring, shadow and all.
    Lab ring;
    int ringPixels = 0;
    std::vector<Lab> board;
    const int reach = static_cast<int>(std::ceil((kRadius + 0.2f) * pixelsPerUnit));
    for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y) {
      for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
        const float r = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / pixelsPerUnit;
        const Lab lab = ToLab(frame.At(x, y));
        if (r > 0.68f * kRadius && r < 0.9f * kRadius) {
          ring = {ring.l + lab.l, ring.a + lab.a, ring.b + lab.b};
          ++ringPixels;
        } else if (r > kRadius + 0.02f && r < kRadius + 0.15f) {
          board.push_back(lab);
        }
      }
    }
    ASSERT_GT(ringPixels, 0);
    ring = {ring.l / ringPixels, ring.a / ringPixels, ring.b / ringPixels};
    double least = 1e9;
    for (const Lab& b : board) least = std::min(least, DeltaE(ring, b));
    EXPECT_GE(least, kLeastDeltaE)
        << ToString(piece.color) << " at (" << piece.at.x << ", " << piece.at.y << "): ring L*a*b* "
        << ring.l << " " << ring.a << " " << ring.b;
  }
}

}  // namespace
}  // namespace game::pieces_test
