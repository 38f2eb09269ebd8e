#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace game {

class ExplodableMultiObjectHandler;
class ObjectPrefabContainer;
struct PhysicsMaterialValues;

/// The physics layer of the bomb ball's blast area. It touches no layer, so the area reports
/// nothing; the bomb only asks what overlaps it.
inline constexpr int kBlastAreaLayer = 8;

/// The two special pieces' templates, inactive.
struct SpecialPieceTemplates {
  /// Three circle layers of orders 3, 2 and 1, shown as rainbow rings, under a
  /// NewRainbowObjectHandler ("Colour Ball").
  ExplodableMultiObjectHandler* colourBall = nullptr;
  /// One BombObjectHandler ("Bomb", tagged "Bomb") with its blast area, blast effect and sound.
  ExplodableMultiObjectHandler* bombBall = nullptr;
};

/// Builds both templates on a new inactive child "Special Piece Templates" of `parent` (nullptr:
/// a root), from `builder`'s circle layer templates (BuildTemplates has run), with the layers'
/// physics `material` and sprites of `pixels` a unit. Sets the blast area's layer apart.
SpecialPieceTemplates BuildSpecialPieceTemplates(engine::GameObject* parent,
                                                 const ObjectPrefabContainer& builder,
                                                 const PhysicsMaterialValues& material, int pixels);

/// A colour ball copied from `colourBallTemplate` at `position`, held as the spawner holds a
/// piece (static, trigger colliders) and outside every pool (`prefabIndex` -1): its group is
/// initialised, which registers its layers.
ExplodableMultiObjectHandler* CreateColourBall(
    const ExplodableMultiObjectHandler& colourBallTemplate, engine::Vector3 position);
/// A bomb ball copied from `bombBallTemplate` likewise: its bomb part is registered with the
/// piece, then initialised.
ExplodableMultiObjectHandler* CreateBombBall(const ExplodableMultiObjectHandler& bombBallTemplate,
                                             engine::Vector3 position);

/// Whether the piece carries a colour ball, or a bomb ball, among its children: a released
/// special piece costs no move and uses up a booster instead.
bool HasColourBall(const ExplodableMultiObjectHandler& piece);
bool HasBombBall(const ExplodableMultiObjectHandler& piece);

}  // namespace game
