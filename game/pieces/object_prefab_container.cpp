/*
 * Turns authored values into inactive part templates, then builds pieces by copying them.
 * BuildTemplates has to run first, because the Copy methods take their sources from the fields it
 * fills. GenerateBase drives one build: layers from the outside in, then the carried object, then
 * the plates. The later steps depend on the layer list left by the first, whose front is the
 * outermost layer and whose back is the innermost. That list and the current piece are members, so
 * one build has to finish before the next starts.
 */
#include "game/pieces/object_prefab_container.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/art/piece_art.h"
#include "game/pieces/circle_polygon_collider_generator.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/editor_sprite_container.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/inside_object_handler.h"
#include "game/pieces/part_looks.h"
#include "game/pieces/plate_sprite_tables.h"
#include "game/pieces/square_polygon_collider_generator.h"
#include "game/pieces/triangle_polygon_collider_generator.h"
#include "game/pieces/wood_object_handler.h"
#include "game/pieces/wood_part_object_handler.h"

#include <type_traits>

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Carried by the layer and inside templates; MakePlate sets no tag on its plates.
const std::string kRingTag = "Ring";

engine::PhysicsMaterial2D Material(const PhysicsMaterialValues& values) {
  engine::PhysicsMaterial2D material;
  material.friction = values.friction;
  material.bounciness = values.bounciness;
  return material;
}

// A static body is not moved by gravity or contacts, so a part stays where it was placed for as
// long as it keeps this body type.
engine::Rigidbody2D* AddStaticBody(GameObject* object) {
  auto* body = object->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Static);
  return body;
}

// Builds one layer template: tagged static body, polygon collider, sprite child, handler and wood
// spawn points. The handler type is the caller's choice, while the collider outline follows from
// what the `collider` variant holds.
template <class Handler>
Handler* MakeLayer(GameObject* holder, const LayerTemplate& values, ObjectShape shape,
                   EditorSpriteContainer* sprites, const PhysicsMaterialValues& material) {
  GameObject* object = GameObject::Create(values.name, holder);
  object->SetTag(kRingTag);
  AddStaticBody(object);
  auto* collider = object->AddComponent<engine::PolygonCollider2D>();
  collider->SetSharedMaterial(Material(material));
  // The variant holds the values of one generator kind, and the matching generator shapes the
  // collider. Generate takes no arguments, so the numbers and the target collider have to be set
  // on the component before the call.
  if (const auto* c = std::get_if<CircleGeneratorValues>(&values.collider)) {
    auto* g = object->AddComponent<CirclePolygonColliderGenerator>();
    g->firstNumberEdges = c->firstNumberEdges;
    g->firstRadius = c->firstRadius;
    g->secondNumberEdges = c->secondNumberEdges;
    g->secondRadius = c->secondRadius;
    g->polygonCollider = collider;
    g->Generate();
  } else if (const auto* s = std::get_if<SquareGeneratorValues>(&values.collider)) {
    auto* g = object->AddComponent<SquarePolygonColliderGenerator>();
    g->Sides1 = s->Sides1;
    g->Sides2 = s->Sides2;
    g->polygonCollider = collider;
    g->Generate();
  } else if (const auto* t = std::get_if<TriangleGeneratorValues>(&values.collider)) {
    auto* g = object->AddComponent<TrianglePolygonColliderGenerator>();
    g->Point1 = t->Point1;
    g->Point2 = t->Point2;
    g->Point3 = t->Point3;
    g->Point1Small = t->Point1Small;
    g->Point2Small = t->Point2Small;
    g->Point3Small = t->Point3Small;
    g->IsPointsSame = t->IsPointsSame;
    g->polygonCollider = collider;
    g->Generate();
  }
  // Without a sprite container the child and its renderer are still made, just with no picture or
  // shadow, so the layer keeps the same child structure.
  AddPartSprite(object, "Sprite",
                sprites ? sprites->GetDefaultSprite(ColorType::None, shape) : nullptr,
                values.spriteSize, sprites ? sprites->GetShadowSprite(shape) : nullptr);
  auto* handler = object->AddComponent<Handler>();
  handler->_spriteContainer = sprites;
  // Spawn points are children of the layer, so they follow its movement, rotation and scale. The
  // handler receives them in authored order, with the position and the turn about z in the layer's
  // own space.
  for (size_t k = 0; k < values.woodSpawnPoints.size(); ++k) {
    GameObject* spawn = GameObject::Create("WoodSpawnPoint_" + std::to_string(k), object);
    const WoodSpawnPoint& point = values.woodSpawnPoints[k];
    spawn->transform().SetLocalPosition({point.position.x, point.position.y, 0});
    spawn->transform().SetLocalEulerAngles({0, 0, point.rotation});
    handler->woodSpawnPoints.push_back(&spawn->transform());
  }
  return handler;
}

