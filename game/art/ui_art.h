#pragma once

#include "engine/render/bitmap.h"

#include <array>

namespace game::art {

/// The interface glyphs.
enum class IconKind {
  Settings,   ///< gear
  Restart,    ///< circular arrow
  Close,      ///< X
  Play,       ///< triangle pointing right
  Home,       ///< house
  Lock,       ///< padlock
  Check,      ///< tick
  Plus,       ///< +
  Shop,       ///< shopping bag
  Sound,      ///< speaker with waves
  SoundOff,   ///< speaker with an X
  Vibration,  ///< phone shaking
  Back,       ///< arrow pointing left
  Hammer,     ///< hammer booster
  Bomb,       ///< bomb booster
  Plane,      ///< plane booster
  ColorBall,  ///< rainbow swirl ball booster
  Gift,       ///< wrapped present
  Spin,       ///< prize wheel
};

/// Every icon kind, in declaration order.
inline constexpr std::array<IconKind, 19> kIconKinds = {
    IconKind::Settings, IconKind::Restart,   IconKind::Close, IconKind::Play,   IconKind::Home,
    IconKind::Lock,     IconKind::Check,     IconKind::Plus,  IconKind::Shop,   IconKind::Sound,
    IconKind::SoundOff, IconKind::Vibration, IconKind::Back,  IconKind::Hammer, IconKind::Bomb,
    IconKind::Plane,    IconKind::ColorBall, IconKind::Gift,  IconKind::Spin};

/// The kind's name as written in the enum ("Settings", ...).
const char* IconKindName(IconKind kind);

// The interface's pictures, `width` x `height` (or `size` square) pixels, edges anti-aliased
// over one pixel; a side that is not positive or exceeds engine::draw::kMaxSide gives an empty
// bitmap.

/// A rounded rectangle, white with a soft darker border `border` pixels wide, over a subtle
/// shadow in the bottom PanelShadowPixels(height) rows. `cornerRadius` is in pixels. For tinting.
engine::Bitmap Panel(int width, int height, float cornerRadius, float border);
/// A rounded button face over a darker bevel that fills the bottom ButtonBevelPixels(height)
/// rows; a radius of half the height gives a pill. `cornerRadius` is in pixels. For tinting.
engine::Bitmap Button(int width, int height, float cornerRadius);
constexpr int PanelShadowPixels(int height) { return height / 24 > 2 ? height / 24 : 2; }
constexpr int ButtonBevelPixels(int height) { return height / 9 > 2 ? height / 9 : 2; }

/// A flat glyph, white for tinting (ColorBall is in rainbow colours), inside a `size` square.
engine::Bitmap Icon(IconKind kind, int size);

}  // namespace game::art
