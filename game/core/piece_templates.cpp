/*
 * Reads the piece template record from JSON and checks that its layers, inside parts and plates
 * fit together. ReadPieceTemplates drives the work: layers come first, because inside parts and
 * plates are measured against them. The fit checks use the outlines and placements of the geometry
 * functions, so a change there also changes which records pass. Checks go through Expect with the
 * field, what was wanted and what was found. The lookups of PieceTemplates serve the checks as
 * well as outside callers, so they must already work on a partly filled record.
 */
#include "game/core/piece_templates.h"

#include "game/core/detail/json_reader.h"
#include "game/core/piece_geometry.h"

#include <cmath>
#include <cstdio>

namespace game {

using detail::Expect;
using detail::Fail;
using detail::FormatNumber;
using detail::Json;
using detail::JsonObject;
using engine::Vector2;

namespace {

// Room for float rounding when authored values sit exactly on a limit.
constexpr float kTolerance = 1e-4f;
// A plate may reach this far past its layer's outline (its ends lie on the rim).
constexpr float kPlateOverhang = 0.005f;
// Outline points a circle ring may have: fewer look faceted, more cost physics time.
constexpr int kMinCircleEdges = 6;
constexpr int kMaxCircleEdges = 32;

// Three decimals keep limits and measured gaps easy to compare in a message: 0.02 reads 0.020.
// snprintf cuts a longer text to the buffer's size.
std::string Fixed(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

// The bounds of the numbers of a template besides its coordinates and sizes.
constexpr detail::Bounds kRadius{0, detail::kMaxReach, "a radius", true};
constexpr detail::Bounds kPixelsPerUnit{0, 1000, "pixels a unit", true};
constexpr detail::Bounds kScale{0, 10, "a scale", true};
constexpr detail::Bounds kBreakForce{0, 10000, "a multiplier", true};
constexpr detail::Bounds kFriction{0, 10};
constexpr detail::Bounds kBounciness{0, 1};

// The path goes along with the value so that a message can point at the field.
float ReadNumber(const JsonObject& obj, std::string_view key, const detail::Bounds& bounds) {
  return detail::ReadFloat(obj.Required(key), obj.PathOf(key), bounds);
}

Vector2 ReadSize(const JsonObject& obj, std::string_view key) {
  return detail::ReadVector2(obj.Required(key), obj.PathOf(key), detail::kSize);
}

Vector2 ReadPoint(const Json& json, const std::string& path) {
  return detail::ReadVector2(json, path, detail::kCoordinate);
}

// The outer and the inner ring share these limits, but their edge counts may differ.
int ReadEdges(const JsonObject& obj, std::string_view key) {
  return detail::ReadInt(obj.Required(key), obj.PathOf(key), {kMinCircleEdges, kMaxCircleEdges});
}

CircleGeneratorValues ReadCircleGenerator(const Json& json, const std::string& path) {
  const JsonObject obj(json, path,
                       {"firstNumberEdges", "firstRadius", "secondNumberEdges", "secondRadius"});
  CircleGeneratorValues v;
  v.firstNumberEdges = ReadEdges(obj, "firstNumberEdges");
  v.firstRadius = ReadNumber(obj, "firstRadius", kRadius);
  v.secondNumberEdges = ReadEdges(obj, "secondNumberEdges");
  v.secondRadius = ReadNumber(obj, "secondRadius", kRadius);
  // This compares corner radii only. The flats of a ring lie closer in than its corners, at about
  // 0.866 of the radius for 6 edges, so a hole of radius 0.9 in a ring of radius 1 passes here and
  // is left to the band check in ReadLayer.
  Expect(v.secondRadius < v.firstRadius, obj.PathOf("secondRadius"),
         "less than firstRadius (" + FormatNumber(v.firstRadius) + ")",
         FormatNumber(v.secondRadius));
  return v;
}

SquareGeneratorValues ReadSquareGenerator(const Json& json, const std::string& path) {
  const JsonObject obj(json, path, {"Sides1", "Sides2"});
  SquareGeneratorValues v;
  v.Sides1 = ReadSize(obj, "Sides1");
  v.Sides2 = ReadSize(obj, "Sides2");
  // Each axis has a band of its own, so both must shrink: (1, 1) around (0.9, 0.95) leaves 0.1 at
  // the sides and 0.05 above and below.
  Expect(v.Sides2.x < v.Sides1.x && v.Sides2.y < v.Sides1.y, obj.PathOf("Sides2"),
         "both values less than Sides1's",
         "[" + FormatNumber(v.Sides2.x) + ", " + FormatNumber(v.Sides2.y) + "]");
  return v;
}

// Half the cross product of two sides, made positive so that either winding will do. The points
// (0,0), (1,0), (0,1) give 0.5.
double TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
  return std::fabs(Vector2::Cross(b - a, c - a)) / 2;
}

TriangleGeneratorValues ReadTriangleGenerator(const Json& json, const std::string& path) {
  const JsonObject obj(
      json, path,
      {"Point1", "Point2", "Point3", "Point1Small", "Point2Small", "Point3Small", "IsPointsSame"});
  TriangleGeneratorValues v;
  const auto point = [&](std::string_view key) {
    return ReadPoint(obj.Required(key), obj.PathOf(key));
  };
  v.Point1 = point("Point1");
  v.Point2 = point("Point2");
  // Point3 and Point3Small are required even when IsPointsSame makes GeneratePaths replace them
  // with mirrored points.
  v.Point3 = point("Point3");
  v.Point1Small = point("Point1Small");
  v.Point2Small = point("Point2Small");
  v.Point3Small = point("Point3Small");
  if (const Json* same = obj.Optional("IsPointsSame"))
    v.IsPointsSame = detail::ReadBool(*same, obj.PathOf("IsPointsSame"));
  // The area is taken from the generated corners, so a mirrored third point is judged as it will
  // be used. Point2 at x 0 mirrors onto itself, which gives area 0 and is refused.
  const auto paths = GeneratePaths(v);
  for (int p = 0; p < 2; ++p) {
    const auto& t = paths[static_cast<std::size_t>(p)];
    const double area = TriangleArea(t[0], t[1], t[2]);
    Expect(area > 1e-4, obj.PathOf(p == 0 ? "Point1" : "Point1Small"),
           "three points spanning a triangle", "an area of " + FormatNumber(area));
  }
  return v;
}

struct ShapeSlot {
  ObjectShape shape;
  std::string_view key;        // the list's field
  std::string_view generator;  // the generator field its entries carry
};

// ReadPieceTemplates picks these entries by position for the circle, square and triangle lists, so
// their order must stay as it is. CheckPlatesFit runs once for each entry.
constexpr ShapeSlot kShapeSlots[] = {
    {ObjectShape::Circle, "circlePrefabs", "CirclePolygonColliderGenerator"},
    {ObjectShape::Square, "squarePrefabs", "SquarePolygonColliderGenerator"},
    {ObjectShape::Triangle, "trianglePrefabs", "TrianglePolygonColliderGenerator"},
};

// Without a rotation the point keeps the default of WoodSpawnPoint. PlateCorners reads the
// position in the layer's frame and turns the plate about it.
WoodSpawnPoint ReadSpawnPoint(const Json& json, const std::string& path) {
  const JsonObject obj(json, path, {"position", "rotation"});
  WoodSpawnPoint point;
  point.position = ReadPoint(obj.Required("position"), obj.PathOf("position"));
  if (const Json* rotation = obj.Optional("rotation"))
    point.rotation = detail::ReadFloat(*rotation, obj.PathOf("rotation"), detail::kDegrees);
  return point;
}

LayerTemplate ReadLayer(const Json& json, const std::string& path, const ShapeSlot& slot) {
  // The list a layer stands in decides which generator field it carries; the layer has no shape
  // field of its own.
  const JsonObject obj(json, path,
                       {"name", "spriteSize", "pixelsPerUnit", slot.generator, "woodSpawnPoints"});
  LayerTemplate layer;
  layer.name = detail::ReadString(obj.Required("name"), obj.PathOf("name"));
  Expect(!layer.name.empty(), obj.PathOf("name"), "a name", "\"\"");
  layer.spriteSize = ReadSize(obj, "spriteSize");
  layer.pixelsPerUnit = ReadNumber(obj, "pixelsPerUnit", kPixelsPerUnit);
  const std::string generatorPath = obj.PathOf(slot.generator);
  const Json& generator = obj.Required(slot.generator);
  switch (slot.shape) {
    case ObjectShape::Circle:
      layer.collider = ReadCircleGenerator(generator, generatorPath);
      break;
    case ObjectShape::Square:
      layer.collider = ReadSquareGenerator(generator, generatorPath);
      break;
    default:
      layer.collider = ReadTriangleGenerator(generator, generatorPath);
      break;
  }
  const auto paths = GeneratePaths(layer.collider);
  // The thinnest place is the smallest distance from a corner of the hole to an edge line of the
  // outer outline. Squares with half sides 1 and 0.9 give 0.1, which passes the limit of 0.08.
  const float band = InsetDistance(paths[1], paths[0]);
  Expect(band >= kMinBandThickness - kTolerance, generatorPath,
         "a ring band at least " + Fixed(kMinBandThickness) + " thick",
         "a band of " + Fixed(band) + " at its thinnest");

  const Vector2 outline = OutlineSize(paths[0]);
  const Vector2 size = layer.spriteSize;
  // The sprite is held to the outline on each axis separately: an outline 2 wide takes a sprite
  // from 2 to 2.2 wide, with 0.001 of slack at both ends. Its width also scales the plates in
  // CheckPlatesFit, so a wrong size would distort them too.
  const bool covers = size.x >= outline.x - 1e-3f && size.y >= outline.y - 1e-3f;
  const bool tight = size.x <= outline.x * 1.1f + 1e-3f && size.y <= outline.y * 1.1f + 1e-3f;
  Expect(
      covers && tight, obj.PathOf("spriteSize"),
      "the outer outline's size [" + Fixed(outline.x) + ", " + Fixed(outline.y) + "] to 10 % more",
      "[" + FormatNumber(size.x) + ", " + FormatNumber(size.y) + "]");

  const std::string spawnPath = obj.PathOf("woodSpawnPoints");
  const Json& spawns = detail::ReadArray(obj.Required("woodSpawnPoints"), spawnPath);
  // CheckPlatesFit takes points 0 and 1 of each layer without looking at the count, so it depends
  // on this check.
  Expect(spawns.size() == 2, spawnPath, "2 spawn points (one a plate)",
         std::to_string(spawns.size()));
  for (std::size_t i = 0; i < spawns.size(); ++i)
    layer.woodSpawnPoints.push_back(ReadSpawnPoint(spawns[i], detail::Index(spawnPath, i)));
  return layer;
}

// The list runs from the smallest layer to the largest, and its position gives the layer order:
// entry 0 is order 1. Reordering entries would change which layers a piece record names.
std::vector<LayerTemplate> ReadLayers(const JsonObject& root, const ShapeSlot& slot) {
  const std::string path = root.PathOf(slot.key);
  const Json& list = detail::ReadArray(root.Required(slot.key), path);
  Expect(!list.empty(), path, "at least one layer template", "none");
  std::vector<LayerTemplate> layers;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string entryPath = detail::Index(path, i);
    layers.push_back(ReadLayer(list[i], entryPath, slot));
    if (i == 0) continue;
    // The next smaller layer sits in this one's hole with room to spare.
    const auto smaller = GeneratePaths(layers[i - 1].collider);
    const auto larger = GeneratePaths(layers[i].collider);
    // The smaller layer's outer outline is measured against the larger one's hole. A square
    // reaching 0.97 from its centre in a hole reaching 1 leaves 0.03, above the 0.02 wanted. A
    // shortfall is reported at the larger layer's generator.
    const float gap = InsetDistance(smaller[0], larger[1]);
    Expect(gap >= kMinLayerClearance - kTolerance, detail::Child(entryPath, slot.generator),
           "a hole with at least " + Fixed(kMinLayerClearance) + " around " + layers[i - 1].name,
           "a gap of " + Fixed(gap));
  }
  return layers;
}

PartCollider ReadCollider(const Json& json, const std::string& path) {
  const JsonObject obj(
      json, path, {"CircleCollider2D", "BoxCollider2D", "CapsuleCollider2D", "PolygonCollider2D"});
  // The single key names the collider kind, so there must be one entry before the first is looked
  // at, and a second would leave the kind open.
  Expect(json.size() == 1, path, "exactly one collider", std::to_string(json.size()));
  PartCollider collider;
  const auto first = json.begin();
  const std::string key = first.key();
  const Json& value = first.value();
  const std::string valuePath = detail::Child(path, key);
  // The offset is optional for each kind; without it the collider keeps the default of
  // PartCollider.
  const auto offset = [&](const JsonObject& o) {
    if (const Json* at = o.Optional("offset")) collider.offset = ReadPoint(*at, o.PathOf("offset"));
  };
  if (key == "CircleCollider2D") {
    const JsonObject o(value, valuePath, {"radius", "offset"});
    collider.kind = ColliderKind::Circle;
    collider.radius = ReadNumber(o, "radius", kRadius);
    offset(o);
  } else if (key == "BoxCollider2D") {
    const JsonObject o(value, valuePath, {"size", "offset"});
    collider.kind = ColliderKind::Box;
    collider.size = ReadSize(o, "size");
    offset(o);
  } else if (key == "CapsuleCollider2D") {
    const JsonObject o(value, valuePath, {"size", "direction", "offset"});
    collider.kind = ColliderKind::Capsule;
    collider.size = ReadSize(o, "size");
    if (const Json* direction = o.Optional("direction")) {
      const std::string text = detail::ReadString(*direction, o.PathOf("direction"));
      Expect(text == "Vertical" || text == "Horizontal", o.PathOf("direction"),
             "Vertical or Horizontal", detail::Quoted(text));
      // PartClearance takes the capsule's width from size.x when it is vertical and from size.y
      // when it is horizontal, so this flag decides which number is the thickness.
      collider.vertical = text == "Vertical";
    }
    offset(o);
  } else {
    const JsonObject o(value, valuePath, {"points", "offset"});
    collider.kind = ColliderKind::Polygon;
    const std::string pointsPath = o.PathOf("points");
    const Json& points = detail::ReadArray(o.Required("points"), pointsPath);
    for (std::size_t i = 0; i < points.size(); ++i)
      collider.points.push_back(ReadPoint(points[i], detail::Index(pointsPath, i)));
    const std::size_t n = collider.points.size();
    // Starting from the count lets the loop be skipped for too few or too many points, and keeps
    // the remainder below from dividing by 0 on an empty list.
    bool convex = n >= 3 && n <= 8;
    double sign = 0;
    for (std::size_t i = 0; convex && i < n; ++i) {
      const Vector2 a = collider.points[i], b = collider.points[(i + 1) % n],
                    c = collider.points[(i + 2) % n];
      const double turn = Vector2::Cross(b - a, c - b);
      // Each turn is compared with the one before it, so either winding is accepted. A unit square
      // gives 1 at each corner counter-clockwise, while a dent flips the sign and makes the
      // product negative. A turn near 0 means doubled points or three in a line, and is refused.
      // The first turn has only the starting 0 to compare with.
      if (std::fabs(turn) < 1e-8 || sign * turn < 0) convex = false;
      sign = turn;
    }
    // The count is always named, and "not convex" is added only when the count itself was
    // acceptable.
    Expect(convex, pointsPath, "3 to 8 points of a convex outline",
           std::to_string(n) + " points" + (n >= 3 && n <= 8 ? " not convex" : ""));
    offset(o);
  }
  return collider;
}

PartTemplate ReadPart(const JsonObject& root, std::string_view key) {
  const std::string path = root.PathOf(key);
  const JsonObject obj(
      root.Required(key), path,
      {"name", "localPosition", "localScale", "spriteSize", "pixelsPerUnit", "collider"});
  PartTemplate part;
  part.name = detail::ReadString(obj.Required("name"), obj.PathOf("name"));
  Expect(!part.name.empty(), obj.PathOf("name"), "a name", "\"\"");
  if (const Json* position = obj.Optional("localPosition"))
    part.localPosition = ReadPoint(*position, obj.PathOf("localPosition"));
  // For eggs and candies PlaceInside replaces this scale at gaps 0 and 1, so the authored value
  // shows only at larger gaps. Default parts use it at each gap.
  if (const Json* scale = obj.Optional("localScale"))
    part.localScale = detail::ReadFloat(*scale, obj.PathOf("localScale"), kScale);
  part.spriteSize = ReadSize(obj, "spriteSize");
  part.pixelsPerUnit = ReadNumber(obj, "pixelsPerUnit", kPixelsPerUnit);
  part.collider = ReadCollider(obj.Required("collider"), obj.PathOf("collider"));
  return part;
}

PlateHalfTemplate ReadPlateHalf(const JsonObject& plate, std::string_view key, bool right) {
  const JsonObject obj(plate.Required(key), plate.PathOf(key),
                       {"localPosition", "positionToAddForce"});
  PlateHalfTemplate half;
  half.localPosition = ReadPoint(obj.Required("localPosition"), obj.PathOf("localPosition"));
  // Both halves have the same fields, so swapped ones can be told only by the sign of x. An x of
  // exactly 0 is refused for either half.
  Expect(right ? half.localPosition.x > 0 : half.localPosition.x < 0, obj.PathOf("localPosition"),
         right ? "the right half (x above 0)" : "the left half (x below 0)",
         "x " + FormatNumber(half.localPosition.x));
  half.positionToAddForce =
      ReadPoint(obj.Required("positionToAddForce"), obj.PathOf("positionToAddForce"));
  return half;
}

// The wood type a plate takes from its name when it is initialised, if any.
std::optional<WoodType> WoodTypeOfName(std::string_view name) {
  for (const WoodType type : {WoodType::CircleWood, WoodType::SquareWood, WoodType::TriangleBigWood,
                              WoodType::TriangleSmallWood}) {
    // The first match in the list above ends the search, so a name holding two of the texts takes
    // the earlier type.
    if (name.find(ToString(type)) != std::string_view::npos) return type;
  }
  return std::nullopt;
}

// The shape an inside shape takes from its name when it is coloured (a later match wins).
ObjectShape ShapeOfName(std::string_view name) {
  // None stays when no text matches. ReadPieceTemplates compares the result with a real shape, so
  // such a name is refused there.
  ObjectShape shape = ObjectShape::None;
  for (const ObjectShape s : {ObjectShape::Circle, ObjectShape::Square, ObjectShape::Triangle}) {
    if (name.find(ToString(s)) != std::string_view::npos) shape = s;
  }
  return shape;
}

PlateTemplate ReadPlate(const Json& json, const std::string& path, WoodType woodType) {
  const JsonObject obj(
      json, path,
      {"name", "spriteSize", "pixelsPerUnit", "woodPart1", "woodPart2", "breakForceMultiplier"});
  PlateTemplate plate;
  plate.name = detail::ReadString(obj.Required("name"), obj.PathOf("name"));
  const auto named = WoodTypeOfName(plate.name);
  // An empty optional never equals a wood type, so a name without a known type is refused just as
  // one with the wrong type is.
  Expect(named == woodType, obj.PathOf("name"),
         "a name containing " + std::string(ToString(woodType)) +
             " (plates take their kind "
             "from it)",
         detail::Quoted(plate.name));
  plate.spriteSize = ReadSize(obj, "spriteSize");
  plate.pixelsPerUnit = ReadNumber(obj, "pixelsPerUnit", kPixelsPerUnit);
  // The flag is the side the half must lie on: woodPart1 is the right half and woodPart2 the left.
  plate.woodPart1 = ReadPlateHalf(obj, "woodPart1", true);
  plate.woodPart2 = ReadPlateHalf(obj, "woodPart2", false);
  if (const Json* force = obj.Optional("breakForceMultiplier"))
    plate.breakForceMultiplier =
        detail::ReadFloat(*force, obj.PathOf("breakForceMultiplier"), kBreakForce);
  return plate;
}

PhysicsMaterialValues ReadMaterial(const JsonObject& root, std::string_view key) {
  const JsonObject obj(root.Required(key), root.PathOf(key), {"friction", "bounciness"});
  PhysicsMaterialValues m;
  m.friction = ReadNumber(obj, "friction", kFriction);
  m.bounciness = ReadNumber(obj, "bounciness", kBounciness);
  return m;
}

// Gives the list's field name for error paths; a shape outside the table gives an empty key.
std::string_view ShapeListKey(ObjectShape shape) {
  for (const ShapeSlot& slot : kShapeSlots) {
    if (slot.shape == shape) return slot.key;
  }
  return {};
}

// Every hole the part can sit in must leave room around it.
void CheckInsideFits(const PieceTemplates& t, std::string_view key, ObjectType type,
                     ObjectShape pieceShape, ObjectShape insideShape) {
  // The part must already be stored in `t`, because InsideClearance fetches it from there and not
  // from an argument.
  const auto& layers = t.Layers(pieceShape);
  for (std::size_t order = 1; order <= layers.size(); ++order) {
    PrefabsData data;
    data.ObjectShape = pieceShape;
    data.OuterMostLayerOrder = static_cast<int>(layers.size());
    // The outermost layer stays the largest, and the count is chosen so that `order` becomes the
    // innermost. With 3 layers, order 2 gives a count of 2, and InsideClearance gets back 3 - 2 +
    // 1 = 2.
    data.LayerCount = data.OuterMostLayerOrder - static_cast<int>(order) + 1;
    data.InsideObjectType = type;
    data.InsideObjectShape = insideShape;
    // The result can be read without a test: `order` stays within the list, the count is at least
    // 1, and the slots pair each type with a shape that has a part. A new slot or type must keep
    // this true.
    const float clearance = *InsideClearance(t, data);
    Expect(clearance >= kMinLayerClearance - kTolerance, std::string(key),
           "a part with at least " + Fixed(kMinLayerClearance) + " around it in the hole of " +
               layers[order - 1].name,
           "a gap of " + Fixed(clearance));
  }
}

void CheckPlatesFit(const PieceTemplates& t, ObjectShape shape) {
  const auto& layers = t.Layers(shape);
  for (std::size_t k = 0; k < layers.size(); ++k) {
    const LayerTemplate& layer = layers[k];
    const auto outline = GeneratePaths(layer.collider)[0];
    for (int i = 0; i < 2; ++i) {
      // In a triangle, spawn point 0 carries the small plate and point 1 the big one; circles and
      // squares put the same plate on both.
      const PlateTemplate& plate = t.Plate(PieceTemplates::PlateWoodType(shape, i));
      const auto corners = PlateCorners(plate, layer.woodSpawnPoints[static_cast<std::size_t>(i)],
                                        layer.spriteSize.x);
      const float inset = InsetDistance(corners, outline);
      // A negative inset is the distance a corner sticks out. Reaching 0.004 past the outline
      // gives -0.004 and passes, while 0.006 is refused.
      Expect(inset >= -kPlateOverhang,
             detail::Index(detail::Child(detail::Index(ShapeListKey(shape), k), "woodSpawnPoints"),
                           static_cast<std::size_t>(i)),
             "plate " + plate.name + " to lie within the layer's outline",
             "it reaches " + Fixed(-inset) + " past it");
    }
  }
}

PieceTemplates ReadPieceTemplates(const Json& json) {
  const JsonObject root(
      json, "",
      {"circlePrefabs", "squarePrefabs", "trianglePrefabs", "insideCirclePrefab",
       "insideSquarePrefab", "insideTrianglePrefab", "circleEggPrefab", "squareEggPrefab",
       "triangleEggPrefab", "circleCandyPrefab", "squareCandyPrefab", "triangleCandyPrefab",
       "circleWoodPrefab", "squareWoodPrefab", "triangleWoodPrefab", "layerMaterial",
       "insideMaterial"});
  PieceTemplates t;
  // The layers must be filled before the inside parts and plates are checked. With empty lists the
  // loops of those checks would not run, and no misfit would be found.
  t.circlePrefabs = ReadLayers(root, kShapeSlots[0]);
  t.squarePrefabs = ReadLayers(root, kShapeSlots[1]);
  t.trianglePrefabs = ReadLayers(root, kShapeSlots[2]);

  // Ties a JSON field to the member it fills, so that one loop can read and check the nine inside
  // parts.
  struct InsideSlot {
    std::string_view key;
    PartTemplate PieceTemplates::*field;
    ObjectType type;
    ObjectShape shape;  // the inside shape of Default parts, the piece's shape otherwise
  };
  const InsideSlot insides[] = {
      {"insideCirclePrefab", &PieceTemplates::insideCirclePrefab, ObjectType::Default,
       ObjectShape::Circle},
      {"insideSquarePrefab", &PieceTemplates::insideSquarePrefab, ObjectType::Default,
       ObjectShape::Square},
      {"insideTrianglePrefab", &PieceTemplates::insideTrianglePrefab, ObjectType::Default,
       ObjectShape::Triangle},
      {"circleEggPrefab", &PieceTemplates::circleEggPrefab, ObjectType::Egg, ObjectShape::Circle},
      {"squareEggPrefab", &PieceTemplates::squareEggPrefab, ObjectType::Egg, ObjectShape::Square},
      {"triangleEggPrefab", &PieceTemplates::triangleEggPrefab, ObjectType::Egg,
       ObjectShape::Triangle},
      {"circleCandyPrefab", &PieceTemplates::circleCandyPrefab, ObjectType::Candy,
       ObjectShape::Circle},
      {"squareCandyPrefab", &PieceTemplates::squareCandyPrefab, ObjectType::Candy,
       ObjectShape::Square},
      {"triangleCandyPrefab", &PieceTemplates::triangleCandyPrefab, ObjectType::Candy,
       ObjectShape::Triangle},
  };
  for (const InsideSlot& slot : insides) {
    // A reference into `t`, so reading the part also stores it where CheckInsideFits will look for
    // it.
    PartTemplate& part = t.*slot.field;
    part = ReadPart(root, slot.key);
    if (slot.type == ObjectType::Default) {
      // An inside shape is drawn by the shape its name gives.
      Expect(ShapeOfName(part.name) == slot.shape, detail::Child(slot.key, "name"),
             "a name giving the shape " + std::string(ToString(slot.shape)),
             detail::Quoted(part.name));
      // It keeps its own transform, so it must fit every hole of its own shape.
      CheckInsideFits(t, slot.key, slot.type, slot.shape, slot.shape);
    } else {
      // Eggs and candies are chosen by the shape of the piece, so the inside shape plays no part
      // and is None.
      CheckInsideFits(t, slot.key, slot.type, slot.shape, ObjectShape::None);
    }
  }

  t.circleWoodPrefab =
      ReadPlate(root.Required("circleWoodPrefab"), "circleWoodPrefab", WoodType::CircleWood);
  t.squareWoodPrefab =
      ReadPlate(root.Required("squareWoodPrefab"), "squareWoodPrefab", WoodType::SquareWood);
  const Json& triangles =
      detail::ReadArray(root.Required("triangleWoodPrefab"), "triangleWoodPrefab");
  // Small first, then big: Plate maps the triangle wood types to these positions, and the name
  // check in ReadPlate catches a swapped pair.
  Expect(triangles.size() == 2, "triangleWoodPrefab", "2 plates (small, big)",
         std::to_string(triangles.size()));
  t.triangleWoodPrefab[0] =
      ReadPlate(triangles[0], "triangleWoodPrefab[0]", WoodType::TriangleSmallWood);
  t.triangleWoodPrefab[1] =
      ReadPlate(triangles[1], "triangleWoodPrefab[1]", WoodType::TriangleBigWood);
  // This needs the layers and the four plates, so it cannot move above the plate reads.
  for (const ShapeSlot& slot : kShapeSlots) CheckPlatesFit(t, slot.shape);

  t.layerMaterial = ReadMaterial(root, "layerMaterial");
  t.insideMaterial = ReadMaterial(root, "insideMaterial");
  return t;
}

}  // namespace

