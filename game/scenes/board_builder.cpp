/*
 * Builds the play field in code: camera and sky, the walled container, the red line with its
 * countdown, the spawn and parking points and the aim line. BuildBoard runs the steps and gathers
 * in BoardParts the pointers that other code needs. The container is built before the red line,
 * the explosion marker and the light, which become its children. Colliders and pictures take their
 * sizes from the same measures, through MakeSolid for the physics and BarSprite with AddLook for
 * the pictures, so a changed measure moves both.
 */
#include "game/scenes/board_builder.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/game_object.h"
#include "game/art/board_art.h"
#include "game/art/shape_art.h"
#include "game/effects/effect_templates.h"
#include "game/play/limit_line.h"
#include "game/play/line_renderer_handler.h"
#include "game/scenes/scene_look.h"

#include <cmath>
#include <memory>
#include <string>

namespace game::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace board;

// Drawing order of the board, pieces drawing at 0. The walls and the floor stand in front of the
// pieces and the bursts; the stars flying to the goals pass in front of them.
constexpr int kSkyOrder = -100;
// The glass lies behind the aim line, and the landing outline one step above that line; all three
// stay behind the pieces at 0.
constexpr int kGlassOrder = -60;
constexpr int kAimLineOrder = -20;
constexpr int kLandingOutlineOrder = -19;
// Above 0, so a pile that reaches the line does not hide it.
constexpr int kRedLineOrder = 5;
// The countdown's bar and seconds take the next two orders, 41 and 42.
constexpr int kCountdownOrder = 40;
constexpr int kWallOrder = kBurstOrder + 1;

// Walls and bars are baked at the size they are seen (a stretched small bitmap looks soft), to
// the nearest pixel: their looks sit on their colliders, whose shapes would follow a stretch.
constexpr float kBoardPixelsPerUnit = 100;
// Serves as both the bitmap's side and its pixels per unit, which makes a mask sprite one unit
// wide; its object's scale is then its size in world units.
constexpr int kMaskPixels = 128;
constexpr float kLandingOutlineWidth = 0.05f;

// Rounds instead of truncating, since a float product just under a whole number would otherwise
// lose a pixel.
int BoardPixels(float units) { return static_cast<int>(std::lround(units * kBoardPixelsPerUnit)); }

std::shared_ptr<engine::Sprite> BarSprite(const std::string& key, Vector2 size, float radiusRatio,
                                          Vector2 pivot = {0.5f, 0.5f}) {
  const int width = BoardPixels(size.x);
  const int height = BoardPixels(size.y);
  const float radius = std::min(width, height) * radiusRatio;
  return Cached(
      key, kBoardPixelsPerUnit, {width, height}, [=] { return RoundedBar(width, height, radius); },
      pivot);
}

engine::SpriteRenderer* AddLook(GameObject* object, std::shared_ptr<engine::Sprite> sprite,
                                Color color, int order) {
  auto* look = object->AddComponent<engine::SpriteRenderer>(std::move(sprite));
  look->color = color;
  look->sortingOrder = order;
  // The board stands still: drawn once into the still picture under the settled pieces.
  look->still = true;
  return look;
}

// The size goes to the collider and the object keeps its scale, so a picture added to the same
// object is drawn at its baked size. The static body holds the solid in place when pieces push on
// it.
GameObject* MakeSolid(const char* name, const char* tag, GameObject* parent, Vector2 center,
                      Vector2 size) {
  GameObject* solid = GameObject::Create(name, parent);
  solid->SetTag(tag);
  solid->transform().SetLocalPosition({center.x, center.y, 0});
  solid->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  solid->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  return solid;
}