// Gives a part one collider of the authored kind. Each case has to set `collider`, because the
// offset and material are applied once after the switch, without a check.
void AddPartCollider(GameObject* object, const PartCollider& values,
                     const PhysicsMaterialValues& material) {
  engine::Collider2D* collider = nullptr;
  switch (values.kind) {
    case ColliderKind::Circle: {
      auto* c = object->AddComponent<engine::CircleCollider2D>();
      c->SetRadius(values.radius);
      collider = c;
      break;
    }
    case ColliderKind::Box: {
      auto* c = object->AddComponent<engine::BoxCollider2D>();
      c->SetSize(values.size);
      collider = c;
      break;
    }
    case ColliderKind::Capsule: {
      auto* c = object->AddComponent<engine::CapsuleCollider2D>();
      c->SetSize(values.size);
      c->SetDirection(values.vertical ? engine::CapsuleDirection2D::Vertical
                                      : engine::CapsuleDirection2D::Horizontal);
      collider = c;
      break;
    }
    case ColliderKind::Polygon: {
      auto* c = object->AddComponent<engine::PolygonCollider2D>();
      c->SetPath(0, values.points);
      collider = c;
      break;
    }
  }
  collider->SetOffset(values.offset);
  collider->SetSharedMaterial(Material(material));
}

// Shared builder of the objects carried inside a piece: small shapes, eggs and candies.
// `localScale` sits on the root and so resizes collider and picture together, while `spriteSize`
// affects just the sprite child.
template <class Handler>
Handler* MakeInside(GameObject* holder, const PartTemplate& values,
                    std::shared_ptr<engine::Sprite> sprite, std::shared_ptr<engine::Sprite> shadow,
                    const PhysicsMaterialValues& material, EditorSpriteContainer* sprites) {
  GameObject* object = GameObject::Create(values.name, holder);
  object->SetTag(kRingTag);
  object->transform().SetLocalPosition({values.localPosition.x, values.localPosition.y, 0});
  object->transform().SetLocalScale({values.localScale, values.localScale, values.localScale});
  AddStaticBody(object);
  AddPartCollider(object, values.collider, material);
  AddPartSprite(object, "Sprite", std::move(sprite), values.spriteSize, std::move(shadow));
  auto* handler = object->AddComponent<Handler>();
  // Decided at compile time: for other handler types the assignment is discarded, so they need no
  // `_spriteContainer` of that type. The cast to void keeps the parameter from being reported as
  // unused.
  if constexpr (std::is_same_v<Handler, InsideDefaultObjectHandler>) {
    handler->_spriteContainer = sprites;
  } else {
    (void)sprites;
  }
  return handler;
}

// Makes one half of a plate, with the renderer on the half itself and not on a child, so the scale
// below applies to the half's own transform. `size` is that of the whole plate, and both halves
// receive the same value.
WoodPartObjectHandler* MakeHalf(GameObject* plate, const char* name,
                                const PlateHalfTemplate& values, float breakForce,
                                std::shared_ptr<engine::Sprite> sprite, Vector2 size) {
  GameObject* half = GameObject::Create(name, plate);
  half->transform().SetLocalPosition({values.localPosition.x, values.localPosition.y, 0});
  auto* renderer = half->AddComponent<engine::SpriteRenderer>(sprite);
  // Hidden at first, so that the template shows its complete picture and not the halves on top of
  // it.
  renderer->SetEnabled(false);
  if (sprite) {
    // Scale is wanted size over the sprite's own size: a 4 by 4 sprite shown at 2 by 1 gets 0.5 by
    // 0.25.
    const Vector2 unit = sprite->size();
    half->transform().SetLocalScale({size.x / unit.x, size.y / unit.y, 1});
  }
  auto* handler = half->AddComponent<WoodPartObjectHandler>();
  handler->_positionToAddForce = values.positionToAddForce;
  handler->breakForceMultiplier = breakForce;
  return handler;
}

