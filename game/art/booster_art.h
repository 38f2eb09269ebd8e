#pragma once

#include "engine/render/bitmap.h"

namespace game::art {

// The boosters' pictures. Each is `size` pixels square, or `width` x `height`, edges anti-aliased
// over one pixel; a side that is not positive or exceeds engine::draw::kMaxSide gives an empty
// bitmap. Unless said otherwise a picture is in its own colours (draw it with a white tint).

/// The hammer's marker, which follows the finger while the hammer is armed: a white aim ring with
/// four ticks and a dot over a faint lavender glow, edged in deep violet so it reads on pieces and
/// on the background alike.
engine::Bitmap HammerMarker(int size);

/// The hammer of the strike: a glossy red head on a wooden handle, the head at the top left and
/// the grip at the bottom right, so turning it anticlockwise swings the head down.
engine::Bitmap HammerStrike(int size);

/// One ring of the colour ball, a glossy band whose colour runs round the rainbow, with the
/// layer rings' rim (see LayerRing). `innerRatio` sizes the hole as for a layer ring; `layer`
/// (0 outermost) turns the rainbow, so neighbouring rings do not line up.
engine::Bitmap RainbowLayer(int size, float innerRatio, int layer);

/// The bomb ball: a glossy slate-blue ball with a metal cap, a fuse and its spark at the top
/// right.
engine::Bitmap BombBall(int size);

/// A small plane seen from above, its nose pointing right (+x) so that it turns to its heading:
/// a white body with a blue canopy, red wings and tail and a spinning propeller.
engine::Bitmap Plane(int size);

/// A round puff of smoke, three soft lobes, white for tinting.
engine::Bitmap SmokePuff(int size);

/// The streak a plane leaves: thickest and densest at its head on the right, thinning and
/// fading to nothing at its left end; white for tinting.
engine::Bitmap SmokeTrail(int width, int height);

/// The booster bar's button frame, a rounded square over a bevel: `active` (unlocked) is a white
/// face on a violet bevel, passive (locked) a dimmer grey-blue one. Both have the same outline.
engine::Bitmap BoosterFrame(int size, bool active);

/// The round badge that carries a booster's count: a red disc in a white rim.
engine::Bitmap CountBadge(int size);

/// The plus shown on a booster without stock: a green disc in a white rim with a white plus.
engine::Bitmap PlusBadge(int size);

}  // namespace game::art
