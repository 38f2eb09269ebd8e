#pragma once

#include "engine/core/math.h"
#include "game/core/level.h"
#include "game/core/vocabulary.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

// The authored values of the piece part templates (content/pieces.json). Lengths are world
// units at scale 1, angles degrees, in the frame of the piece root; every layer template sits at
// the piece origin, so nested layers are concentric.

/// Values of a circle layer's collider generator: two regular outlines.
struct CircleGeneratorValues {
  int firstNumberEdges = 0;  ///< points of the outer outline
  float firstRadius = 0;
  int secondNumberEdges = 0;  ///< points of the inner outline (the hole)
  float secondRadius = 0;
};

/// Values of a square layer's collider generator: half extents of the outer and inner outline.
struct SquareGeneratorValues {
  engine::Vector2 Sides1;
  engine::Vector2 Sides2;
};

/// Values of a triangle layer's collider generator: the outer and the inner triangle. With
/// `IsPointsSame` the third points are taken as the mirror images of the second ones.
struct TriangleGeneratorValues {
  engine::Vector2 Point1, Point2, Point3;
  engine::Vector2 Point1Small, Point2Small, Point3Small;
  bool IsPointsSame = false;
};

using ColliderGeneratorValues =
    std::variant<CircleGeneratorValues, SquareGeneratorValues, TriangleGeneratorValues>;

/// A place for a plate on a layer, in the layer's frame.
struct WoodSpawnPoint {
  engine::Vector2 position;
  float rotation = 0;  ///< degrees, counter-clockwise
};

/// One layer template: a coloured ring of one shape and size order.
struct LayerTemplate {
  std::string name;
  engine::Vector2 spriteSize;  ///< the sprite's size at scale 1: the layer's SizeX and SizeY
  float pixelsPerUnit = 100;   ///< texture pixels per world unit
  ColliderGeneratorValues collider;
  std::vector<WoodSpawnPoint> woodSpawnPoints;  ///< k-th attached plate goes to entry k
};

enum class ColliderKind { Circle, Box, Capsule, Polygon };

/// The collider of an inside object, in the object's own frame (before its scale).
struct PartCollider {
  ColliderKind kind = ColliderKind::Circle;
  engine::Vector2 offset;
  float radius = 0;                     ///< Circle
  engine::Vector2 size;                 ///< Box, Capsule: full width and height
  bool vertical = true;                 ///< Capsule: the long axis is y
  std::vector<engine::Vector2> points;  ///< Polygon: one convex outline
};

/// An inside object template (small coloured shape, egg or candy).
struct PartTemplate {
  std::string name;
  engine::Vector2 localPosition;  ///< in the piece root's frame
  float localScale = 1;           ///< uniform
  engine::Vector2 spriteSize;
  float pixelsPerUnit = 100;
  PartCollider collider;
};

/// One half of a plate; it flies off when the plate breaks.
struct PlateHalfTemplate {
  engine::Vector2 localPosition;       ///< in the plate's frame
  engine::Vector2 positionToAddForce;  ///< world offset from the half at which the break pushes
};

/// A plate template. Its sprite size is before the plate scale (0.18 × the layer's SizeX).
struct PlateTemplate {
  std::string name;
  engine::Vector2 spriteSize;
  float pixelsPerUnit = 100;
  PlateHalfTemplate woodPart1;  ///< the right half
  PlateHalfTemplate woodPart2;  ///< the left half
  float breakForceMultiplier = 500;
};

struct PhysicsMaterialValues {
  float friction = 0.4f;
  float bounciness = 0;  ///< 0..1
};

/// Every part template a piece is built from.
struct PieceTemplates {
  /// Layer templates per shape: entry k for layer order k + 1.
  std::vector<LayerTemplate> circlePrefabs, squarePrefabs, trianglePrefabs;
  PartTemplate insideCirclePrefab, insideSquarePrefab, insideTrianglePrefab;
  PartTemplate circleEggPrefab, squareEggPrefab, triangleEggPrefab;
  PartTemplate circleCandyPrefab, squareCandyPrefab, triangleCandyPrefab;
  PlateTemplate circleWoodPrefab, squareWoodPrefab;
  std::array<PlateTemplate, 2> triangleWoodPrefab;  ///< entry 0 the small plate, 1 the big
  PhysicsMaterialValues layerMaterial, insideMaterial;

  /// The layer templates of a shape; empty for None.
  const std::vector<LayerTemplate>& Layers(ObjectShape shape) const;
  /// The inside object a template builds, or nullptr when it builds none.
  const PartTemplate* InsideTemplate(const PrefabsData& data) const;
  const PlateTemplate& Plate(WoodType woodType) const;
  /// The wood type of plate `index` (0 or 1) on a piece of `shape` (not None).
  static WoodType PlateWoodType(ObjectShape shape, int index);
};

/// Reads content/pieces.json. On failure returns false, sets `error` to one line naming the file
/// and field, and leaves `out` untouched.
bool LoadPieceTemplates(const std::filesystem::path& file, PieceTemplates& out, std::string& error);
/// The same from text; `fileName` only names the source in the error line.
bool ParsePieceTemplates(std::string_view text, std::string_view fileName, PieceTemplates& out,
                         std::string& error);

}  // namespace game
