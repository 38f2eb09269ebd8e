#include "game/scenes/chain_templates_builder.h"

#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/game_object.h"
#include "game/art/chain_art.h"
#include "game/art/piece_art.h"
#include "game/art/shape_art.h"
#include "game/art/ui_art.h"
#include "game/layouts/chain_layout.h"
#include "game/pieces/part_looks.h"
#include "game/play/goal_image_handler.h"
#include "game/scenes/scene_look.h"

#include <memory>
#include <string>

namespace game::scene {

namespace {

using engine::GameObject;
using engine::Vector2;

// Drawing order: the chain behind the pieces that rest on it, the lock and its goal in front
// of them so that the goal stays readable (the lock has no collider: pieces pass it).
constexpr int kChainOrder = -2;
constexpr int kLockOrder = 2;
constexpr int kGoalOrder = 3;

// World units. A link is a little longer than the spacing of its neighbours, so the links
// overlap as a chain's do.
constexpr Vector2 kLinkFaceSize{0.36f, 0.17f};
constexpr Vector2 kLinkSideSize{0.34f, 0.075f};
constexpr Vector2 kLinkCollider{0.3f, 0.1f};
constexpr float kAnchorSize = 0.26f;
// The padlock's body is centred on the lock; its shackle reaches up to the link it hangs from.
constexpr float kPadlockWidth = 0.8f;
constexpr float kPadlockBodyHeight = 2 * kLockHalfHeight;
constexpr float kPictureSide = 0.32f;
// The goal pictures are baked 128 pixels across at 100 a unit, for the goal bar and the chains.
constexpr float kGoalPictureSide = 1.28f;
constexpr Vector2 kPictureAt{0, 0.09f};
constexpr Vector2 kCountAt{0, -0.16f};
constexpr float kCheckSide = 0.3f;
constexpr int kCheckPixels = 200;
// The chained picture rests at 1.8 times its frame's scale (and pulses to 2.5).
constexpr float kPictureRestScale = 1.8f;

// Light links and lock, so that they hang the chain in a gentle curve; its springs are rigid
// (frequency 0), since soft ones in a row of twenty let the chain stretch under its lock.
constexpr float kLinkMass = 0.2f;
constexpr float kLockMass = 0.4f;
constexpr float kSpringFrequency = 0;
constexpr float kLinkDrag = 0.6f;
constexpr float kLinkAngularDrag = 3;

std::string Key(const std::string& name, int pixels) {
  return "chain." + name + "." + std::to_string(pixels);
}

std::shared_ptr<engine::Sprite> Baked(const std::string& name, int pixels, engine::PixelSize size,
                                      std::function<engine::Bitmap()> bake) {
  return engine::SpriteLibrary::Get(Key(name, pixels), size, std::move(bake),
                                    static_cast<float>(pixels));
}

int Pixels(float units, int pixels) { return std::max(2, static_cast<int>(units * pixels + 0.5f)); }

// A piece of the chain: a body, `springs` spring joints, its capsule collider as the first
// child and its look as the second.
GameObject* ChainPiece(GameObject* holder, const std::string& name, int springs,
                       engine::RigidbodyType2D type, Vector2 collider, const PartLook& look,
                       Vector2 size) {
  GameObject* piece = GameObject::Create(name, holder);
  auto* body = piece->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(type);
  body->SetMass(kLinkMass);
  body->SetDrag(kLinkDrag);
  body->SetAngularDrag(kLinkAngularDrag);
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
  for (int i = 0; i < springs; ++i) {
    auto* spring = piece->AddComponent<engine::SpringJoint2D>();
    spring->SetFrequency(kSpringFrequency);
  }
  GameObject* shape = GameObject::Create("Collider", piece);
  shape->SetLayer(kChainLayer);
  auto* capsule = shape->AddComponent<engine::CapsuleCollider2D>();
  capsule->SetDirection(engine::CapsuleDirection2D::Horizontal);
  capsule->SetSize(collider);
  AddPartSprite(piece, "Look", look.look, size, look.shadow)->sortingOrder = kChainOrder;
  return piece;
}

GameObject* Link(GameObject* holder, const std::string& name, int pixels, Vector2 size,
                 engine::Bitmap (*draw)(int, int)) {
  const int w = Pixels(size.x, pixels), h = Pixels(size.y, pixels);
  return ChainPiece(holder, name, 2, engine::RigidbodyType2D::Dynamic, kLinkCollider,
                    PartLookOf(
                        Key(name, pixels), {w, h}, [draw, w, h] { return draw(w, h); }, pixels),
                    size);
}

GameObject* End(GameObject* holder, const std::string& name, int pixels) {
  const int side = Pixels(kAnchorSize, pixels);
  return ChainPiece(
      holder, name, 1, engine::RigidbodyType2D::Static, {kAnchorSize * 0.8f, kAnchorSize * 0.8f},
      PartLookOf(
          Key("end", pixels), {side, side}, [side] { return art::ChainAnchor(side); }, pixels),
      {kAnchorSize, kAnchorSize});
}

// The chained goal's icon on the padlock's badge: its picture and its count in the world.
void AddGoalIcon(GameObject* lock) {
  GameObject* icon = GameObject::Create("Goal Icon", lock);
  auto* handler = icon->AddComponent<GoalImageHandler>();
  // The frame brings the goal pictures to the badge's size.
  GameObject* frame = GameObject::Create("Picture Frame", icon);
  frame->transform().SetLocalPosition(kPictureAt);
  frame->transform().SetLocalScale(engine::Vector3::One() *
                                   (kPictureSide / (kGoalPictureSide * kPictureRestScale)));
  GameObject* picture = GameObject::Create("Picture", frame);
  picture->transform().SetLocalScale(engine::Vector3::One() * kPictureRestScale);
  auto* image = picture->AddComponent<engine::SpriteRenderer>();
  image->sortingOrder = kGoalOrder;
  handler->_chainGoalImage = image;

  GameObject* count = GameObject::Create("Count", icon);
  count->transform().SetLocalPosition(kCountAt);
  auto* text = count->AddComponent<engine::WorldText>("0");
  text->fontSize = 40;
  text->characterSize = 0.0055f;
  text->bold = true;
  text->color = palette::kInk;
  text->sortingOrder = kGoalOrder;
  handler->_chainGoalText = text;

  // The check shown over the picture once the goal is collected, as the chain breaks.
  GameObject* check = GameObject::Create("Check", icon);
  check->transform().SetLocalPosition(kPictureAt);
  const int side = Pixels(kCheckSide, kCheckPixels);
  auto* disc =
      GameObject::Create("Disc", check)
          ->AddComponent<engine::SpriteRenderer>(
              Baked("check.disc", kCheckPixels, {side, side}, [side] { return art::Disc(side); }));
  disc->color = palette::kGreen;
  disc->sortingOrder = kGoalOrder + 1;
  auto* tick = GameObject::Create("Tick", check)
                   ->AddComponent<engine::SpriteRenderer>(
                       Baked("check.tick", kCheckPixels, {side, side},
                             [side] { return art::Icon(art::IconKind::Check, side); }));
  tick->transform().SetLocalScale(engine::Vector3::One() * 0.65f);
  tick->sortingOrder = kGoalOrder + 2;
  check->SetActive(false);
  handler->checkIcon = check;
}

GameObject* Lock(GameObject* holder, int pixels) {
  GameObject* lock = GameObject::Create("Lock", holder);
  auto* body = lock->AddComponent<engine::Rigidbody2D>();
  body->SetMass(kLockMass);
  body->SetAngularDrag(kLinkAngularDrag);
  auto* hinge = lock->AddComponent<engine::HingeJoint2D>();
  hinge->SetAnchor({0, kLockDrop});

  const float bodyBottom = -kPadlockBodyHeight / 2;
  const float height = kLockDrop - bodyBottom;
  const int w = Pixels(kPadlockWidth, pixels), h = Pixels(height, pixels);
  const float share = kPadlockBodyHeight / height;
  const PartLook padlock = PartLookOf(
      Key("padlock", pixels), {w, h}, [w, h, share] { return art::Padlock(w, h, share); }, pixels);
  engine::SpriteRenderer* look =
      AddPartSprite(lock, "Look", padlock.look, {kPadlockWidth, height}, padlock.shadow);
  look->transform().SetLocalPosition({0, bodyBottom + height / 2, 0});
  look->sortingOrder = kLockOrder;
  AddGoalIcon(lock);
  return lock;
}

}  // namespace

ChainTemplates* BuildChainTemplates(GameObject* parent, int pixels) {
  engine::Physics2D::IgnoreLayerCollision(kChainLayer, kChainLayer);
  GameObject* holder = GameObject::Create("Chain Templates", parent);
  holder->SetActive(false);
  auto* templates = holder->AddComponent<ChainTemplates>();
  templates->_firstChainPrefab = End(holder, "First Chain", pixels);
  templates->_lastChainPrefab = End(holder, "Last Chain", pixels);
  templates->_chainPrefabs = {Link(holder, "Link Side", pixels, kLinkSideSize, art::ChainLinkSide),
                              Link(holder, "Link Face", pixels, kLinkFaceSize, art::ChainLinkFace)};
  templates->_goalLockPrefab = Lock(holder, pixels);
  return templates;
}

}  // namespace game::scene
