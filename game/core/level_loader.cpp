/*
 * Turns a level's JSON into a Level, refusing values out of range, pieces and obstacles that do
 * not fit the container, and goals that ask for more than the level offers. ReadLevel drives
 * nested readers that pass the field path down, so that a failed Expect names the exact field.
 * Checks on one record run in its reader; those that compare records use the list read so far or
 * the finished one, and goals come last, against the whole level and its spawn plan. The first
 * failure throws and ends the read, and LoadRecord turns it into the error line.
 */
#include "game/core/level_loader.h"

#include "game/core/board_measures.h"
#include "game/core/detail/json_reader.h"
#include "game/core/obstacle_geometry.h"
#include "game/core/piece_geometry.h"
#include "game/layouts/chain_layout.h"
#include "game/play/spawn_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace game {

using detail::Expect;
using detail::FormatNumber;
using detail::Json;
using detail::JsonObject;

namespace {

// The goal bar lays out up to six icons, each showing three digits; a chained icon shows two.
constexpr std::size_t kMaxGoals = 6;
constexpr int kMaxGoalCount = 999;
constexpr int kMaxChainGoalCount = 99;
// Ten times the templates any shipped level mixes: the spawn plan and the checks run over each.
constexpr std::size_t kMaxTemplates = 50;
// Chains may cross one another, so unlike pieces and obstacles they are not bounded by the room
// in the container; each hangs up to kMaxChainCount bodies.
constexpr std::size_t kMaxChains = 10;
// A level's pieces and moves: far more than its container and move counter see.
constexpr int kMaxMoves = 999;
constexpr int kMaxPieces = 100;
// Chain pieces, both ends included: a chain of 40 hangs slack across the container's height.
constexpr int kMaxChainCount = 40;

std::string Names(std::initializer_list<std::string_view> names) {
  std::string out;
  for (std::string_view n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

// None is an enumerator too, so ReadEnum alone would let it through; this is for fields where a
// real colour is needed, such as layers and the colour mix.
ColorType ReadRealColor(const Json& json, const std::string& path) {
  const ColorType color = detail::ReadEnum<ColorType>(json, path);
  Expect(color != ColorType::None, path, "a colour other than None", "None");
  return color;
}

// maxCount is the caller's limit: 999 for a goal of the goal bar, 99 for a chained one. Whether
// the level holds anything that can meet the goal is not known yet; CheckGoalReachable decides
// that once the whole level is read.
Goal ReadGoal(const Json& json, const std::string& path, int maxCount) {
  const JsonObject obj(json, path, {"colorType", "objectType", "count"});
  Goal goal;
  goal.objectType =
      detail::ReadEnum<ObjectType>(obj.Required("objectType"), obj.PathOf("objectType"));
  const ObjectType t = goal.objectType;
  // None and Plane are enumerators but nothing a goal can ask for, so they are refused before the
  // colour is looked at: the colour rule below depends on the type.
  Expect(t != ObjectType::None && t != ObjectType::Plane, obj.PathOf("objectType"),
         "one of " + Names({"Default", "Rainbow", "Egg", "Candy", "Ice", "Rock", "Box"}),
         std::string(ToString(t)));
  goal.colorType = detail::ReadEnum<ColorType>(obj.Required("colorType"), obj.PathOf("colorType"));
  // The colour is required in the file even for goals without one, where it must be None. The
  // goals of the bar are later compared by type and colour, and a stray colour would let two Ice
  // goals pass as different.
  if (t == ObjectType::Default) {
    Expect(goal.colorType != ColorType::None, obj.PathOf("colorType"),
           "a colour for a Default goal", "None");
  } else {
    Expect(goal.colorType == ColorType::None, obj.PathOf("colorType"),
           "None (only Default goals have a colour)", std::string(ToString(goal.colorType)));
  }
  goal.count = detail::ReadInt(obj.Required("count"), obj.PathOf("count"),
                               {1, static_cast<double>(maxCount), "a count"});
  return goal;
}

ObjectData ReadObjectData(const Json& json, const std::string& path) {
  const JsonObject obj(json, path, {"colorType", "RandomWeight", "Probability"});
  ObjectData data;
  data.colorType = ReadRealColor(obj.Required("colorType"), obj.PathOf("colorType"));
  data.RandomWeight =
      detail::ReadOptionalInt(obj, "RandomWeight", {0, 100, "a weight"}, data.RandomWeight);
  // The last flag of the bounds excludes the lower end, so 0 is refused while 0.5 passes; a field
  // left out keeps the default of 30.
  if (const Json* p = obj.Optional("Probability"))
    data.Probability =
        detail::ReadFloat(*p, obj.PathOf("Probability"), {0, 100, "a percentage", true});
  return data;
}

// World units to three decimals, for an error line.
std::string Distance(float units) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", units);
  return text;
}

// Where a piece record stands in the level. Only Template changes how it is read: there
// Possibility is required and above 0; the other two are read alike.
enum class PieceUse { Template, FirstObject, LayoutPiece };

// Reads and checks one piece record, whichever of the three places it comes from. The order
// matters: the shape gives the number of layer templates, which limits OuterMostLayerOrder, which
// in turn limits LayerCount, and the clearance check at the end uses them all.
PrefabsData ReadPrefabsData(const Json& json, const std::string& path, const PieceTemplates& pieces,
                            PieceUse use) {
  const JsonObject obj(json, path,
                       {"LayerCount", "OuterMostLayerOrder", "ObjectShape", "InsideObjectType",
                        "InsideObjectShape", "ObstacleType", "Possibility"});
  PrefabsData d;
  d.ObjectShape =
      detail::ReadEnum<ObjectShape>(obj.Required("ObjectShape"), obj.PathOf("ObjectShape"));
  Expect(d.ObjectShape != ObjectShape::None, obj.PathOf("ObjectShape"),
         "Circle, Square or Triangle", "None");

  // With five templates for the shape, OuterMostLayerOrder may be 1 to 5; with an order of 3,
  // LayerCount may be 1 to 3, since layers count down from the outermost order and cannot go below
  // 1.
  const int templates = static_cast<int>(pieces.Layers(d.ObjectShape).size());
  d.OuterMostLayerOrder =
      detail::ReadInt(obj.Required("OuterMostLayerOrder"), obj.PathOf("OuterMostLayerOrder"));
  Expect(d.OuterMostLayerOrder >= 1 && d.OuterMostLayerOrder <= templates,
         obj.PathOf("OuterMostLayerOrder"),
         "1 to " + std::to_string(templates) + " (the " + std::string(ToString(d.ObjectShape)) +
             " layer templates)",
         std::to_string(d.OuterMostLayerOrder));
  d.LayerCount = detail::ReadInt(obj.Required("LayerCount"), obj.PathOf("LayerCount"));
  Expect(d.LayerCount >= 1 && d.LayerCount <= d.OuterMostLayerOrder, obj.PathOf("LayerCount"),
         "1 to OuterMostLayerOrder (" + std::to_string(d.OuterMostLayerOrder) + ")",
         std::to_string(d.LayerCount));

  d.InsideObjectType = detail::ReadEnum<ObjectType>(obj.Required("InsideObjectType"),
                                                    obj.PathOf("InsideObjectType"));
  const ObjectType inside = d.InsideObjectType;
  Expect(inside == ObjectType::None || inside == ObjectType::Default || inside == ObjectType::Egg ||
             inside == ObjectType::Candy,
         obj.PathOf("InsideObjectType"), "one of " + Names({"None", "Default", "Egg", "Candy"}),
         std::string(ToString(inside)));
  d.InsideObjectShape = detail::ReadEnum<ObjectShape>(obj.Required("InsideObjectShape"),
                                                      obj.PathOf("InsideObjectShape"));
  // The inside shape belongs to a Default inside object alone: it must be given there and be None
  // for no inside object, an Egg or a Candy, though the key itself is required in both cases.
  if (inside == ObjectType::Default) {
    Expect(d.InsideObjectShape != ObjectShape::None, obj.PathOf("InsideObjectShape"),
           "Circle, Square or Triangle for a Default inside object", "None");
  } else {
    Expect(d.InsideObjectShape == ObjectShape::None, obj.PathOf("InsideObjectShape"),
           "None unless InsideObjectType is Default", std::string(ToString(d.InsideObjectShape)));
  }
  d.ObstacleType =
      detail::ReadEnum<ObstacleType>(obj.Required("ObstacleType"), obj.PathOf("ObstacleType"));

  // A template's weight shares the spawn plan out; a placed piece's is not used.
  if (use == PieceUse::Template) {
    d.Possibility = detail::ReadFloat(obj.Required("Possibility"), obj.PathOf("Possibility"),
                                      {0, 100, "a weight", true});
  } else if (const Json* p = obj.Optional("Possibility")) {
    d.Possibility = detail::ReadFloat(*p, obj.PathOf("Possibility"), {0, 100, "a weight"});
  }

  if (const auto clearance = InsideClearance(pieces, d)) {
    // The hole is that of the innermost layer: an outermost order of 4 with 2 layers uses orders 4
    // and 3, so innermost is 3, held at index 2. The earlier checks keep innermost at 1 or more,
    // so the index cannot go negative.
    const int innermost = d.OuterMostLayerOrder - d.LayerCount + 1;
    const auto& hole = pieces.Layers(d.ObjectShape)[static_cast<std::size_t>(innermost - 1)];
    // The gap must reach the least layer clearance, less 0.0001 so that a gap meant to be exactly
    // that is not refused for float rounding. The path names InsideObjectShape for a Default
    // inside object and InsideObjectType otherwise, the field that has to change.
    Expect(*clearance >= kMinLayerClearance - 1e-4f,
           obj.PathOf(inside == ObjectType::Default ? "InsideObjectShape" : "InsideObjectType"),
           "an inside object that fits the hole of " + hole.name,
           "a gap of " + Distance(*clearance));
  }
  return d;
}

// One colour a layer, outermost first, and one more allowed for a Default inside shape.
std::vector<ColorType> ReadLayerColors(const Json& json, const std::string& path,
                                       const PrefabsData& piece) {
  const Json& list = detail::ReadArray(json, path);
  const std::size_t layers = static_cast<std::size_t>(piece.LayerCount);
  const bool insideShape = piece.InsideObjectType == ObjectType::Default;
  const auto colours = [](std::size_t n) {
    return std::to_string(n) + (n == 1 ? " colour" : " colours");
  };
  // A piece of 3 layers takes 3 colours, or 3 or 4 when a Default object is inside. LayerCount is
  // at least 1 by the time this runs, so the list returned is never empty and the caller can take
  // its front as the outer colour.
  Expect(list.size() == layers || (insideShape && list.size() == layers + 1), path,
         insideShape ? std::to_string(layers) + " or " + colours(layers + 1) +
                           " (one a layer, one for the inside shape)"
                     : colours(layers) + " (one a layer)",
         std::to_string(list.size()));
  std::vector<ColorType> colors;
  for (std::size_t i = 0; i < list.size(); ++i)
    colors.push_back(ReadRealColor(list[i], detail::Index(path, i)));
  return colors;
}

// A placed piece stands inside the container, clear of the pieces placed before it (the
// `outlines` of the list at `listPath`, their outer colours `colors`), and under the red line,
// which would count it once it rests. It keeps apart from those of its outer colour, which would
// burst against it at once.
void CheckPlacement(const std::vector<engine::Vector2>& outline, ColorType color,
                    const std::vector<std::vector<engine::Vector2>>& outlines,
                    const std::vector<ColorType>& colors, const std::string& listPath,
                    const std::string& path) {
  constexpr float kTolerance = 1e-4f;
  constexpr float kTouching = 0.05f;
  // The extremes start at the container's own edges, so each depth below is 0 for a piece that
  // stays inside and positive only for one that crosses. An outline reaching 0.2 past the left
  // edge gives a left depth of 0.2.
  float left = -board::kInnerHalfWidth, right = board::kInnerHalfWidth;
  float bottom = board::kFloorY, top = board::kRedLineY;
  for (const engine::Vector2 p : outline) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  const struct {
    const char* wall;
    float depth;
  } walls[] = {{"left wall", -board::kInnerHalfWidth - left},
               {"right wall", right - board::kInnerHalfWidth},
               {"floor", board::kFloorY - bottom}};
  const auto deepest =
      std::max_element(std::begin(walls), std::end(walls),
                       [](const auto& a, const auto& b) { return a.depth < b.depth; });
  Expect(deepest->depth <= kTolerance, path, "a piece clear of the container's walls",
         "one " + Distance(deepest->depth) + " into the " + deepest->wall);
  Expect(top - board::kRedLineY <= kTolerance, path, "a piece under the red line",
         "one reaching " + Distance(top - board::kRedLineY) + " above it");
  for (std::size_t j = 0; j < outlines.size(); ++j) {
    // Two limits apply to each earlier piece. An overlap above 0.0001 is refused, and for the same
    // outer colour the depth must also be below -0.05, which leaves a gap of more than 0.05: a
    // depth of -0.03 passes between different colours and fails between equal ones.
    const float depth = OverlapDepth(outline, outlines[j]);
    Expect(depth <= kTolerance, path, "a piece clear of the pieces placed before it",
           "one " + Distance(depth) + " into " + detail::Index(listPath, j));
    Expect(colors[j] != color || depth < -kTouching, path,
           "a piece apart from those of its outer colour placed before it",
           "one touching " + detail::Index(listPath, j) + ", both " + std::string(ToString(color)) +
               " outside");
  }
}

// Obstacles stay inside the container, under the red line; a circling one along its whole path.
constexpr float kObstacleTop = board::kRedLineY;
// About one turn a second.
constexpr float kMaxAngularSpeed = 6;

// Takes half the obstacle's size about its position. It reads type, position and rotation as they
// stand, so those must be filled in before the call; for a circling obstacle whose position is
// still unset, only the extents are usable.
ObstacleFootprint FootprintOf(const LayoutObstacle& o) {
  return {o.position, ObstacleSize(o.objectType) * 0.5f, o.rotation};
}

// How far the upright box of `half` about `center` pokes out of the container ("0.3 past the
// floor"), or nothing.
std::optional<std::string> OutsideContainer(engine::Vector2 center, engine::Vector2 half,
                                            float top = kObstacleTop) {
  using namespace board;
  const auto beyond = [](const char* side, float by) {
    return FormatNumber(std::round(by * 100) / 100) + " past the " + side;
  };
  // Sides are tested in a fixed order and the first one crossed is reported, though the box may
  // cross others. Touching an edge exactly counts as inside, as the comparisons are strict.
  if (center.x - half.x < -kInnerHalfWidth)
    return beyond("left wall", -kInnerHalfWidth - (center.x - half.x));
  if (center.x + half.x > kInnerHalfWidth)
    return beyond("right wall", center.x + half.x - kInnerHalfWidth);
  if (center.y - half.y < kFloorY) return beyond("floor", kFloorY - (center.y - half.y));
  if (center.y + half.y > top)
    return beyond(top == kObstacleTop ? "red line" : "top", center.y + half.y - top);
  return std::nullopt;
}

const char* const kInsideContainer = "an obstacle inside the container, under the red line";

// The kind decides which other fields of a motion belong, and whether the obstacle has a
// position of its own.
ObstacleMotion::Kind ReadMotionKind(const Json& json, const std::string& path) {
  // Opened with the keys of both kinds, because the kind is not known yet; ReadMotion opens the
  // same object again with the keys of that kind alone, which is what refuses a pivot on a Circle.
  const JsonObject any(json, path, {"kind", "center", "radius", "angularSpeed", "pivot"});
  const std::string kindPath = any.PathOf("kind");
  const std::string kind = detail::ReadString(any.Required("kind"), kindPath);
  if (kind == "Circle") return ObstacleMotion::Kind::Circle;
  Expect(kind == "Pendulum", kindPath, "Circle or Pendulum", detail::Quoted(kind));
  return ObstacleMotion::Kind::Pendulum;
}

// Expects the obstacle to have its type and rotation already, and for a Pendulum its position too.
// The position of a circling obstacle is not yet set when this runs, so the Circle branch uses
// only the extents of its footprint.
ObstacleMotion ReadMotion(const Json& json, const std::string& path, ObstacleMotion::Kind kind,
                          const LayoutObstacle& o) {
  ObstacleMotion motion;
  if (kind == ObstacleMotion::Kind::Circle) {
    const JsonObject c(json, path, {"kind", "center", "radius", "angularSpeed"});
    motion.kind = ObstacleMotion::Kind::Circle;
    motion.center =
        detail::ReadVector2(c.Required("center"), c.PathOf("center"), detail::kCoordinate);
    motion.radius = detail::ReadFloat(c.Required("radius"), c.PathOf("radius"),
                                      {0, detail::kMaxReach, "a radius", true});
    // Read without bounds because Bounds cannot leave out a value in the middle: -6 to 6 is
    // allowed, but 0 would leave the obstacle standing.
    motion.angularSpeed = detail::ReadFloat(c.Required("angularSpeed"), c.PathOf("angularSpeed"));
    Expect(motion.angularSpeed != 0 && std::fabs(motion.angularSpeed) <= kMaxAngularSpeed,
           c.PathOf("angularSpeed"),
           "radians a second other than 0, from -" + FormatNumber(kMaxAngularSpeed) + " to " +
               FormatNumber(kMaxAngularSpeed),
           FormatNumber(motion.angularSpeed));
    // The obstacle does not turn as it circles: its box sweeps the circle's box.
    const engine::Vector2 reach =
        FootprintOf(o).BoundsHalf() + engine::Vector2(motion.radius, motion.radius);
    // A half extent of 0.4 and a radius of 1 give a reach of 1.4, so the centre must lie at least
    // 1.4 from both walls, the floor and the red line. The error goes to radius even when moving
    // the centre would help as well.
    const auto outside = OutsideContainer(motion.center, reach);
    Expect(!outside, c.PathOf("radius"), std::string(kInsideContainer) + " all the way round",
           "one " + outside.value_or(""));
  } else {
    const JsonObject p(json, path, {"kind", "pivot"});
    motion.kind = ObstacleMotion::Kind::Pendulum;
    motion.pivot = detail::ReadVector2(p.Required("pivot"), p.PathOf("pivot"), detail::kCoordinate);
    Expect(!FootprintOf(o).Contains(motion.pivot), p.PathOf("pivot"), "a pivot off the obstacle",
           "one on the " + std::string(ToString(o.objectType)));
    // At rest it hangs straight under the pivot.
    const float length = engine::Vector2::Distance(motion.pivot, o.position);
    // Hangs the body at the pivot's x, lower by the distance from pivot to position: pivot (0, 5)
    // and position (3, 1) are 5 apart, so it is tested at (0, 0). Its authored rotation is kept
    // for the test.
    const ObstacleFootprint hanging{motion.pivot - engine::Vector2(0, length), FootprintOf(o).half,
                                    o.rotation};
    // The rod may reach above the red line: it touches nothing.
    const auto outside = OutsideContainer(motion.pivot, {0, 0}, board::kCeilingY);
    const auto hangsOut = OutsideContainer(hanging.center, hanging.BoundsHalf());
    Expect(!outside && !hangsOut, p.PathOf("pivot"),
           "a pivot the obstacle hangs from inside the container",
           outside ? "a pivot " + *outside : "an obstacle hanging " + hangsOut.value_or(""));
  }
  return motion;
}

// The motion must be read first, since only a Pendulum may have this field. The point is in the
// obstacle's own frame, so it is tested against an unrotated footprint at the origin, whatever the
// obstacle's position or rotation.
engine::Vector2 ReadCenterOfMass(const Json& json, const std::string& path,
                                 const LayoutObstacle& o) {
  Expect(o.motion.kind == ObstacleMotion::Kind::Pendulum, path,
         "no centre of mass on an obstacle that does not swing", "one");
  const engine::Vector2 point = detail::ReadVector2(json, path, detail::kCoordinate);
  const engine::Vector2 size = ObstacleSize(o.objectType);
  Expect(ObstacleFootprint{{0, 0}, size * 0.5f, 0}.Contains(point), path,
         "a point within the " + std::string(ToString(o.objectType)) + " (" +
             FormatNumber(size.x / 2) + " by " + FormatNumber(size.y / 2) + " either way)",
         "[" + FormatNumber(point.x) + ", " + FormatNumber(point.y) + "]");
  return point;
}

// "Walls" once and obstacle indices; the indices are checked once every obstacle is read.
void ReadIgnores(const Json& json, const std::string& path, LayoutObstacle& o) {
  detail::ReadArray(json, path);
  for (std::size_t k = 0; k < json.size(); ++k) {
    const Json& entry = json[k];
    // A second "Walls" fails the flag test, is not an integer either and so ends in the error
    // branch. Integers are stored as they are, out of range or repeated, for
    // CheckObstaclePlacements to judge with the full list.
    if (entry.is_string() && entry.get<std::string>() == "Walls" && !o.ignoresWalls) {
      o.ignoresWalls = true;
    } else if (const std::optional<int> index = detail::IntOf(entry)) {
      o.ignores.push_back(*index);
    } else {
      Expect(false, detail::Index(path, k), "\"Walls\" or the index of another obstacle, each once",
             detail::Describe(entry));
    }
  }
}

// Fields are read in an order the checks need: type and rotation first for the footprint, then the
// motion's kind, which decides whether a position is required or refused, then the motion, which
// for a Pendulum is checked against that position.
LayoutObstacle ReadLayoutObstacle(const Json& json, const std::string& at) {
  const JsonObject o(
      json, at,
      {"objectType", "position", "rotation", "triggerRadius", "motion", "centerOfMass", "ignores"});
  LayoutObstacle obstacle;
  obstacle.objectType =
      detail::ReadEnum<ObjectType>(o.Required("objectType"), o.PathOf("objectType"));
  const ObjectType t = obstacle.objectType;
  Expect(t == ObjectType::Ice || t == ObjectType::Rock || t == ObjectType::Box,
         o.PathOf("objectType"), "Ice, Rock or Box", std::string(ToString(t)));
  if (const Json* r = o.Optional("rotation"))
    obstacle.rotation = detail::ReadFloat(*r, o.PathOf("rotation"), detail::kDegrees);
  if (const Json* r = o.Optional("triggerRadius")) {
    // Compared with the longer side of the body: for one 0.8 by 0.5 the area must be above 0.8.
    // Setting the field also clears isDefaultRadius, so that the authored size counts; left out,
    // triggerRadius stays 0 and the flag stays true.
    obstacle.triggerRadius = detail::ReadFloat(*r, o.PathOf("triggerRadius"));
    // A smaller area than the body: no layer could ever touch it.
    const engine::Vector2 size = ObstacleSize(t);
    const float side = std::max(size.x, size.y);
    Expect(obstacle.triggerRadius > side && obstacle.triggerRadius <= detail::kMaxReach,
           o.PathOf("triggerRadius"),
           "a size above " + FormatNumber(side) + " (the " + std::string(ToString(t)) +
               "'s own), at most " + FormatNumber(detail::kMaxReach),
           FormatNumber(obstacle.triggerRadius));
    obstacle.isDefaultRadius = false;
  }

  const Json* motion = o.Optional("motion");
  const ObstacleMotion::Kind kind =
      motion ? ReadMotionKind(*motion, o.PathOf("motion")) : ObstacleMotion::Kind::None;
  const bool circles = kind == ObstacleMotion::Kind::Circle;
  if (circles) {
    Expect(!o.Optional("position"), o.PathOf("position"),
           "no position on a circling obstacle (it starts at motion.center + (motion.radius, 0))",
           "a position");
  } else {
    obstacle.position =
        detail::ReadVector2(o.Required("position"), o.PathOf("position"), detail::kCoordinate);
  }
  if (motion) {
    // A circling obstacle gets its position only after its motion is read, as it is derived:
    // centre (1, 2) and radius 0.5 put the start at (1.5, 2).
    obstacle.motion = ReadMotion(*motion, o.PathOf("motion"), kind, obstacle);
    if (circles)
      obstacle.position = obstacle.motion.center + engine::Vector2(obstacle.motion.radius, 0);
  }
  // A circling obstacle was checked along its whole path by ReadMotion, so only the others are
  // checked here.
  if (!circles) {
    const auto outside = OutsideContainer(obstacle.position, FootprintOf(obstacle).BoundsHalf());
    Expect(!outside, o.PathOf("position"), kInsideContainer, "one " + outside.value_or(""));
  }

  if (const Json* c = o.Optional("centerOfMass")) {
    obstacle.centerOfMass = ReadCenterOfMass(*c, o.PathOf("centerOfMass"), obstacle);
  }
  if (const Json* list = o.Optional("ignores")) ReadIgnores(*list, o.PathOf("ignores"), obstacle);
  return obstacle;
}

// What needs the whole list: ignored obstacles exist, and no two obstacles overlap (a circling
// one anywhere along its path).
void CheckObstaclePlacements(const std::vector<LayoutObstacle>& obstacles,
                             const std::string& listPath) {
  const int count = static_cast<int>(obstacles.size());
  for (int i = 0; i < count; ++i) {
    const LayoutObstacle& o = obstacles[static_cast<std::size_t>(i)];
    const std::string at = detail::Index(listPath, static_cast<std::size_t>(i));
    std::vector<int> seen;
    for (std::size_t k = 0; k < o.ignores.size(); ++k) {
      const int other = o.ignores[k];
      const std::string entry = detail::Index(detail::Child(at, "ignores"), k);
      // Repeats are found through seen, the entries already accepted for this obstacle. Of three
      // obstacles, the one at 1 may list 0 and 2; 1, 3, -1 or a second 0 is refused at its own
      // entry.
      Expect(other >= 0 && other < count && other != i &&
                 std::find(seen.begin(), seen.end(), other) == seen.end(),
             entry,
             "the index of another obstacle, each once (0 to " + std::to_string(count - 1) +
                 ", not " + std::to_string(i) + ")",
             std::to_string(other));
      seen.push_back(other);
    }
    // Looking only at earlier obstacles compares each pair once and blames the later one. The
    // ignores lists have no say here: a pair that passes through each other is tested too.
    for (int j = 0; j < i; ++j) {
      const LayoutObstacle& earlier = obstacles[static_cast<std::size_t>(j)];
      const bool circling = o.motion.kind == ObstacleMotion::Kind::Circle ||
                            earlier.motion.kind == ObstacleMotion::Kind::Circle;
      const float reaches = FootprintOf(o).Reach() + FootprintOf(earlier).Reach();
      bool hit;
      // Radii of 1 and 0.5 with reaches summing to 0.8 need centres at least 2.3 apart. Where each
      // is on its circle does not matter, so differing speeds cannot bring them together. One
      // circle inside another is refused as well.
      if (o.motion.kind == ObstacleMotion::Kind::Circle &&
          earlier.motion.kind == ObstacleMotion::Kind::Circle) {
        // Two sweeps, each a disc round its circle: they must lie apart.
        hit = engine::Vector2::Distance(o.motion.center, earlier.motion.center) <
              o.motion.radius + earlier.motion.radius + reaches;
      } else if (circling) {
        // A sweep against the other's reach: conservative, both seen as discs.
        const LayoutObstacle& mover = o.motion.kind == ObstacleMotion::Kind::Circle ? o : earlier;
        const LayoutObstacle& other = &mover == &o ? earlier : o;
        // Distance from the path itself, not from its centre: with a radius of 2, an obstacle 0.5
        // from the centre is 1.5 from the circle, so it may stand in the middle of a large enough
        // one. The other obstacle, a pendulum included, is taken at its authored position.
        const float fromCircle = std::fabs(
            engine::Vector2::Distance(other.position, mover.motion.center) - mover.motion.radius);
        hit = fromCircle < reaches;
      } else {
        hit = Overlap(FootprintOf(o), FootprintOf(earlier));
      }
      Expect(
          !hit,
          detail::Child(at, o.motion.kind == ObstacleMotion::Kind::Circle ? "motion" : "position"),
          circling ? "an obstacle clear of the others all the way round"
                   : "an obstacle clear of the others",
          "one overlapping " + detail::Index(listPath, static_cast<std::size_t>(j)));
    }
  }
}

std::string Point(engine::Vector2 p) {
  return "[" + FormatNumber(p.x) + ", " + FormatNumber(p.y) + "]";
}

// The limits differ by axis, so the vector is read unbounded and checked here. The top is the
// ceiling, not the red line, so a chain's ends may be higher than pieces and obstacles may reach.
engine::Vector2 ReadPointInContainer(const JsonObject& obj, std::string_view key) {
  const std::string path = obj.PathOf(key);
  const engine::Vector2 p = detail::ReadVector2(obj.Required(key), path);
  Expect(
      std::fabs(p.x) <= board::kInnerHalfWidth && p.y >= board::kFloorY && p.y <= board::kCeilingY,
      path,
      "a point inside the container (x " + FormatNumber(-board::kInnerHalfWidth) + " to " +
          FormatNumber(board::kInnerHalfWidth) + ", y " + FormatNumber(board::kFloorY) + " to " +
          FormatNumber(board::kCeilingY) + ")",
      Point(p));
  return p;
}

// The checks on chainCount build on one another: the ends must be close enough for the longest
// chain, then the count high enough to span them, then low enough for the lock to clear the floor.
// Each check lets a search after it come to an end.
LayoutChain ReadChain(const Json& json, const std::string& path) {
  const JsonObject obj(json, path,
                       {"goal", "from", "to", "chainCount", "waitsFor", "chainGoalPossibility"});
  LayoutChain chain;
  chain.goal = ReadGoal(obj.Required("goal"), obj.PathOf("goal"), kMaxChainGoalCount);
  chain.from = ReadPointInContainer(obj, "from");
  chain.to = ReadPointInContainer(obj, "to");
  chain.chainCount = detail::ReadInt(obj.Required("chainCount"), obj.PathOf("chainCount"));
  Expect(chain.chainCount >= kMinChainCount && chain.chainCount <= kMaxChainCount,
         obj.PathOf("chainCount"),
         std::to_string(kMinChainCount) + " to " + std::to_string(kMaxChainCount) +
             " chain pieces (both ends included)",
         std::to_string(chain.chainCount));
  // The chain hangs slack between its ends; it cannot be stretched to reach them.
  const float span = engine::Vector2::Distance(chain.from, chain.to);
  const float longest = PlanChain(kMaxChainCount).length();
  Expect(span <= longest, obj.PathOf("to"),
         "a point at most " + FormatNumber(longest) + " from " + Point(chain.from) +
             " (the longest chain)",
         Point(chain.to));
  // Finds the smallest count that spans the ends, a chain exactly as long as the span being
  // enough. The span was just checked against the longest chain, so the search stops at 40 at the
  // latest.
  int needed = kMinChainCount;
  while (PlanChain(needed).length() < span) ++needed;
  Expect(PlanChain(chain.chainCount).length() >= span, obj.PathOf("chainCount"),
         std::to_string(needed) + " or more to reach from " + Point(chain.from) + " to " +
             Point(chain.to),
         std::to_string(chain.chainCount));
  // The lock, under the chain's middle, hangs clear of the floor.
  const auto lockBottom = [&](int count) {
    // Computes the height of the lock's lower edge for a chain of that many pieces: the pose the
    // lock hangs from, less its drop and half its height.
    const ChainPlan plan = PlanChain(count);
    const std::vector<ChainPose> poses = HangChain(chain.from, chain.to, plan.along);
    return poses[static_cast<std::size_t>(plan.lockLink) + 1].position.y - kLockDrop -
           kLockHalfHeight;
  };
  // If even the shortest chain that reaches hangs its lock too low, the ends are blamed rather
  // than the count.
  Expect(lockBottom(needed) >= board::kFloorY, obj.PathOf("from"),
         "ends high enough for the lock to hang clear of the floor", Point(chain.from));
  if (lockBottom(chain.chainCount) < board::kFloorY) {
    // Counts down to the largest count that clears the floor, for the message. It stops at needed
    // at the latest, because that count has just passed and chainCount is no smaller.
    int most = chain.chainCount;
    while (lockBottom(most) < board::kFloorY) --most;
    Expect(false, obj.PathOf("chainCount"),
           "at most " + std::to_string(most) + " for the lock to hang clear of the floor",
           std::to_string(chain.chainCount));
  }
  // Which chain it waits for is checked once the list is read.
  chain.waitsFor = detail::ReadOptionalInt(obj, "waitsFor", {-1, kMaxChains - 1.0}, chain.waitsFor);
  chain.chainGoalPossibility = detail::ReadOptionalInt(
      obj, "chainGoalPossibility", detail::kPercentage, chain.chainGoalPossibility);
  return chain;
}

// Each chain waits for another one of the layout, never for itself, and no chain waits for the
// end of a loop of waits, which would keep every chain of it locked.
void CheckWaitingOrder(const std::vector<LayoutChain>& chains, const std::string& listPath) {
  const int count = static_cast<int>(chains.size());
  for (int i = 0; i < count; ++i) {
    const std::string at =
        detail::Child(detail::Index(listPath, static_cast<std::size_t>(i)), "waitsFor");
    const int waitsFor = chains[static_cast<std::size_t>(i)].waitsFor;
    if (waitsFor < 0) continue;
    Expect(waitsFor != i, at, "another chain's position", std::to_string(i) + " (itself)");
    Expect(waitsFor < count, at,
           "0 to " + std::to_string(count - 1) + " (a chain of " + listPath + ")",
           std::to_string(waitsFor));
    std::string loop = std::to_string(i);
    for (int next = waitsFor, steps = 0; next >= 0;
         next = chains[static_cast<std::size_t>(next)].waitsFor) {
      loop += " -> " + std::to_string(next);
      Expect(next != i && ++steps <= count, at, "no loop of waiting chains", loop);
    }
  }
}

// Each of the three lists may be absent, which leaves it empty. Each piece is checked against
// those read before it, so the order in the file decides which of two clashing pieces is named.
LevelLayout ReadLayout(const Json& json, const std::string& path, const PieceTemplates& pieces) {
  const JsonObject obj(json, path, {"pieces", "obstacles", "chains"});
  LevelLayout layout;
  if (const Json* list = obj.Optional("pieces")) {
    const std::string listPath = obj.PathOf("pieces");
    detail::ReadArray(*list, listPath);
    // The two lists grow in step with layout.pieces, since CheckPlacement matches outline j with
    // colour j and names the earlier piece by the same index.
    std::vector<std::vector<engine::Vector2>> outlines;
    std::vector<ColorType> outerColors;
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string at = detail::Index(listPath, i);
      const JsonObject p((*list)[i], at, {"position", "rotation", "piece", "layerColors"});
      LayoutPiece piece;
      piece.position =
          detail::ReadVector2(p.Required("position"), p.PathOf("position"), detail::kCoordinate);
      if (const Json* r = p.Optional("rotation"))
        piece.rotation = detail::ReadFloat(*r, p.PathOf("rotation"), detail::kDegrees);
      piece.piece =
          ReadPrefabsData(p.Required("piece"), p.PathOf("piece"), pieces, PieceUse::LayoutPiece);
      piece.layerColors =
          ReadLayerColors(p.Required("layerColors"), p.PathOf("layerColors"), piece.piece);
      std::vector<engine::Vector2> outline =
          PieceOutline(pieces, piece.piece, piece.position, piece.rotation);
      const ColorType outer = piece.layerColors.front();
      CheckPlacement(outline, outer, outlines, outerColors, listPath, p.PathOf("position"));
      outlines.push_back(std::move(outline));
      outerColors.push_back(outer);
      layout.pieces.push_back(std::move(piece));
    }
  }
  if (const Json* list = obj.Optional("obstacles")) {
    const std::string listPath = obj.PathOf("obstacles");
    detail::ReadArray(*list, listPath);
    for (std::size_t i = 0; i < list->size(); ++i) {
      layout.obstacles.push_back(ReadLayoutObstacle((*list)[i], detail::Index(listPath, i)));
    }
    CheckObstaclePlacements(layout.obstacles, listPath);
  }
  if (const Json* list = obj.Optional("chains")) {
    const std::string listPath = obj.PathOf("chains");
    detail::ReadArray(*list, listPath);
    Expect(list->size() <= kMaxChains, listPath,
           "at most " + std::to_string(kMaxChains) + " chains", std::to_string(list->size()));
    for (std::size_t i = 0; i < list->size(); ++i) {
      layout.chains.push_back(ReadChain((*list)[i], detail::Index(listPath, i)));
    }
    CheckWaitingOrder(layout.chains, listPath);
  }
  return layout;
}

LevelData ReadLevelData(const Json& json, const std::string& path, const PieceTemplates& pieces) {
  const JsonObject obj(json, path,
                       {"goals", "LevelPrefabs", "objects", "moveCount", "moveCountThreshold",
                        "ColorCheckTopPercentage", "ColorCheckFirstTopNo", "Order"});
  LevelData data;

  const std::string goalsPath = obj.PathOf("goals");
  const Json& goals = detail::ReadArray(obj.Required("goals"), goalsPath);
  Expect(!goals.empty() && goals.size() <= kMaxGoals, goalsPath,
         "1 to " + std::to_string(kMaxGoals) + " goals", std::to_string(goals.size()));
  for (std::size_t i = 0; i < goals.size(); ++i) {
    const std::string at = detail::Index(goalsPath, i);
    const Goal goal = ReadGoal(goals[i], at, kMaxGoalCount);
    // Goals differ by type and colour, not by count: two Ice goals of 3 and 5 clash, as both have
    // the colour None, while two Default goals may stand together in different colours.
    for (std::size_t j = 0; j < data.goals.size(); ++j) {
      const Goal& other = data.goals[j];
      Expect(other.objectType != goal.objectType || other.colorType != goal.colorType, at,
             "a goal unlike the others", "the same goal as " + detail::Index(goalsPath, j));
    }
    data.goals.push_back(goal);
  }

  const std::string prefabsPath = obj.PathOf("LevelPrefabs");
  const Json& prefabs = detail::ReadArray(obj.Required("LevelPrefabs"), prefabsPath);
  Expect(!prefabs.empty() && prefabs.size() <= kMaxTemplates, prefabsPath,
         "1 to " + std::to_string(kMaxTemplates) + " piece templates",
         std::to_string(prefabs.size()));
  for (std::size_t i = 0; i < prefabs.size(); ++i) {
    data.LevelPrefabs.push_back(
        ReadPrefabsData(prefabs[i], detail::Index(prefabsPath, i), pieces, PieceUse::Template));
  }

  const std::string objectsPath = obj.PathOf("objects");
  const Json& objects = detail::ReadArray(obj.Required("objects"), objectsPath);
  Expect(!objects.empty(), objectsPath, "at least one colour", "none");
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::string at = detail::Index(objectsPath, i);
    const ObjectData object = ReadObjectData(objects[i], at);
    for (const ObjectData& other : data.objects) {
      Expect(other.colorType != object.colorType, detail::Child(at, "colorType"),
             "a colour not listed before", std::string(ToString(object.colorType)));
    }
    data.objects.push_back(object);
  }

