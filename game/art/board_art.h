#pragma once

#include "engine/render/bitmap.h"

namespace game::art {

/// The container's glass, white for tinting: a plain pane filling the whole `width` x `height`
/// pixels (its edges are the container's inner faces and floor), a little lighter towards its
/// top and along its sides, as glass catching the light.
engine::Bitmap GlassPane(int width, int height);

}  // namespace game::art
