#include "game/art/obstacle_art.h"

#include "engine/render/draw_kit.h"

#include <algorithm>
#include <cmath>

namespace game::art {

namespace {

using engine::Bitmap;
using engine::Color;
using V = engine::Vector2;
using namespace engine::draw;

// A box body in pixels about the bitmap centre (y up): its field and the light of its bevel.
struct Body {
  V half;
  float radius, bevel;

  Body(int width, int height, float roundness) {
    half = V(width * 0.5f - kMarginPixels, height * 0.5f - kMarginPixels);
    const float side = std::min(half.x, half.y) * 2;
    radius = roundness * side;
    bevel = std::max(2.0f, 0.16f * side);
  }
  float Field(V p) const { return Box(p, half, radius); }
  // 1 on the flat face, more on edges facing the top-left light, less on the others.
  float Light(V p, float field) const {
    const float depth = -field;
    if (depth >= bevel) return 1;
    const V slope = Gradient([this](V q) { return Field(q); }, p, 0.5f);
    return Gloss(BevelNormal(slope, depth, bevel), 0.25f) / Gloss({0, 0, 1}, 0.25f);
  }
};

// Pixel p (y down) to body units (y up) about the centre.
V Up(const Frame& f, V px) {
  const V p = f.Local(px);
  return V(p.x, -p.y);
}

}  // namespace

Bitmap IceBlock(int width, int height) {
  if (!ValidSide(width) || !ValidSide(height)) return {};
  const Body body(width, height, 0.14f);
  const Frame f = CentreFrame(width, height);
  const float side = std::min(body.half.x, body.half.y) * 2;
  const Color face = Rgb(150, 214, 255), deep = Rgb(96, 170, 236), rim = Rgb(70, 140, 214);
  return Render(width, height, [&](V px) {
    const V p = Up(f, px);
    const float d = body.Field(p);
    const float cover = Cover(d);
    if (cover <= 0) return Paint{};
    // Deeper blue towards the bottom right, as light passes through more ice.
    const float depthT =
        Smoothstep(-body.half.x - body.half.y, body.half.x + body.half.y, p.x - p.y);
    Color c = Color::Lerp(face, deep, depthT * 0.8f);
    c = Shaded(c, body.Light(p, d));
    Paint paint = Paint::Of(c.WithAlpha(0.82f));
    // A broad shine across the top-left half and a thin one beside it.
    const float across = (p.x + p.y) / std::sqrt(2.0f);
    paint.Over(Color(1, 1, 1, 0.35f), Cover(std::fabs(across - side * 0.18f) - side * 0.07f));
    paint.Over(Color(1, 1, 1, 0.3f), Cover(std::fabs(across - side * 0.36f) - side * 0.02f));
    // Frost lines near the corners.
    const float frost =
        std::min(Segment(p, V(-body.half.x * 0.75f, -body.half.y * 0.35f),
                         V(-body.half.x * 0.45f, -body.half.y * 0.7f), side * 0.012f),
                 Segment(p, V(body.half.x * 0.5f, body.half.y * 0.72f),
                         V(body.half.x * 0.78f, body.half.y * 0.42f), side * 0.012f));
    paint.Over(Color(1, 1, 1, 0.7f), Cover(frost));
    paint.Over(rim, Cover(std::fabs(d + side * 0.02f) - side * 0.02f));
    return paint.Scaled(cover);
  });
}

Bitmap Rock(int width, int height) {
  if (!ValidSide(width) || !ValidSide(height)) return {};
  Body body(width, height, 0.42f);
  const Frame f = CentreFrame(width, height);
  const float side = std::min(body.half.x, body.half.y) * 2;
  // Lumps: the outline swells and dents gently around the stone, within the bitmap.
  constexpr float kLump = 0.025f, kSmallLump = 0.018f;
  body.half = body.half - V(1, 1) * (side * (kLump + kSmallLump));
  const auto field = [&](V p) {
    const float a = std::atan2(p.y, p.x);
    const float lump =
        side * (kLump * std::sin(3 * a + 0.7f) + kSmallLump * std::sin(5 * a + 2.1f));
    return body.Field(p) + lump;
  };
  const Color stone = Rgb(158, 156, 170), dark = Rgb(120, 118, 134), rim = Rgb(86, 84, 100);
  constexpr V kPits[] = {{-0.22f, 0.12f}, {0.18f, -0.14f}, {0.28f, 0.16f}, {-0.05f, -0.22f}};
  constexpr float kPitRadius[] = {0.05f, 0.065f, 0.035f, 0.04f};
  return Render(width, height, [&](V px) {
    const V p = Up(f, px);
    const float d = field(p);
    const float cover = Cover(d);
    if (cover <= 0) return Paint{};
    const float bevel = side * 0.3f;
    float light = 1;
    if (-d < bevel) {
      const V slope = Gradient(field, p, 0.5f);
      light = Gloss(BevelNormal(slope, -d, bevel), 0.2f) / Gloss({0, 0, 1}, 0.2f);
    }
    // The lower part lies in its own shade.
    const Color base = Color::Lerp(stone, dark, Smoothstep(side * 0.1f, -side * 0.5f, p.y));
    Paint paint = Paint::Of(Shaded(base, light));
    // A soft sheen where the light falls, to the top left.
    const float sheen = Circle(p - V(-body.half.x * 0.35f, body.half.y * 0.4f), side * 0.22f);
    paint.Over(Color(1, 1, 1, 0.22f), 1 - Smoothstep(-side * 0.12f, side * 0.08f, sheen));
    for (int i = 0; i < 4; ++i) {
      const V at(kPits[i].x * body.half.x * 2, kPits[i].y * body.half.y * 2);
      const float pit = Circle(p - at, kPitRadius[i] * side);
      paint.Over(dark, Cover(pit) * 0.9f);
      // Each pit's lit lower-right lip.
      paint.Over(Color(1, 1, 1, 0.35f),
                 Cover(std::fabs(Circle(p - at - V(0.3f, -0.3f), kPitRadius[i] * side)) - 0.8f) *
                     Cover(-pit));
    }
    paint.Over(rim, Cover(std::fabs(d + side * 0.015f) - side * 0.015f));
    return paint.Scaled(cover);
  });
}

Bitmap Crate(int size) {
  if (!ValidSide(size)) return {};
  const Body body(size, size, 0.1f);
  const Frame f = CentreFrame(size, size);
  const float side = body.half.x * 2;
  const float frame = side * 0.17f;  // the planks round the edge
  const Color edge = Rgb(140, 86, 42), face = Rgb(222, 160, 92), board = Rgb(206, 142, 76),
              grain = Rgb(184, 120, 60), nail = Rgb(120, 104, 96), nailLight = Rgb(214, 206, 198);
  return Render(size, size, [&](V px) {
    const V p = Up(f, px);
    const float d = body.Field(p);
    const float cover = Cover(d);
    if (cover <= 0) return Paint{};
    const float inner = Box(p, body.half - V(frame, frame), side * 0.02f);
    Paint paint = Paint::Of(board);
    // Boards inside the frame, with the gaps between them.
    const float boardH = (side - 2 * frame) / 3;
    const float row = std::fmod(p.y + body.half.y * 3, boardH);
    paint.Over(edge, Cover(std::fabs(row) - side * 0.006f) * Cover(inner) * 0.8f);
    paint.Over(grain, Cover(std::fabs(std::fmod(p.y * 1.0f + 1000, boardH / 2.3f) - 1) - 0.4f) *
                          0.35f * Cover(inner));
    // The brace from bottom left to top right, and the frame, both lit from above.
    const V corner = body.half - V(frame * 0.7f, frame * 0.7f);
    const float brace = Segment(p, V(-corner.x, -corner.y), corner, frame * 0.42f);
    const Color lit =
        Color::Lerp(face, Rgb(240, 190, 124), Smoothstep(-body.half.y, body.half.y, p.y));
    paint.Over(lit, Cover(brace));
    paint.Over(edge, Cover(std::fabs(brace + 0.6f) - 0.6f) * 0.7f);
    paint.Over(lit, Cover(-inner));
    paint.Over(edge, Cover(std::fabs(inner) - std::max(0.7f, side * 0.008f)));
    paint.Over(edge, Cover(-(d + std::max(1.2f, side * 0.035f))));
    // Nails in the frame's corners.
    const float nailR = std::max(side * 0.035f, 1.0f);
    const V at(std::fabs(p.x) - (body.half.x - frame * 0.5f),
               std::fabs(p.y) - (body.half.y - frame * 0.5f));
    paint.Over(nail, Cover(Circle(at, nailR)));
    paint.Over(nailLight, Cover(Circle(at - V(nailR * 0.3f, -nailR * 0.3f), nailR * 0.45f)));
    return paint.Scaled(cover);
  });
}

Bitmap Rod(int width, int height) {
  if (!ValidSide(width) || !ValidSide(height)) return {};
  const Frame f = CentreFrame(width, height);
  const V half(width * 0.5f - kMarginPixels, height * 0.5f - kMarginPixels);
  const Color steel = Rgb(150, 154, 176), dark = Rgb(92, 96, 120);
  return Render(width, height, [&](V px) {
    const V p = Up(f, px);
    const float d = Box(p, half, half.x);
    const float cover = Cover(d);
    if (cover <= 0) return Paint{};
    // Round across: light on the left of the bar, shade on its right.
    const float t = p.x / std::max(half.x, 1.0f);
    Paint paint = Paint::Of(Shaded(steel, 1.15f - 0.35f * t));
    paint.Over(Color(1, 1, 1, 0.55f), Cover(std::fabs(p.x + half.x * 0.35f) - half.x * 0.18f));
    paint.Over(dark, Cover(std::fabs(d + 0.6f) - 0.6f));
    return paint.Scaled(cover);
  });
}

Bitmap PivotBolt(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  const Color steel = Rgb(176, 180, 200), rim = Rgb(74, 78, 104);
  return Render(size, size, [&](V px) {
    V p = f.Local(px);
    p.y = -p.y;
    const float d = Circle(p, 0.5f);
    const float cover = f.Cover(d);
    if (cover <= 0) return Paint{};
    Paint paint = Paint::Of(Shaded(steel, 1.1f - 0.4f * (p.y < 0 ? -p.y : 0) + 0.2f * p.y));
    paint.Over(rim, f.Cover(std::fabs(d + 0.06f) - 0.06f));
    paint.Over(Color(1, 1, 1, 0.8f), f.Cover(Circle(p - V(-0.13f, 0.13f), 0.1f)));
    return paint.Scaled(cover);
  });
}

Bitmap CirclePath(int size) {
  if (!ValidSide(size)) return {};
  const Frame f = ContentFrame(size);
  constexpr int kDashes = 36;
  const float band = 2.0f / size + 0.004f;
  return Render(size, size, [&](V px) {
    const V p = f.Local(px);
    const float ring = Annulus(p, 0.5f - band, band);
    // Dashes: every other sector of the ring, with round ends.
    const float a = std::atan2(p.y, p.x) + engine::kPi;
    const float sector = 2 * engine::kPi / kDashes;
    const float into = std::fmod(a, sector) - sector * 0.25f;
    const float dash = std::fabs(into) * p.Magnitude() - sector * 0.25f * 0.5f;
    return Paint::Grey(1.0f, f.Cover(std::max(ring, dash)));
  });
}

Bitmap OnSquare(const Bitmap& art, int size) {
  if (!ValidSide(size)) return {};
  Bitmap square = Bitmap::Create(size, size);
  engine::CompositeOver(square, art, (size - art.width) / 2, (size - art.height) / 2);
  return square;
}

}  // namespace game::art
