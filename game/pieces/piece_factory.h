#pragma once

#include "engine/core/math.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class ObjectPooling;
struct PieceTemplates;

/// What a level scene makes its pieces with, on one new object "Pieces" under `parent` (nullptr:
/// a root): the part sprites baked for `colors` at `pixels` a unit (EditorSpriteContainer; the
/// filled shapes carried inside on its child "Core Sprites"), the part templates of `pieces`
/// (ObjectPrefabContainer) and the pools that hand out pieces, with their inactive piece
/// template. Returns the pools; the other two sit on the same object.
ObjectPooling* BuildPieceFactory(engine::GameObject* parent, const PieceTemplates& pieces,
                                 const std::vector<engine::Color>& colors, int pixels);

}  // namespace game