const std::vector<LayerTemplate>& PieceTemplates::Layers(ObjectShape shape) const {
  // A static empty list gives the returned reference something to refer to when the shape has no
  // layers, and callers see it as having no valid order.
  static const std::vector<LayerTemplate> kNone;
  switch (shape) {
    case ObjectShape::Circle:
      return circlePrefabs;
    case ObjectShape::Square:
      return squarePrefabs;
    case ObjectShape::Triangle:
      return trianglePrefabs;
    default:
      return kNone;
  }
}

// The pointer leads into this object, so it must not outlive it. Null means the record builds no
// inside object, and InsideClearance then returns no value.
const PartTemplate* PieceTemplates::InsideTemplate(const PrefabsData& data) const {
  const auto pick = [](ObjectShape shape, const PartTemplate& circle, const PartTemplate& square,
                       const PartTemplate& triangle) -> const PartTemplate* {
    switch (shape) {
      case ObjectShape::Circle:
        return &circle;
      case ObjectShape::Square:
        return &square;
      case ObjectShape::Triangle:
        return &triangle;
      default:
        return nullptr;
    }
  };
  switch (data.InsideObjectType) {
    case ObjectType::Default:
      // A Default part follows the inside shape, which may differ from the piece's own; eggs and
      // candies below follow the piece's shape.
      return pick(data.InsideObjectShape, insideCirclePrefab, insideSquarePrefab,
                  insideTrianglePrefab);
    case ObjectType::Egg:
      return pick(data.ObjectShape, circleEggPrefab, squareEggPrefab, triangleEggPrefab);
    case ObjectType::Candy:
      return pick(data.ObjectShape, circleCandyPrefab, squareCandyPrefab, triangleCandyPrefab);
    default:
      return nullptr;
  }
}

