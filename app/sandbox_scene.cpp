/*
 * Builds a small physics playground: a camera, two static walls with a floor, and a component that
 * drops pieces of nested rings between them. Registration only stores a builder; the objects come
 * into being when that builder runs. From then on the dropper's per-frame update turns finished
 * touches and a countdown into drops, and both routes end in the same clamped spawn. One seeded
 * generator supplies the timed positions and the ring colours, so every drop, tapped ones
 * included, shifts what later drops get.
 */
#include "app/sandbox_scene.h"

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_maker.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

#include <array>
#include <memory>

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The container, in metres: inner width and height, wall thickness.
constexpr float kInnerHalfWidth = 2.7f;
// The height of the floor's upper face, not its centre. Walls rise from here to -4.6 + 8.2 = 3.6,
// so a piece spawned at 4.2 with radius 0.45 starts just clear above them.
constexpr float kFloorY = -4.6f;
constexpr float kWallHeight = 8.2f;
constexpr float kWallThickness = 0.3f;
constexpr float kSpawnY = 4.2f;

// Three rings, outermost first: outer radius and band, with clearance between nested rings.
struct RingSize {
  float outer;
  float inner;
};
// Index 0 must stay the largest ring: its radius sets how near a wall a piece may spawn, and it
// gets the heavy mass.
constexpr std::array<RingSize, 3> kRings = {{{0.45f, 0.35f}, {0.33f, 0.23f}, {0.21f, 0.11f}}};
constexpr int kOutlinePoints = 16;
constexpr int kRingPixels = 128;

const std::array<Color, 6> kPalette = {Color::Rgba8(240, 70, 80),  Color::Rgba8(60, 150, 240),
                                       Color::Rgba8(90, 200, 90),  Color::Rgba8(250, 200, 50),
                                       Color::Rgba8(170, 90, 220), Color::Rgba8(250, 140, 50)};

// Each ring is drawn at the same bitmap size, so the pixels per unit differ by ring, chosen so
// that the drawn radius equals the collider's outer radius.
std::shared_ptr<engine::Sprite> RingSprite(const RingSize& ring) {
  auto bitmap = std::make_shared<engine::Bitmap>(
      engine::SpriteMaker::Ring(kRingPixels, ring.inner / ring.outer, engine::SpriteShape::Circle));
  // The drawn outline stops one margin pixel short of the bitmap's edge.
  const float drawnRadiusPixels = kRingPixels / 2.0f - engine::SpriteMaker::kMarginPixels;
  return engine::Sprite::Create(bitmap, drawnRadiusPixels / ring.outer);
}

// Walls are baked at the size they are seen (a stretched small bitmap would look soft).
constexpr float kWallPixelsPerUnit = 96;

GameObject* MakeWall(const char* name, const char* tag, Vector2 center, Vector2 size) {
  GameObject* wall = GameObject::Create(name);
  wall->SetTag(tag);
  wall->transform().SetPosition(center);
  wall->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  auto* body = wall->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Static);
  // The cast drops the fraction: a 0.3 m wall gives 28.8, so 28 pixels, slightly narrower than its
  // collider.
  const int width = static_cast<int>(size.x * kWallPixelsPerUnit);
  const int height = static_cast<int>(size.y * kWallPixelsPerUnit);
  auto look = engine::Sprite::Create(
      std::make_shared<engine::Bitmap>(engine::SpriteMaker::Button(width, height, width / 2.5f)),
      kWallPixelsPerUnit);
  wall->AddComponent<engine::SpriteRenderer>(look)->color = Color::Rgba8(86, 104, 146);
  return wall;
}

/// Drops pieces where the player taps, and on a timer when asked.
class PieceDropper final : public engine::Component {
 public:
  explicit PieceDropper(const SandboxSettings& settings)
      : _settings(settings), _random(settings.seed) {
    // Baked once here and shared by all pieces dropped later.
    for (std::size_t i = 0; i < kRings.size(); ++i) _sprites[i] = RingSprite(kRings[i]);
  }