// Wires one plate template: a complete picture plus two hidden halves, right as `woodPart1` and
// left as `woodPart2`. It adds no body or collider of its own, unlike the layer and inside
// builders.
WoodObjectHandler* MakePlate(GameObject* holder, const PlateTemplate& values, WoodType woodType) {
  GameObject* object = GameObject::Create(values.name, holder);
  // The three table lookups share this key, so the complete picture and both halves come from the
  // same colour and wood type.
  const ColorWoodTypeData key(ColorType::Red, woodType);
  auto* handler = object->AddComponent<WoodObjectHandler>();
  handler->SetWoodType(woodType);
  handler->_completeSpriteRenderer = AddPartSprite(
      object, "Complete", PlateSpriteTables::WoodPartCompleteSprites(key), values.spriteSize);
  handler->woodPart1 = MakeHalf(object, "Right", values.woodPart1, values.breakForceMultiplier,
                                PlateSpriteTables::WoodPartRightSprites(key), values.spriteSize);
  handler->woodPart2 = MakeHalf(object, "Left", values.woodPart2, values.breakForceMultiplier,
                                PlateSpriteTables::WoodPartLeftSprites(key), values.spriteSize);
  return handler;
}

// Both the side of the square egg and candy pictures and their pixels per unit, so each is 128 /
// 128 = 1 world unit wide before the part is scaled.
constexpr int kPickupPixels = 128;

}  // namespace

void ObjectPrefabContainer::BuildTemplates(const PieceTemplates& pieces,
                                           EditorSpriteContainer* sprites,
                                           EditorSpriteContainer* coreSprites) {
  GameObject* holder = GameObject::Create("PartTemplates", gameObject());
  // Switched off before the first template goes under it, so the templates are not active in the
  // scene while they are being built. Copies get another parent and so do not inherit this state.
  holder->SetActive(false);
  circlePrefabs.clear();
  squarePrefabs.clear();
  trianglePrefabs.clear();
  // Authored order matters in these three loops: a layer's position in its list is its size order
  // less one, which is how LayerPrefab finds it.
  for (const LayerTemplate& t : pieces.circlePrefabs) {
    circlePrefabs.push_back(MakeLayer<CircleObjectHandler>(holder, t, ObjectShape::Circle, sprites,
                                                           pieces.layerMaterial));
  }
  for (const LayerTemplate& t : pieces.squarePrefabs) {
    squarePrefabs.push_back(MakeLayer<SquareObjectHandler>(holder, t, ObjectShape::Square, sprites,
                                                           pieces.layerMaterial));
  }
  for (const LayerTemplate& t : pieces.trianglePrefabs) {
    trianglePrefabs.push_back(MakeLayer<TriangleObjectHandler>(holder, t, ObjectShape::Triangle,
                                                               sprites, pieces.layerMaterial));
  }
  // Captures by reference and is used just within this call. A missing `coreSprites` gives a small
  // shape without a picture, but still with collider and handler.
  auto inside = [&](const PartTemplate& t, ObjectShape shape) {
    return MakeInside<InsideDefaultObjectHandler>(
        holder, t, coreSprites ? coreSprites->GetDefaultSprite(ColorType::None, shape) : nullptr,
        coreSprites ? coreSprites->GetShadowSprite(shape) : nullptr, pieces.insideMaterial,
        coreSprites);
  };
  insideCirclePrefab = inside(pieces.insideCirclePrefab, ObjectShape::Circle);
  insideSquarePrefab = inside(pieces.insideSquarePrefab, ObjectShape::Square);
  insideTrianglePrefab = inside(pieces.insideTrianglePrefab, ObjectShape::Triangle);
  // Each look is made once and shared by the three templates below, which differ in their authored
  // position, scale, collider and sprite size.
  const PartLook egg = BakedPartLook("piece/egg", &art::Egg, kPickupPixels);
  const PartLook candy = BakedPartLook("piece/candy", &art::Candy, kPickupPixels);
  const auto& material = pieces.insideMaterial;
  circleEggPrefab = MakeInside<EggObjectHandler>(holder, pieces.circleEggPrefab, egg.look,
                                                 egg.shadow, material, sprites);
  squareEggPrefab = MakeInside<EggObjectHandler>(holder, pieces.squareEggPrefab, egg.look,
                                                 egg.shadow, material, sprites);
  triangleEggPrefab = MakeInside<EggObjectHandler>(holder, pieces.triangleEggPrefab, egg.look,
                                                   egg.shadow, material, sprites);
  circleCandyPrefab = MakeInside<CandyObjectHandler>(holder, pieces.circleCandyPrefab, candy.look,
                                                     candy.shadow, material, sprites);
  squareCandyPrefab = MakeInside<CandyObjectHandler>(holder, pieces.squareCandyPrefab, candy.look,
                                                     candy.shadow, material, sprites);
  triangleCandyPrefab = MakeInside<CandyObjectHandler>(holder, pieces.triangleCandyPrefab,
                                                       candy.look, candy.shadow, material, sprites);
  circleWoodPrefab = MakePlate(holder, pieces.circleWoodPrefab, WoodType::CircleWood);
  squareWoodPrefab = MakePlate(holder, pieces.squareWoodPrefab, WoodType::SquareWood);
  triangleWoodPrefab[0] =
      MakePlate(holder, pieces.triangleWoodPrefab[0], WoodType::TriangleSmallWood);
  triangleWoodPrefab[1] =
      MakePlate(holder, pieces.triangleWoodPrefab[1], WoodType::TriangleBigWood);
}

