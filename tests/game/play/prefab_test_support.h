#pragma once

// Piece templates as the spawner's rules read them.

#include "game/core/level.h"
#include "game/core/vocabulary.h"

namespace game::play_test {

/// A circle template of `layers` layers, weight `weight`, outermost order `order`.
inline PrefabsData Template(int layers, float weight, ObjectType inside = ObjectType::None,
                            int order = 3) {
  PrefabsData t;
  t.ObjectShape = ObjectShape::Circle;
  t.LayerCount = layers;
  t.OuterMostLayerOrder = order;
  t.InsideObjectType = inside;
  t.Possibility = weight;
  return t;
}

}  // namespace game::play_test