const PlateTemplate& PieceTemplates::Plate(WoodType woodType) const {
  switch (woodType) {
    case WoodType::CircleWood:
      return circleWoodPrefab;
    case WoodType::SquareWood:
      return squareWoodPrefab;
    case WoodType::TriangleSmallWood:
      return triangleWoodPrefab[0];
    // Any type not listed above gets the big triangle plate, so a new wood type needs its own case
    // here.
    default:
      return triangleWoodPrefab[1];
  }
}

// The index matters for triangles alone: 0 is the small plate and any other number the big one.
// Shapes without a case, None included, get the circle plate.
WoodType PieceTemplates::PlateWoodType(ObjectShape shape, int index) {
  switch (shape) {
    case ObjectShape::Square:
      return WoodType::SquareWood;
    case ObjectShape::Triangle:
      return index == 0 ? WoodType::TriangleSmallWood : WoodType::TriangleBigWood;
    default:
      return WoodType::CircleWood;
  }
}

bool ParsePieceTemplates(std::string_view text, std::string_view fileName, PieceTemplates& out,
                         std::string& error) {
  // Parsing is handed over as a callable, so it starts when LoadRecord calls it and not while the
  // arguments are being built. ReadPieceTemplates then turns the JSON into the record.
  return detail::LoadRecord(
      fileName, [&] { return detail::ParseText(text); }, ReadPieceTemplates, out, error);
}

bool LoadPieceTemplates(const std::filesystem::path& file, PieceTemplates& out,
                        std::string& error) {
  // Differs from the text version only in its source: the file is read inside the callable, and
  // its path with forward slashes serves as the name.
  return detail::LoadRecord(
      file.generic_string(), [&] { return detail::ParseFile(file); }, ReadPieceTemplates, out,
      error);
}

}  // namespace game