// Orders count from 1: order 3 reads index 2. An order past the end of the list gives null, which
// GenerateOutsideObjects treats as a layer to skip.
DefaultObjectHandler* ObjectPrefabContainer::LayerPrefab(ObjectShape shape, int order) const {
  // For order 0 the cast wraps to a huge index, but the next line returns before it is used.
  const size_t index = static_cast<size_t>(order - 1);
  if (order < 1) return nullptr;
  switch (shape) {
    case ObjectShape::Circle:
      return index < circlePrefabs.size() ? circlePrefabs[index] : nullptr;
    case ObjectShape::Square:
      return index < squarePrefabs.size() ? squarePrefabs[index] : nullptr;
    case ObjectShape::Triangle:
      return index < trianglePrefabs.size() ? trianglePrefabs[index] : nullptr;
    default:
      return nullptr;
  }
}

DefaultObjectHandler* ObjectPrefabContainer::CopyLayer(ObjectShape shape, int order,
                                                       GameObject* parent) const {
  const DefaultObjectHandler* layerTemplate = LayerPrefab(shape, order);
  if (!layerTemplate) return nullptr;
  // The lookup by base type finds the circle, square or triangle handler alike, so callers need
  // not know the shape.
  return GameObject::Instantiate(*layerTemplate->gameObject(), parent)
      ->GetComponent<DefaultObjectHandler>();
}