engine::Camera* BuildCamera() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->transform().SetPosition({0, kCameraY, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = kCameraSize;
  camera->backgroundColor = palette::kSkyBottom;

  // The sky fills the view whatever its aspect: 2 * size high, generously wide.
  GameObject* sky = GameObject::Create("Sky", cameraObject);
  // The camera is at z -10, so 20 ahead of it is z 10, behind the board's plane at 0. As the
  // camera's child the sky moves with it.
  sky->transform().SetLocalPosition({0, 0, 20});
  const Vector2 skySprite = SkySprite()->size();
  // Wanted size divided by the sprite's own size. The view is 2 x kCameraSize high, so 2.02 leaves
  // a 1% margin, and a width of 2.5 covers views up to 1.25 times as wide as they are high.
  sky->transform().SetLocalScale(
      {kCameraSize * 2.5f / skySprite.x, kCameraSize * 2.02f / skySprite.y, 1});
  AddLook(sky, SkySprite(), Color::White(), kSkyOrder);
  return camera;
}

GameObject* BuildContainer(std::vector<engine::Collider2D*>& walls) {
  GameObject* container = GameObject::Create("Container");
  const float wallTop = kCeilingY;
  // The walls run from the ceiling down to the underside of the floor. With a ceiling at 4, a
  // floor at -4 and a thickness of 0.5, the height is 8.5 and the centre -0.25, which spans 4 down
  // to -4.5.
  const float wallHeight = wallTop - kFloorY + kWallThickness;
  const float wallCenterY = (wallTop + kFloorY - kWallThickness) / 2;
  // Half a thickness further out, so that the wall's inner face, not its middle, lies at
  // kInnerHalfWidth.
  const float wallX = kInnerHalfWidth + kWallThickness / 2;
  // Reaches the outer faces of both walls, so the floor and the top boundary leave no gap in the
  // corners.
  const float outerWidth = 2 * (kInnerHalfWidth + kWallThickness);

  // The glass behind the pieces fills the inside, from wall to wall and down to the floor.
  GameObject* glass = GameObject::Create("Glass", container);
  glass->transform().SetLocalPosition({0, (wallTop + kFloorY) / 2, 0});
  const Vector2 glassSize{2 * kInnerHalfWidth, wallTop - kFloorY};
  AddLook(
      glass,
      Cached("scene.board.glass", kBoardPixelsPerUnit,
             {BoardPixels(glassSize.x), BoardPixels(glassSize.y)},
             [=] { return art::GlassPane(BoardPixels(glassSize.x), BoardPixels(glassSize.y)); }),
      palette::kGlass, kGlassOrder);

  const Vector2 wallSize{kWallThickness, wallHeight};
  // Both walls have the same size and look, so they share one sprite key; only the side of the
  // position changes.
  for (float side : {-1.0f, 1.0f}) {
    GameObject* wall = MakeSolid(side < 0 ? "Left Wall" : "Right Wall", "BG", container,
                                 {side * wallX, wallCenterY}, wallSize);
    AddLook(wall, BarSprite("scene.board.wall", wallSize, 0.5f), palette::kWall, kWallOrder);
    // The list ends up as left wall, right wall, floor. The top boundary is not added to it.
    walls.push_back(wall->GetComponent<engine::BoxCollider2D>());
  }
  const Vector2 floorSize{outerWidth, kWallThickness};
  GameObject* floor =
      MakeSolid("Floor", "Floor", container, {0, kFloorY - kWallThickness / 2}, floorSize);
  AddLook(floor, BarSprite("scene.board.floor", floorSize, 0.5f), palette::kWall, kWallOrder);
  walls.push_back(floor->GetComponent<engine::BoxCollider2D>());

  // The bursts show inside the container only.
  GameObject* inside = GameObject::Create("Container Mask", container);
  inside->transform().SetLocalPosition(glass->transform().localPosition());
  // The mask sprite is one pixel at one pixel per unit, so the scale is directly the glass's size
  // in units.
  inside->transform().SetLocalScale({glassSize.x, glassSize.y, 1});
  auto* mask = inside->AddComponent<engine::SpriteMask>(Cached("scene.board.inside", 1, {1, 1}, [] {
    return engine::Bitmap::Create(1, 1, {255, 255, 255, 255});
  }));
  // Limits the mask to the bursts' drawing order. The aim line shows only outside masks, so a mask
  // over the whole inside without this range would blank it out.
  mask->isCustomRangeActive = true;
  mask->backSortingOrder = kBurstOrder - 1;
  mask->frontSortingOrder = kBurstOrder;

  // The top boundary keeps pushed-up pieces in the play field; it is not drawn.
  MakeSolid("Top", "BG_Top", container, {0, kCeilingY + kWallThickness / 2},
            {outerWidth, kWallThickness});
  return container;
}

LimitLine* BuildRedLine(GameObject* container) {
  GameObject* line = GameObject::Create("Red Line", container);
  line->transform().SetLocalPosition({0, kRedLineY, 0});
  AddLook(line, BarSprite("scene.board.redline", {2 * kInnerHalfWidth, 0.08f}, 0.5f),
          palette::kRedLine, kRedLineOrder);

  // The area reaches from the line up to the top boundary: anything resting above it counts.
  GameObject* area = GameObject::Create("Red Line Area", container);
  // Centred halfway between line and ceiling, the area's lower edge falls exactly on kRedLineY.
  const float areaHeight = kCeilingY - kRedLineY;
  area->transform().SetLocalPosition({0, kRedLineY + areaHeight / 2, 0});
  auto* trigger = area->AddComponent<engine::BoxCollider2D>();
  trigger->SetSize({2 * kInnerHalfWidth, areaHeight});
  // A trigger reports overlaps without blocking, so pieces fall through the area instead of
  // landing on it.
  trigger->SetIsTrigger(true);
  auto* limit = area->AddComponent<LimitLine>();

  // The countdown: a dark pill with a shrinking red bar and the seconds, just above the line.
  GameObject* countdown = GameObject::Create("Countdown", container);
  // The pill is 0.5 high, so its lower edge is 0.17 above the middle of the line and does not
  // cover it.
  countdown->transform().SetLocalPosition({0, kRedLineY + 0.42f, 0});
  const Vector2 pillSize{1.9f, 0.5f};
  AddLook(countdown, BarSprite("scene.board.countdown", pillSize, 0.5f), palette::kShade,
          kCountdownOrder);
  const float barWidth = 1.0f;
  GameObject* slider = GameObject::Create("Slider", countdown);
  // The bar's pivot is its left end, so scaling it in x shrinks it towards that end. At full width
  // it spans -0.8 to 0.2 inside a pill from -0.95 to 0.95, which leaves the right side for the
  // seconds.
  slider->transform().SetLocalPosition({-0.8f, 0, 0});
  AddLook(slider, BarSprite("scene.board.countdown.bar", {barWidth, 0.22f}, 0.5f, {0, 0.5f}),
          palette::kRed, kCountdownOrder + 1);
  GameObject* seconds = GameObject::Create("Seconds", countdown);
  seconds->transform().SetLocalPosition({0.5f, 0, 0});
  auto* text = seconds->AddComponent<engine::WorldText>("00:03");
  text->fontSize = 40;
  text->characterSize = 0.0075f;
  text->bold = true;
  text->sortingOrder = kCountdownOrder + 2;
  countdown->SetActive(false);

  // Filled in after the component was added, so nothing LimitLine does at that moment can rely on
  // these fields.
  limit->_countdownObject = &countdown->transform();
  limit->_slider = &slider->transform();
  limit->_secondText = text;
  return limit;
}

/// A mask's shape, kMaskPixels square.
std::shared_ptr<engine::Sprite> MaskSprite(const char* key, std::function<engine::Bitmap()> bake) {
  return Cached(key, static_cast<float>(kMaskPixels), {kMaskPixels, kMaskPixels}, std::move(bake));
}

LineRendererHandler* BuildAimLine() {
  GameObject* aim = GameObject::Create("Aim Line");
  auto* line = aim->AddComponent<engine::LineRenderer>();
  // The points are relative to the aim object, so moving that object sideways carries the whole
  // line along. It runs from the spawn height to the floor.
  line->useWorldSpace = false;
  line->SetPositions({{0, kSpawnY, 2}, {0, kFloorY, 2}});
  line->sortingOrder = kAimLineOrder;
  // The line is hidden wherever the mask covers it, which keeps it from showing through the shape
  // at the spawn height.
  line->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
  line->SetEnabled(false);

  GameObject* maskObject = GameObject::Create("Aim Mask", aim);
  maskObject->transform().SetLocalPosition({0, kSpawnY, 0});
  auto* mask = maskObject->AddComponent<engine::SpriteMask>();
  maskObject->SetActive(false);

  // Under the aim line's object, so a win takes it away with the line.
  GameObject* landing = GameObject::Create("Aim Landing", aim);
  auto* outline = landing->AddComponent<engine::LineRenderer>();
  // Equal start and end widths keep the outline even all the way round.
  outline->startWidth = kLandingOutlineWidth;
  outline->endWidth = kLandingOutlineWidth;
  outline->sortingOrder = kLandingOutlineOrder;
  outline->SetEnabled(false);

  // Added last, once the line, mask and outline it points at exist. The line and outline start
  // disabled and the mask object inactive, so nothing of the aim shows at first.
  auto* handler = aim->AddComponent<LineRendererHandler>();
  handler->_lineRenderer = line;
  handler->_mask = mask;
  handler->_landingOutline = outline;
  handler->_circleMaskSprite =
      MaskSprite("scene.mask.circle", [] { return art::Disc(kMaskPixels); });
  // Both circle fields share one sprite, as the two triangle fields do below.
  handler->_circleMaskNewSprite = handler->_circleMaskSprite;
  handler->_squareMaskSprite =
      MaskSprite("scene.mask.square", [] { return art::Square(kMaskPixels); });
  handler->_triangleMaskNewSprite =
      MaskSprite("scene.mask.triangle", [] { return art::Triangle(kMaskPixels); });
  // Drawn upright; the mask turns it for a piece pointing down.
  handler->_triangleReverseMaskNewSprite = handler->_triangleMaskNewSprite;
  // Gives the mask a shape from the start; the circle is the default.
  mask->sprite = handler->_circleMaskSprite;
  return handler;
}

}  // namespace