  data.moveCount =
      detail::ReadOptionalInt(obj, "moveCount", {0, kMaxMoves, "a move count"}, data.moveCount);
  // Extra moves, a percentage of the pieces: ten times the most generous shipped level's.
  data.moveCountThreshold = detail::ReadOptionalInt(
      obj, "moveCountThreshold", {0, 4000, "a percentage"}, data.moveCountThreshold);
  data.ColorCheckTopPercentage = detail::ReadOptionalInt(
      obj, "ColorCheckTopPercentage", detail::kPercentage, data.ColorCheckTopPercentage);
  data.ColorCheckFirstTopNo = detail::ReadOptionalInt(
      obj, "ColorCheckFirstTopNo", {0, kMaxPieces, "a piece count"}, data.ColorCheckFirstTopNo);
  data.Order = detail::ReadOptionalInt(obj, "Order", {0, kMaxLevelOrder, "an Order"}, data.Order);
  return data;
}

// How many eggs or candies (`inside`) the level gives: those of the spawn plan's pieces and
// those of its placed pieces; `sources` counts the templates and placed pieces carrying them.
struct Supply {
  int count = 0;
  int sources = 0;
};

// The two totals answer different questions: whether anything can carry the object, and how many
// pieces will. A template the plan gives no pieces still adds 1 to sources and nothing to count.
// FirstObject is in neither.
Supply SupplyOf(const Level& level, const LevelSpawnPlan& plan, ObjectType inside) {
  Supply supply;
  const LevelData& data = level.levelData;
  const std::vector<int>& planned =
      inside == ObjectType::Egg ? plan.eggPrefabIndexList : plan.candyPrefabIndexList;
  for (const int index : planned) {
    // A template without an entry in the dictionary adds nothing. Planned pieces of 3 and 4 and
    // one placed piece make a count of 8.
    if (const int* pieces = plan.prefabIndexSpawnCountDictionary.Find(index))
      supply.count += *pieces;
  }
  supply.sources += static_cast<int>(
      std::count_if(data.LevelPrefabs.begin(), data.LevelPrefabs.end(),
                    [&](const PrefabsData& p) { return p.InsideObjectType == inside; }));
  for (const LayoutPiece& placed : level.LevelObstacles.pieces) {
    if (placed.piece.InsideObjectType != inside) continue;
    ++supply.count;
    ++supply.sources;
  }
  return supply;
}