ObjectHandler* ObjectPrefabContainer::CopyInside(const PrefabsData& prefabsData,
                                                 GameObject* parent) const {
  // The innermost layer has order gap + 1. With outermost order 4 and 3 layers the orders are 4,
  // 3, 2 and gap is 1; with 4 layers they reach order 1 and gap is 0, which leaves the smallest
  // hole.
  const int gap = prefabsData.OuterMostLayerOrder - prefabsData.LayerCount;
  const ObjectShape shape = prefabsData.ObjectShape;
  const ObjectHandler* insideTemplate = nullptr;
  // Zero in `scale` or `down` means that the template's own value is kept.
  float scale = 0;
  float down = 0;
  switch (prefabsData.InsideObjectType) {
    // A small shape is chosen by `InsideObjectShape`, apart from the shape of the piece around it,
    // and keeps its template's scale and position. Candy and egg are chosen by the piece's own
    // shape.
    case ObjectType::Default:
      insideTemplate =
          prefabsData.InsideObjectShape == ObjectShape::Circle   ? insideCirclePrefab.get()
          : prefabsData.InsideObjectShape == ObjectShape::Square ? insideSquarePrefab.get()
          : prefabsData.InsideObjectShape == ObjectShape::Triangle
              ? static_cast<ObjectHandler*>(insideTrianglePrefab.get())
              : nullptr;
      break;
    case ObjectType::Candy:
      insideTemplate = shape == ObjectShape::Circle   ? circleCandyPrefab.get()
                       : shape == ObjectShape::Square ? squareCandyPrefab.get()
                       : shape == ObjectShape::Triangle
                           ? static_cast<ObjectHandler*>(triangleCandyPrefab.get())
                           : nullptr;
      // A circle of orders 3 and 2 has gap 1 and gets 0.1; orders 3, 2 and 1 have gap 0 and get
      // 0.075. A gap of 2 or more gives 0, so the template's scale stands.
      if (shape == ObjectShape::Circle) scale = gap == 1 ? 0.1f : gap == 0 ? 0.075f : 0;
      if (shape == ObjectShape::Square) scale = gap == 1 ? 0.1f : gap == 0 ? 0.065f : 0;
      if (shape == ObjectShape::Triangle) {
        scale = gap == 1 ? 0.072f : gap == 0 ? 0.02f : 0;
        down = gap == 1 ? 0.246f : gap == 0 ? 0.25f : 0;
      }
      break;
    case ObjectType::Egg:
      insideTemplate = shape == ObjectShape::Circle   ? circleEggPrefab.get()
                       : shape == ObjectShape::Square ? squareEggPrefab.get()
                       : shape == ObjectShape::Triangle
                           ? static_cast<ObjectHandler*>(triangleEggPrefab.get())
                           : nullptr;
      if (shape == ObjectShape::Circle) scale = gap == 1 ? 0.5f : gap == 0 ? 0.33f : 0;
      if (shape == ObjectShape::Square) scale = gap == 1 ? 0.45f : gap == 0 ? 0.27f : 0;
      // In triangles the object is also lowered, as for candy: gap 1 gives scale 0.38 and a drop
      // of 0.23, gap 0 gives 0.12 and 0.25.
      if (shape == ObjectShape::Triangle) {
        scale = gap == 1 ? 0.38f : gap == 0 ? 0.12f : 0;
        down = gap == 1 ? 0.23f : gap == 0 ? 0.25f : 0;
      }
      break;
    default:
      break;
  }
  if (!insideTemplate) return nullptr;
  GameObject* copy = GameObject::Instantiate(*insideTemplate->gameObject(), parent);
  engine::Transform& t = copy->transform();
  // The drop is relative to the template's position, while the scale replaces the template's: a y
  // of 0.1 lowered by 0.25 becomes -0.15, but a scale of 0.8 with an override of 0.5 becomes 0.5,
  // not 0.4.
  if (down != 0) t.SetLocalPosition(t.localPosition() - Vector3{0, down, 0});
  if (scale != 0) t.SetLocalScale({scale, scale, scale});
  return copy->GetComponent<ObjectHandler>();
}

// Triangles have a separate template for each index and reject others. Squares and circles have a
// single plate and ignore `index`, so index 0 and 1 yield equal copies.
WoodObjectHandler* ObjectPrefabContainer::CopyPlate(ObjectShape shape, int index,
                                                    GameObject* parent) const {
  const WoodObjectHandler* plateTemplate = nullptr;
  WoodType woodType = WoodType::CircleWood;
  switch (shape) {
    case ObjectShape::Triangle:
      if (index < 0 || index > 1) return nullptr;
      plateTemplate = triangleWoodPrefab[static_cast<size_t>(index)].get();
      woodType = index == 0 ? WoodType::TriangleSmallWood : WoodType::TriangleBigWood;
      break;
    case ObjectShape::Square:
      plateTemplate = squareWoodPrefab.get();
      woodType = WoodType::SquareWood;
      break;
    case ObjectShape::Circle:
      plateTemplate = circleWoodPrefab.get();
      woodType = WoodType::CircleWood;
      break;
    default:
      break;
  }
  if (!plateTemplate) return nullptr;
  auto* plate = GameObject::Instantiate(*plateTemplate->gameObject(), parent)
                    ->GetComponent<WoodObjectHandler>();
  // Set before the plate is handed out, so the type is in place when GenerateObstacleObjects calls
  // Init.
  plate->SetWoodType(woodType);
  return plate;
}