// The pointers in the result do not own anything: the objects belong to the scene, and the
// pointers are good only as long as those objects live.
BoardParts BuildBoard() {
  BoardParts parts;
  parts.camera = BuildCamera();
  // Also fills parts.walls, which is passed by reference.
  GameObject* container = BuildContainer(parts.walls);
  parts.limitLine = BuildRedLine(container);

  GameObject* marker = GameObject::Create("Explosion Marker", container);
  marker->transform().SetLocalPosition({0, kExplosionLineY, 0});
  parts.explosionMarker = &marker->transform();

  GameObject* spawnPoint = GameObject::Create("Spawn Point");
  // The spawn point has no parent and shares kSpawnY with the top of the aim line and its mask, so
  // the three stay level.
  spawnPoint->transform().SetPosition({0, kSpawnY, 0});
  parts.spawnPoint = &spawnPoint->transform();
  parts.spawnContainer = &GameObject::Create("Spawn Container")->transform();
  GameObject* parking = GameObject::Create("Plane Spawn Point");
  parking->transform().SetPosition({0, kPlaneParkingY, 0});
  parts.planeSpawnPoint = &parking->transform();

  GameObject* light = GameObject::Create("Light", container);
  light->SetActive(false);
  parts.light = &light->transform();

  parts.aimLine = BuildAimLine();
  return parts;
}

}  // namespace game::scene