// What a goal asks for must be there to collect: a goal of the goal bar or a chained one at
// `at`. A goal-bar goal must also fit what is there; the spawn plan adds the eggs and candies a
// chained goal asks for.
void CheckGoalReachable(const Level& level, const LevelSpawnPlan& plan, const Goal& goal,
                        const std::string& at, bool chained) {
  const LevelData& data = level.levelData;
  const std::string type(ToString(goal.objectType));
  // Types without a case, Rainbow among them, pass without a test. None and Plane were refused by
  // ReadGoal.
  switch (goal.objectType) {
    case ObjectType::Default: {
      const bool mixed =
          std::any_of(data.objects.begin(), data.objects.end(),
                      [&](const ObjectData& o) { return o.colorType == goal.colorType; });
      // Only the colour mix is searched: a colour found just on placed pieces or the first piece
      // does not satisfy the goal, and its count is not compared with anything.
      Expect(mixed, detail::Child(at, "colorType"), "a colour listed in levelData.objects",
             std::string(ToString(goal.colorType)));
      break;
    }
    case ObjectType::Egg:
    case ObjectType::Candy: {
      const Supply supply = SupplyOf(level, plan, goal.objectType);
      Expect(supply.sources > 0, detail::Child(at, "objectType"),
             "a levelData.LevelPrefabs template or a LevelObstacles.pieces piece carrying " + type,
             "none");
      // A chained goal skips the count alone; a source must exist either way. With a supply of 8,
      // a goal-bar goal of 9 eggs is refused and a chained one accepted.
      Expect(chained || goal.count <= supply.count, detail::Child(at, "count"),
             "at most " + std::to_string(supply.count) + " (the " + type +
                 " pieces of the spawn plan and of LevelObstacles.pieces)",
             std::to_string(goal.count));
      break;
    }
    case ObjectType::Ice:
    case ObjectType::Rock:
    case ObjectType::Box: {
      const auto& obstacles = level.LevelObstacles.obstacles;
      const int placed = static_cast<int>(
          std::count_if(obstacles.begin(), obstacles.end(),
                        [&](const LayoutObstacle& o) { return o.objectType == goal.objectType; }));
      Expect(placed > 0, detail::Child(at, "objectType"),
             "a " + type + " obstacle in LevelObstacles.obstacles", "none");
      // Here the count limits chained goals too: with two Rock obstacles placed, a goal of 3 is
      // refused in either place.
      Expect(
          goal.count <= placed, detail::Child(at, "count"),
          "at most " + std::to_string(placed) + " (the " + type + " obstacles of LevelObstacles)",
          std::to_string(goal.count));
      break;
    }
    default:
      break;
  }
}