void ObjectPrefabContainer::GenerateBase(const PrefabsData& prefabsData,
                                         ExplodableMultiObjectHandler* multiObjectHandler) {
  _multiObjectHandler = multiObjectHandler;
  // Without this the previous piece's layers would stay at the front of the list, and the new
  // plates would be attached to that piece. It also runs for a null piece, leaving no stale layers
  // behind.
  _defaultObjectHandlerList.clear();
  if (!_multiObjectHandler) return;
  GenerateOutsideObjects(prefabsData);
  GenerateInsideObject(prefabsData);
  GenerateObstacleObjects(prefabsData);
  // Written last, so the registrations and Init calls above run before the piece has its new
  // order.
  _multiObjectHandler->OuterMostLayerOrder = prefabsData.OuterMostLayerOrder;
}

void ObjectPrefabContainer::GenerateOutsideObjects(const PrefabsData& prefabsData) {
  const int outer = prefabsData.OuterMostLayerOrder;
  // Outermost order 4 with 3 layers visits 4, 3 and 2. The second condition ends the loop when
  // more layers are asked for than there are orders: order 2 with 5 layers visits 2 and 1.
  for (int k = outer; k > outer - prefabsData.LayerCount && k >= 1; --k) {
    _defaultObjectHandler =
        CopyLayer(prefabsData.ObjectShape, k, _multiObjectHandler->gameObject());
    // A missing template skips that order and goes on inwards, so the list can be shorter than
    // `LayerCount`, and its front need not have the outermost order.
    if (!_defaultObjectHandler) continue;
    _defaultObjectHandlerList.push_back(_defaultObjectHandler);
    _multiObjectHandler->AddObjectHandler(_defaultObjectHandler);
    _multiObjectHandler->AddObjectHandlerWithoutInside(_defaultObjectHandler);
    _defaultObjectHandler->Init();
  }
}

void ObjectPrefabContainer::GenerateInsideObject(const PrefabsData& prefabsData) {
  _insideObjectHandler = CopyInside(prefabsData, _multiObjectHandler->gameObject());
  if (!_insideObjectHandler) return;
  _insideObjectHandler->Init();
  // The back of the list is the innermost layer, the one around the carried object, so the two are
  // tied together there. Without layers the object is still initialised and stays a child of the
  // piece.
  if (!_defaultObjectHandlerList.empty()) {
    _defaultObjectHandlerList.back()->AddExplodeTogetherElement(_insideObjectHandler);
  }
}

void ObjectPrefabContainer::GenerateObstacleObjects(const PrefabsData& prefabsData) {
  // The enum's numeric value serves as the plate count, so renumbering its entries changes what is
  // built. Zero or less builds none, and the loop stops at two plates even for a larger value.
  const int count = static_cast<int>(prefabsData.ObstacleType);
  if (count <= 0 || _defaultObjectHandlerList.empty()) return;
  DefaultObjectHandler* outer = _defaultObjectHandlerList.front();
  for (int i = 0; i < count && i < 2; ++i) {
    // The parent is the outermost layer and not the piece root, so the plate moves and goes with
    // that layer.
    _woodObjectHandler = CopyPlate(prefabsData.ObjectShape, i, outer->gameObject());
    if (!_woodObjectHandler) continue;
    outer->AddObstacle(_woodObjectHandler);
    _woodObjectHandler->Init();
    // Sized from the layer it covers, after Init, so one plate template serves layers of different
    // sizes.
    _woodObjectHandler->SetScale(outer->SizeX());
  }
}

}  // namespace game