  void Update() override {
    if (engine::Input::touchCount() > 0) {
      const engine::Touch touch = engine::Input::GetTouch(0);
      // Acting on the end of the touch gives one drop per tap, however long it is held.
      if (touch.phase == engine::TouchPhase::Ended) DropAtScreen(touch.position);
    }
    if (_settings.autoDropSeconds > 0) {
      _untilAutoDrop -= engine::Time::DeltaTime();
      if (_untilAutoDrop <= 0) {
        // Adding the interval, rather than resetting to it, carries the overshoot over: with 0.5
        // s, a countdown at -0.02 restarts at 0.48. At most one timed piece drops per update.
        _untilAutoDrop += _settings.autoDropSeconds;
        const float limit = kInnerHalfWidth - kRings[0].outer;
        Drop(_random.Range(-limit, limit));
      }
    }
  }

 private:
  void DropAtScreen(Vector2 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // The camera stands at z = -10, so a depth of 10 reaches the z = 0 plane where pieces live.
    Drop(camera->ScreenToWorldPoint({screen.x, screen.y, 10}).x);
  }

  void Drop(float x) {
    const float limit = kInnerHalfWidth - kRings[0].outer;
    // Keeps the outer ring between the walls: the limit is 2.7 - 0.45 = 2.25, so a tap at x = 3
    // drops at 2.25.
    x = std::clamp(x, -limit, limit);
    GameObject* piece = GameObject::Create("piece");
    piece->transform().SetPosition({x, kSpawnY, 0});
    for (std::size_t i = 0; i < kRings.size(); ++i) {
      // The parent has no body and only sets the starting place; each ring moves on its own body,
      // and contact alone keeps them nested.
      GameObject* ring = GameObject::Create("ring", piece);
      auto* collider = ring->AddComponent<engine::PolygonCollider2D>();
      collider->SetPathCount(2);
      collider->SetPath(0, engine::RegularOutline(kOutlinePoints, kRings[i].outer));
      // The second, smaller path cuts the hole in which the next ring sits.
      collider->SetPath(1, engine::RegularOutline(kOutlinePoints, kRings[i].inner));
      auto* body = ring->AddComponent<engine::Rigidbody2D>();
      // The outer ring carries the piece's weight; the inner ones ride in its hole.
      body->SetMass(i == 0 ? 1.0f : 1.0f / 15.0f);
      body->SetDrag(0.1f);
      // The bands are only 0.1 m wide, so a fast ring could otherwise pass through another between
      // steps.
      body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
      auto* renderer = ring->AddComponent<engine::SpriteRenderer>(_sprites[i]);
      renderer->color = kPalette[_random.Range(0, static_cast<int>(kPalette.size()))];
      renderer->sortingOrder = static_cast<int>(i);
    }
  }

  SandboxSettings _settings;
  engine::Random _random;
  std::array<std::shared_ptr<engine::Sprite>, 3> _sprites;
  // Starting at zero makes the first timed drop happen on the first update.
  float _untilAutoDrop = 0;
};

void BuildSandbox(const SandboxSettings& settings) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5.6f;
  camera->backgroundColor = Color::Rgba8(34, 40, 58);

  const float wallCenterY = kFloorY + kWallHeight / 2;
  // Offset by half the thickness so that the inner faces lie exactly at the inner half width.
  const float wallX = kInnerHalfWidth + kWallThickness / 2;
  MakeWall("Left Wall", "BG", {-wallX, wallCenterY}, {kWallThickness, kWallHeight});
  MakeWall("Right Wall", "BG", {wallX, wallCenterY}, {kWallThickness, kWallHeight});
  // Spans the outer edges of both walls, leaving no gap at the corners.
  MakeWall("Floor", "Floor", {0, kFloorY - kWallThickness / 2},
           {2 * (kInnerHalfWidth + kWallThickness), kWallThickness});

  GameObject::Create("Dropper")->AddComponent<PieceDropper>(settings);
}

}  // namespace

void RegisterSandboxScene(int buildIndex, const SandboxSettings& settings) {
  // The settings are captured by value because the builder runs after this call has returned.
  engine::SceneManager::RegisterScene(buildIndex, "Sandbox",
                                      [settings](engine::Scene&) { BuildSandbox(settings); });
}

}  // namespace app
