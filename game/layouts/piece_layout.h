#pragma once

#include "game/core/level.h"

namespace engine {
class GameObject;
}

namespace game {

class ObjectPooling;

/// Places the pre-placed pieces of `layout` under the layout root `root`, each at its position
/// and turn, composed as the layout's author composes them: a copy of `pooling`'s empty piece
/// root with `EditorMultiObjectHandler`, the layers from the pools' part templates from the
/// outermost inward (each with `NewEditorDefaultObjectHandler`), the plates on the outermost
/// layer and the inside object last (with `NewEditorInsideDefaultObjectHandler` for a coloured
/// shape, else `EditorInsideObjectHandler`). Those components make working pieces of them on
/// their own, at creation and on the first frame. The pieces belong to no pool. Nothing happens
/// without `pooling`.
void PlaceLayoutPieces(engine::GameObject* root, const LevelLayout& layout,
                       const ObjectPooling* pooling);

}  // namespace game
