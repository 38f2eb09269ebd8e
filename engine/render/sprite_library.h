#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct Bitmap;
class Sprite;

/// Sprites baked once per engine by key and shared: the engine's own default (the particles' soft
/// disc) and whatever pictures a game bakes through Get. Main thread only.
class SpriteLibrary {
 public:
  SpriteLibrary() = delete;

  /// The sprite stored under `key`, baked by `bake` (at `pixelsPerUnit`, centred pivot) the
  /// first time the key is asked for.
  static std::shared_ptr<Sprite> Get(const std::string& key, const std::function<Bitmap()>& bake,
                                     float pixelsPerUnit = 100);
  /// A white disc whose edge fades smoothly to clear: the default particle. 64 px, 1 unit across.
  static std::shared_ptr<Sprite> SoftDisc();
  /// Forgets every sprite (the ones still held stay valid).
  static void Clear();
};

}  // namespace engine
