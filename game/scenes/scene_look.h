#pragma once

#include "engine/core/math.h"
#include "engine/render/render_backend.h"
#include "game/art/ui_art.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
struct Bitmap;
class Sprite;
}  // namespace engine

namespace game::scene {

/// The game scene's colours: one palette for the board and the interface.
namespace palette {
inline constexpr engine::Color kSkyTop = engine::Color::Rgba8(58, 74, 168);
inline constexpr engine::Color kSkyBottom = engine::Color::Rgba8(110, 72, 170);
inline constexpr engine::Color kGlass = engine::Color::Rgba8(75, 71, 84, 217);
inline constexpr engine::Color kWall = engine::Color::Rgba8(226, 230, 255);
inline constexpr engine::Color kRedLine = engine::Color::Rgba8(255, 82, 82, 220);
inline constexpr engine::Color kCard = engine::Color::Rgba8(255, 255, 255);
inline constexpr engine::Color kInk = engine::Color::Rgba8(52, 56, 110);
inline constexpr engine::Color kInkSoft = engine::Color::Rgba8(120, 126, 170);
inline constexpr engine::Color kViolet = engine::Color::Rgba8(124, 92, 255);
inline constexpr engine::Color kOrange = engine::Color::Rgba8(255, 146, 60);
inline constexpr engine::Color kGreen = engine::Color::Rgba8(56, 196, 99);
inline constexpr engine::Color kRed = engine::Color::Rgba8(242, 69, 61);
inline constexpr engine::Color kShade = engine::Color::Rgba8(20, 16, 56, 110);
inline constexpr engine::Color kDim = engine::Color::Rgba8(16, 12, 40, 170);
inline constexpr engine::Color kGold = engine::Color::Rgba8(255, 204, 64);
/// Rows inside a card (settings switches, shop packs).
inline constexpr engine::Color kRow = engine::Color::Rgba8(241, 242, 252);
/// The dark stroke around light type.
inline constexpr engine::Color kStroke = engine::Color::Rgba8(30, 24, 80, 200);
}  // namespace palette

/// Sets titles and numbers in Quicksand, a rounded face (Debian's fonts-quicksand); where it is
/// not installed they stay in DejaVu Sans, with one log line.
void UseGameFonts();

/// A sprite made once per program under `key` and shared afterwards: a picture of `size` that
/// `bake` draws when its pixels are first wanted (engine::SpriteImage). `pivot` 0..1, (0, 0)
/// bottom-left.
std::shared_ptr<engine::Sprite> Cached(const std::string& key, float pixelsPerUnit,
                                       engine::PixelSize size, std::function<engine::Bitmap()> bake,
                                       engine::Vector2 pivot = {0.5f, 0.5f});

/// Interface sprites at 100 pixels a unit (one pixel a canvas unit): sliced panels and buttons
/// keep their corners whatever their size.
std::shared_ptr<engine::Sprite> PanelSprite(int radius);
std::shared_ptr<engine::Sprite> ButtonSprite(int radius);
std::shared_ptr<engine::Sprite> IconSprite(art::IconKind kind);
std::shared_ptr<engine::Sprite> CoinSprite();
std::shared_ptr<engine::Sprite> HeartSprite();
/// A white disc for tinting (round badges).
std::shared_ptr<engine::Sprite> DiscSprite();

/// A rounded bar, white for tinting, slightly shaded towards its long edges so it reads as a
/// tube. `radius` in pixels.
engine::Bitmap RoundedBar(int width, int height, float radius);

/// The pointing hand of the tutorials, in its own colours (art::PointingHand).
std::shared_ptr<engine::Sprite> HandSprite();
/// A white glow fading to clear at its rim, for tinting (halos).
std::shared_ptr<engine::Sprite> GlowSprite();
/// A white strip, opaque at its top and clear at its bottom, for tinting (fades at an edge).
std::shared_ptr<engine::Sprite> FadeSprite();
/// A white ring for tinting (faint background decoration); `innerRatio` sizes its hole.
std::shared_ptr<engine::Sprite> RingSprite(float innerRatio);
/// One stage of the main menu's path, named `name` for the cache: a disc of `color` inside a
/// white rim, `fill` (0..1) of the sprite's side across, so that stages drawn in the same
/// rectangle can differ in size.
std::shared_ptr<engine::Sprite> StageSprite(const std::string& name, engine::Color color,
                                            float fill);
/// A segment of the path between two stages, 30 x 300 canvas units, white for tinting.
std::shared_ptr<engine::Sprite> PathSprite();

/// The sky behind the board: a vertical gradient, stretched to the view by its transform.
std::shared_ptr<engine::Sprite> SkySprite();

}  // namespace game::scene
