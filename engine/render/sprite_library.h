#pragma once

#include "engine/render/render_backend.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct Bitmap;
class Sprite;

/// Sprites made once per engine by key and shared: the engine's own default (the particles' soft
/// disc) and whatever pictures a game draws by code through Get. Main thread only.
class SpriteLibrary {
 public:
  SpriteLibrary() = delete;

  /// The sprite stored under `key`, made the first time the key is asked for: a picture of
  /// `size` (at `pixelsPerUnit`, centred pivot) that `bake` draws when its pixels are first
  /// wanted (see SpriteImage).
  static std::shared_ptr<Sprite> Get(const std::string& key, PixelSize size,
                                     std::function<Bitmap()> bake, float pixelsPerUnit = 100);
  /// A white disc whose edge fades smoothly to clear: the default particle. 64 px, 1 unit across.
  static std::shared_ptr<Sprite> SoftDisc();
  /// Forgets every sprite (the ones still held stay valid).
  static void Clear();
};

}  // namespace engine
