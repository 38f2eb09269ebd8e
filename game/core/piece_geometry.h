#pragma once

// Outlines and placements of piece parts, computed from their templates. Pure functions.

#include "engine/core/math.h"
#include "game/core/level.h"
#include "game/core/piece_templates.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace game {

/// Thinnest ring band the game accepts (world units).
inline constexpr float kMinBandThickness = 0.08f;
/// Smallest gap between a layer and the hole of the layer around it, and between an inside
/// object and the hole it sits in (world units).
inline constexpr float kMinLayerClearance = 0.02f;
/// A plate's local scale is this times the SizeX of the layer it lies on.
inline constexpr float kPlateScalePerSize = 0.18f;

/// The two closed paths a layer's collider generator writes: path 0 the outer outline, path 1
/// the inner outline bounding the hole.
std::array<std::vector<engine::Vector2>, 2> GeneratePaths(const ColliderGeneratorValues& values);

/// How far convex polygon `inner` stays inside convex polygon `outer`: the smallest distance
/// from a point of `inner` to the line of an edge of `outer`, negative when a point is outside.
/// Both outlines are taken in either winding.
float InsetDistance(std::span<const engine::Vector2> inner, std::span<const engine::Vector2> outer);

struct InsidePlacement {
  engine::Vector2 localPosition;  ///< in the piece root's frame
  float localScale = 1;
};

/// Where the builder puts an inside object of `insideType` in a piece of `pieceShape` whose
/// innermost layer is `gap` orders above order 1 (gap = OuterMostLayerOrder − LayerCount).
/// Eggs and candies are scaled (and in triangles lowered) to the hole they sit in; every other
/// case keeps the template's own transform.
InsidePlacement PlaceInside(ObjectType insideType, ObjectShape pieceShape, int gap,
                            const PartTemplate& part);

/// The gap between an inside object, placed as the builder places it, and the hole of the
/// template's innermost layer; nullopt when the template builds no inside object or names a
/// layer order without template.
std::optional<float> InsideClearance(const PieceTemplates& pieces, const PrefabsData& data);

/// The gap between a part's collider at `placement` and the convex outline `hole`.
float PartClearance(const PartCollider& collider, const InsidePlacement& placement,
                    std::span<const engine::Vector2> hole);

/// The corners of a plate lying on spawn point `spawn` of a layer whose SizeX is `sizeX`.
std::array<engine::Vector2, 4> PlateCorners(const PlateTemplate& plate, const WoodSpawnPoint& spawn,
                                            float sizeX);

/// The outline a piece of `data` meets the board with (the outer outline of its outermost layer)
/// at `position`, turned `rotation` degrees counter-clockwise; empty when the record names a
/// layer without template.
std::vector<engine::Vector2> PieceOutline(const PieceTemplates& pieces, const PrefabsData& data,
                                          engine::Vector2 position, float rotation);

/// How far two convex outlines overlap: the least overlap of their shadows on the normals of
/// their edges, 0 or less when they are apart.
float OverlapDepth(std::span<const engine::Vector2> a, std::span<const engine::Vector2> b);

/// Axis-aligned size of an outline.
engine::Vector2 OutlineSize(std::span<const engine::Vector2> outline);

}  // namespace game
