#pragma once

#include "engine/core/math.h"
#include "game/core/vocabulary.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace game {

// Member names repeat type names (a `PrefabsData` has a field `ObjectShape`), so types are
// written qualified inside the records.

/// One goal of a level: collect `count` of `objectType` (of `colorType` for Default goals).
struct Goal {
  ::game::ColorType colorType = ::game::ColorType::None;
  ::game::ObjectType objectType = ::game::ObjectType::None;
  int count = 0;
};

/// One colour of the level's colour mix.
struct ObjectData {
  ::game::ColorType colorType = ::game::ColorType::None;
  int RandomWeight = 2;    ///< authored; nothing reads it
  float Probability = 30;  ///< percent of the total goal count the colour receives at least
};

/// One piece template of a level; its position in `LevelData::LevelPrefabs` is its template
/// index everywhere.
struct PrefabsData {
  int LayerCount = 0;           ///< concentric coloured layers
  int OuterMostLayerOrder = 0;  ///< size order of the outermost layer; 1 is the smallest
  ::game::ObjectShape ObjectShape = ::game::ObjectShape::None;
  ::game::ObjectType InsideObjectType = ::game::ObjectType::None;  ///< None, Default, Egg or Candy
  ::game::ObjectShape InsideObjectShape = ::game::ObjectShape::None;  ///< of a Default inside
  ::game::ObstacleType ObstacleType = ::game::ObstacleType::None;
  float Possibility = 0;  ///< relative selection weight among the level's templates
};

/// The largest level Order (the catalogue's sort key, which the remote record may give too):
/// room for far more levels than a catalogue holds.
inline constexpr int kMaxLevelOrder = 9999;

struct LevelData {
  std::vector<Goal> goals;                ///< in goal-bar order
  std::vector<PrefabsData> LevelPrefabs;  ///< the piece templates
  std::vector<ObjectData> objects;        ///< colour mix
  int moveCount = 0;                      ///< authored; the move count is computed
  int moveCountThreshold = 30;            ///< percent of extra moves on top of the piece count
  int ColorCheckTopPercentage = 30;  ///< percent chance the outer colour avoids the top colours
  int ColorCheckFirstTopNo = 3;      ///< how many top pieces that avoidance looks at
  int Order = 0;                     ///< sort key of the level catalogue
};

/// A piece placed in the layout by hand: built like a template, coloured as authored.
struct LayoutPiece {
  engine::Vector2 position;  ///< world units, in the container's frame
  float rotation = 0;        ///< degrees, counter-clockwise
  PrefabsData piece;         ///< its `Possibility` is not used
  /// One colour per layer, outermost first, and one more for a Default inside shape (without
  /// it the inside shape takes the innermost layer's colour).
  std::vector<ColorType> layerColors;
};

/// How a layout obstacle moves; a still one is a static body.
struct ObstacleMotion {
  enum class Kind { None, Circle, Pendulum };
  Kind kind = Kind::None;
  /// Circle: the circle's centre and radius (world units) and the speed round it (radians a
  /// second, counter-clockwise when positive); the obstacle starts at center + (radius, 0).
  engine::Vector2 center;
  float radius = 0;
  float angularSpeed = 0;
  /// Pendulum: the fixed point of the world the obstacle swings from.
  engine::Vector2 pivot;
};

/// A fixed obstacle of the layout: ice, rock or wood obstacle (ObjectType Box).
struct LayoutObstacle {
  ObjectType objectType = ObjectType::Ice;
  engine::Vector2 position;     ///< world units, in the container's frame
  float rotation = 0;           ///< degrees, counter-clockwise
  bool isDefaultRadius = true;  ///< the obstacle's own trigger area size; else triggerRadius
  float triggerRadius = 0;      ///< side of the square trigger area, world units
  ObstacleMotion motion;
  /// A swinging obstacle's centre of mass, from its position in its own (turned) frame, world
  /// units; none: the middle of its body.
  std::optional<engine::Vector2> centerOfMass;
  /// The obstacle passes through the container's walls and floor.
  bool ignoresWalls = false;
  /// Other obstacles of the layout (by index) it passes through.
  std::vector<int> ignores;
};

/// A chained goal of the layout: a chain hung between two anchor points, with a lock under its
/// middle that carries the goal's icon. The chain breaks when its goal is collected.
struct LayoutChain {
  Goal goal;
  engine::Vector2 from;  ///< the first end piece, world units in the container's frame
  engine::Vector2 to;    ///< the last end piece
  int chainCount = 4;    ///< chain pieces, both ends included
  /// The position in `LevelLayout::chains` of the chain that must break before this one
  /// counts; -1 for none.
  int waitsFor = -1;
  int chainGoalPossibility = 30;  ///< percent chance a new part takes the goal's colour
};

/// What the level places in the container besides the walls (which belong to the game scene).
/// An empty layout is a valid one.
struct LevelLayout {
  std::vector<LayoutPiece> pieces;
  std::vector<LayoutObstacle> obstacles;
  std::vector<LayoutChain> chains;
};

/// One level of the catalogue.
struct Level {
  ::game::LevelData levelData;
  LevelLayout LevelObstacles;
  /// The authored first piece; `ObjectShape` None means the level has none.
  PrefabsData FirstObject;
  /// Colours of the first piece's layers, outermost first, and one more for a Default inside
  /// shape; empty when there is no first piece.
  std::vector<ColorType> FirstObjectLayerColors;
};

/// A lookup key of the plate sprite tables.
struct ColorWoodTypeData {
  ColorWoodTypeData() = default;
  ColorWoodTypeData(::game::ColorType colorType, ::game::WoodType woodType)
      : ColorType(colorType), WoodType(woodType) {}

  ::game::ColorType ColorType = ::game::ColorType::None;
  ::game::WoodType WoodType = ::game::WoodType::CircleWood;

  bool operator==(const ColorWoodTypeData&) const = default;
};

}  // namespace game

template <>
struct std::hash<game::ColorWoodTypeData> {
  std::size_t operator()(const game::ColorWoodTypeData& key) const noexcept {
    // Both values are small; packing them into one integer keeps every key distinct.
    return std::hash<std::int64_t>{}((static_cast<std::int64_t>(key.ColorType) << 32) ^
                                     static_cast<std::int64_t>(key.WoodType));
  }
};