void CheckGoalsReachable(const Level& level) {
  const LevelData& data = level.levelData;
  const LevelSpawnPlan plan = PlanLevelSpawns(data, {}, data.LevelPrefabs);
  for (std::size_t i = 0; i < data.goals.size(); ++i) {
    CheckGoalReachable(level, plan, data.goals[i], detail::Index("levelData.goals", i), false);
  }
  const std::vector<LayoutChain>& chains = level.LevelObstacles.chains;
  for (std::size_t i = 0; i < chains.size(); ++i) {
    CheckGoalReachable(level, plan, chains[i].goal,
                       detail::Child(detail::Index("LevelObstacles.chains", i), "goal"), true);
  }
}

Level ReadLevel(const Json& json, const PieceTemplates& pieces) {
  const JsonObject root(json, "",
                        {"levelData", "LevelObstacles", "FirstObject", "FirstObjectLayerColors"});
  Level level;
  level.levelData = ReadLevelData(root.Required("levelData"), "levelData", pieces);
  if (const Json* layout = root.Optional("LevelObstacles"))
    level.LevelObstacles = ReadLayout(*layout, "LevelObstacles", pieces);

  const Json* first = root.Optional("FirstObject");
  const Json* colors = root.Optional("FirstObjectLayerColors");
  // A null FirstObject counts as absent. ReadPrefabsData refuses the shape None, so None in the
  // finished level can only mean that there is no first piece.
  if (first != nullptr && !first->is_null()) {
    level.FirstObject = ReadPrefabsData(*first, "FirstObject", pieces, PieceUse::FirstObject);
    Expect(colors != nullptr, "FirstObjectLayerColors", "the colours of FirstObject's layers",
           "no field");
    level.FirstObjectLayerColors =
        ReadLayerColors(*colors, "FirstObjectLayerColors", level.FirstObject);
  } else if (colors != nullptr) {
    const Json& list = detail::ReadArray(*colors, "FirstObjectLayerColors");
    Expect(list.empty(), "FirstObjectLayerColors", "no colours without a FirstObject",
           std::to_string(list.size()) + " colours");
  }
  CheckGoalsReachable(level);
  return level;
}

}  // namespace

bool ParseLevel(std::string_view text, std::string_view fileName, const PieceTemplates& pieces,
                Level& out, std::string& error) {
  // The templates are captured by reference, which is enough because LoadRecord calls both lambdas
  // before it returns.
  return detail::LoadRecord(
      fileName, [&] { return detail::ParseText(text); },
      [&](const Json& json) { return ReadLevel(json, pieces); }, out, error);
}

bool LoadLevel(const std::filesystem::path& file, const PieceTemplates& pieces, Level& out,
               std::string& error) {
  // The error line names the file by its path with forward slashes, from generic_string. That
  // string is a temporary that lives until the call returns, so passing it as a view holds.
  return detail::LoadRecord(
      file.generic_string(), [&] { return detail::ParseFile(file); },
      [&](const Json& json) { return ReadLevel(json, pieces); }, out, error);
}

}  // namespace game
