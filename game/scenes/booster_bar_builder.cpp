#include "game/scenes/booster_bar_builder.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/art/booster_art.h"
#include "game/art/game_sounds.h"
#include "game/art/pointing_hand.h"
#include "game/art/ui_art.h"
#include "game/boosters/bomb_controller.h"
#include "game/boosters/booster_button_look.h"
#include "game/boosters/hammer_controller.h"
#include "game/boosters/plane_ui_controller.h"
#include "game/boosters/powerup_manager.h"
#include "game/boosters/rainbow_controller.h"
#include "game/boosters/tutorial_manager.h"
#include "game/core/booster_settings.h"
#include "game/scenes/plane_launch_builder.h"
#include "game/scenes/scene_look.h"
#include "game/scenes/ui_widgets.h"

#include <memory>
#include <string>

namespace game::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using engine::Vector3;

// The bar, canvas units from the bottom-right corner of the 1080 x 1920 screen: a column in the
// margin right of the container, its first button level with the middle of the pile.
constexpr Vector2 kAnchorBottomRight{1, 0};
constexpr float kBarX = -78;
constexpr float kFirstButtonY = 630;
constexpr float kButtonSpacing = 170;
constexpr float kButtonSide = 136;
constexpr Vector2 kCornerBadgeAt{46, 46};
constexpr float kCornerBadgeSide = 56;
/// A raised button draws over the dimmer, the hand over a raised button.
constexpr int kRaisedButtonOrder = kBoosterBarTopOrder - 1;
constexpr int kHandOrder = kBoosterBarTopOrder;

// The tutorial hand: its fingertip a little up and left of the point it is placed at, the hand
// leaning so that it reaches in from the board.
constexpr float kHandWidth = 150;
constexpr Vector2 kFingertipFromPlace{-70, 24};
constexpr float kHandLean = -28;

// The hammer's marker and swing, world units.
constexpr float kMarkerSide = 0.95f;
constexpr float kMarkerRadius = 0.32f;
constexpr float kSwingSide = 1.25f;
/// The swing's picture hangs from its grip, at the effect's origin, leaning back so that the
/// 30 degree swing brings its head down on the target at (-0.5, 0.5).
constexpr Vector3 kSwingPictureAt{-0.32f, 0.52f, 0};
constexpr float kSwingLean = -28;
constexpr Vector3 kChipsAt{-0.5f, 0.5f, 0};

constexpr int kArtPixels = 256;
constexpr engine::PixelSize kArtSize{kArtPixels, kArtPixels};
constexpr float kUiPixelsPerUnit = 100;

std::shared_ptr<engine::Sprite> FrameSprite(bool active) {
  return Cached(active ? "scene.booster.frame.active" : "scene.booster.frame.passive",
                kUiPixelsPerUnit, {160, 160}, [active] { return art::BoosterFrame(160, active); });
}

/// The hammer's marker, in the world over the interface; shown while the hammer is armed. Its
/// collider is a trigger, so it pushes nothing.
engine::CircleCollider2D* BuildHammerMarker() {
  GameObject* marker = GameObject::Create("Hammer Marker");
  const float pixelsPerUnit = kArtPixels / kMarkerSide;
  auto* look = marker->AddComponent<engine::SpriteRenderer>(
      Cached("scene.hammer.marker", pixelsPerUnit, kArtSize,
             [] { return art::HammerMarker(kArtPixels); }));
  look->overInterface = true;
  auto* collider = marker->AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(kMarkerRadius);
  collider->SetIsTrigger(true);
  marker->SetActive(false);
  return collider;
}

/// The swing's template: the hammer, the chips of the hit and its knock.
GameObject* BuildHammerSwing() {
  GameObject* swing = GameObject::Create("Hammer Swing");
  swing->SetActive(false);
  GameObject* hammer = GameObject::Create("Hammer", swing);
  hammer->transform().SetLocalPosition(kSwingPictureAt);
  hammer->transform().SetLocalEulerAngles({0, 0, kSwingLean});
  const float pixelsPerUnit = kArtPixels / kSwingSide;
  hammer
      ->AddComponent<engine::SpriteRenderer>(Cached("scene.hammer.swing", pixelsPerUnit, kArtSize,
                                                    [] { return art::HammerStrike(kArtPixels); }))
      ->overInterface = true;

  GameObject* chipsObject = GameObject::Create("Chips", swing);
  chipsObject->transform().SetLocalPosition(kChipsAt);
  auto* chips = chipsObject->AddComponent<engine::ParticleSystem>();
  chips->overInterface = true;
  chips->main.playOnAwake = false;
  chips->main.loop = false;
  chips->main.duration = 0.5f;
  chips->main.startLifetime = {0.35f, 0.6f};
  chips->main.startSpeed = {2.5f, 4.5f};
  chips->main.startSize = {0.08f, 0.16f};
  chips->main.startColor = palette::kGold;
  chips->main.gravityModifier = 0.6f;
  chips->emission.rateOverTime = 0;
  chips->emission.bursts = {{0, 14}};
  chips->shape.radius = 0.15f;
  chips->colorOverLifetime = {true, Color::White(), Color::White().WithAlpha(0)};
  chips->sizeOverLifetime = {true, 1, 0.3f};

  auto* knock = swing->AddComponent<engine::AudioSource>();
  knock->SetClip(&GameSounds::Hammer());
  return swing;
}

/// The controller of a booster of `type` on `holder`; the colour ball's and the bomb ball's
/// templates are the game scene's to wire.
BasePowerUpController* AddController(GameObject* holder, PowerUpType type) {
  switch (type) {
    case PowerUpType::Hammer: {
      auto* hammer = holder->AddComponent<HammerController>();
      hammer->_hammerCollider = BuildHammerMarker();
      hammer->_hammerAnimPrefab = BuildHammerSwing();
      return hammer;
    }
    case PowerUpType::ColorfulBall:
      return holder->AddComponent<RainbowController>();
    case PowerUpType::BombBall:
      return holder->AddComponent<BombController>();
    case PowerUpType::Plane: {
      auto* planes = holder->AddComponent<PlaneUIController>();
      BuildPlaneLaunch(*planes);
      return planes;
    }
  }
  return nullptr;
}

/// A badge in the frame's top-right corner.
Image* AddCornerBadge(GameObject* frame, const char* name, std::shared_ptr<engine::Sprite> sprite) {
  RectTransform* rect =
      Element(frame, name, kAnchorCenter, kCornerBadgeAt, {kCornerBadgeSide, kCornerBadgeSide});
  Image* badge = AddImage(rect, std::move(sprite), Color::White(), false);
  rect->gameObject()->SetActive(false);
  return badge;
}

/// One button of the bar under `bar`, locked, with its booster's controller when there is one
/// (returned), wired to its parts and to the shared `dimmer`.
BasePowerUpController* BuildButton(GameObject* bar, int index, const BoosterSettings& settings,
                                   GameObject* dimmer, BoosterBarParts& parts) {
  const float y = kFirstButtonY - kButtonSpacing * static_cast<float>(index);
  RectTransform* root = Element(bar, settings.UnlockedTitle + " Booster", kAnchorBottomRight,
                                {kBarX, y}, {kButtonSide, kButtonSide});
  parts.buttons.push_back(root);
  root->gameObject()->SetActive(false);  // the controller reads its settings when it wakes
  auto* canvas = root->gameObject()->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kRaisedButtonOrder;

  RectTransform* highlight = Element(root->gameObject(), "Highlight", kAnchorCenter, {0, 0},
                                     {kButtonSide * 1.7f, kButtonSide * 1.7f});
  AddImage(highlight, GlowSprite(), palette::kGold, false);
  highlight->gameObject()->SetActive(false);

  RectTransform* frameRect =
      Element(root->gameObject(), "Frame", kAnchorCenter, {0, 0}, {kButtonSide, kButtonSide});
  Image* frame = AddImage(frameRect, FrameSprite(false), Color::White(), true);
  GameObject* face = frameRect->gameObject();
  auto* button = face->AddComponent<engine::Button>();
  button->targetGraphic = frame;
  button->SetEnabled(false);

  const std::shared_ptr<engine::Sprite> picture = BoosterPicture(settings.PowerUpType);
  Image* item = AddIcon(face, "Icon", picture, {kItemXBesidePlus, 10}, {84, 84});
  item->gameObject()->SetActive(false);
  GameObject* padlock = AddIcon(face, "Padlock", IconSprite(art::IconKind::Lock), {0, 16}, {54, 54},
                                palette::kInkSoft)
                            ->gameObject();
  Text* lockText = AddText(face, "Lock Label", LockText(settings.Level), {0, -38},
                           {kButtonSide, 40}, 30, palette::kInk);
  Text* label = AddText(face, "Label", "Buy", {0, -46}, {kButtonSide, 36}, 28, palette::kGreen);
  label->gameObject()->SetActive(false);
  Image* plus = AddCornerBadge(
      face, "Plus",
      Cached("scene.booster.plus", kUiPixelsPerUnit, {96, 96}, [] { return art::PlusBadge(96); }));
  plus->raycastTarget = true;
  auto* plusButton = plus->gameObject()->AddComponent<engine::Button>();
  plusButton->targetGraphic = plus;
  Image* badge = AddCornerBadge(face, "Badge", nullptr);
  Text* count = AddText(badge->gameObject(), "Count", "0", {0, 2},
                        {kCornerBadgeSide, kCornerBadgeSide}, 32, Color::White());
  Outline(count, 2);

  BasePowerUpController* booster = AddController(root->gameObject(), settings.PowerUpType);
  if (booster) {
    booster->Configure(settings);
    booster->UnlockedImage = picture;
    booster->frame = frame;
    booster->button = button;
    booster->item = item;
    booster->lockedObject = padlock;
    booster->text = label;
    booster->lock_text = lockText;
    booster->plusButton = plusButton;
    booster->boosterCountText = count;
    booster->imageTextBG = badge;
    booster->imageTextBGSprite = Cached("scene.booster.badge", kUiPixelsPerUnit, {96, 96},
                                        [] { return art::CountBadge(96); });
    booster->passiveFrame = FrameSprite(false);
    booster->activeFrame = FrameSprite(true);
    booster->_canvas = canvas;
    booster->_focusButtonArea = highlight->gameObject();
    booster->_focusArea = dimmer;
    const engine::Ref<BasePowerUpController> pressed(booster);
    for (engine::Button* b : {button, plusButton}) {
      b->onClick.Add([pressed] {
        if (BasePowerUpController* target = pressed.get()) target->OnClick();
      });
    }
  }
  root->gameObject()->SetActive(true);
  return booster;
}

/// The introduction panel of a newly unlocked booster, closed.
void BuildIntroduction(GameObject* canvas, PowerupManager& manager) {
  RectTransform* panel = Stretch(canvas, "Booster Intro Panel");
  AddImage(panel, nullptr, palette::kDim, true);  // the board waits for the claim
  RectTransform* body =
      Element(panel->gameObject(), "Booster Intro Popup", kAnchorCenter, {0, 40}, {820, 960});
  AddPanel(body, 56, palette::kCard);
  body->transform().SetLocalScale({0, 0, 0});
  GameObject* card = body->gameObject();
  AddText(card, "Header", "New booster!", {0, 390}, {740, 70}, 46, palette::kViolet);
  manager.unlockedTitleText = AddText(card, "Title", "", {0, 305}, {740, 100}, 76, palette::kInk);
  RectTransform* halo = Element(card, "Halo", kAnchorCenter, {0, 60}, {380, 380});
  AddImage(halo, GlowSprite(), palette::kViolet.WithAlpha(0.45f), false);
  Image* picture = AddIcon(card, "Picture", nullptr, {0, 60}, {kArtPixels, kArtPixels});
  manager.unlockedImage = picture;
  manager.unlockedInfoText =
      AddParagraph(card, "Info", "", {0, -180}, {700, 150}, 44, palette::kInkSoft);
  engine::Button* claim =
      AddButton(card, "Claim Button", {0, -350}, {440, 130}, palette::kGreen, "Claim", [] {
        if (PowerupManager* boosters = PowerupManager::instance) {
          boosters->CloseTutorialPanel();
        }
      });
  claim->transform().SetLocalScale({0, 0, 0});
  manager.ClaimButton = claim;
  manager.Booster_BasePanel = panel->gameObject();
  manager.Booster_AnimationPanel = &body->transform();
  panel->gameObject()->SetActive(false);
}

/// The popup of a booster with stock and nothing to use it on, over the middle of the board.
void BuildNotEnough(GameObject* canvas, PowerupManager& manager) {
  RectTransform* popup = Element(canvas, "Not Enough Popup", kAnchorCenter, {0, -80}, {760, 130});
  AddPanel(popup, 50, palette::kCard, false);
  AddText(popup->gameObject(), "Text", "Nothing to use it on yet!", {0, 4}, {720, 110}, 48,
          palette::kInk);
  popup->transform().SetLocalScale({0, 0, 0});
  popup->gameObject()->SetActive(false);
  manager.notEnoughItemsText = &popup->transform();
}

/// The hand on a layer of its own over the bar's raised buttons; it is placed by its origin,
/// where the fingertip is not.
TutorialManager* BuildHand(GameObject* canvas, GameObject* managers) {
  RectTransform* layer = Stretch(canvas, "Booster Hand Layer");
  auto* layerCanvas = layer->gameObject()->AddComponent<engine::Canvas>();
  layerCanvas->overrideSorting = true;
  layerCanvas->sortingOrder = kHandOrder;
  RectTransform* hand = Element(layer->gameObject(), "Hand", kAnchorCenter, {0, 0}, {0, 0});
  const Vector2 size{kHandWidth, kHandWidth * art::kPointingHandAspect};
  const Vector2 fromFingertip{-art::kPointingHandFingertip.x * size.x,
                              -art::kPointingHandFingertip.y * size.y};
  RectTransform* lean =
      Element(hand->gameObject(), "Lean", kAnchorCenter, kFingertipFromPlace, {0, 0});
  lean->transform().SetLocalEulerAngles({0, 0, kHandLean});
  AddIcon(lean->gameObject(), "Picture", HandSprite(), fromFingertip, size);
  hand->gameObject()->SetActive(false);
  auto* tutorials = managers->AddComponent<TutorialManager>();
  tutorials->hand = &hand->transform();
  return tutorials;
}

}  // namespace

std::shared_ptr<engine::Sprite> BoosterPicture(PowerUpType type, int pixels) {
  std::string key = "scene.booster." + std::string(ToString(type));
  if (pixels != kArtPixels) key += "." + std::to_string(pixels);
  const engine::PixelSize size{pixels, pixels};
  switch (type) {
    case PowerUpType::Hammer:
      return Cached(key, kUiPixelsPerUnit, size, [pixels] { return art::HammerStrike(pixels); });
    case PowerUpType::ColorfulBall:
      return Cached(key, kUiPixelsPerUnit, size,
                    [pixels] { return art::Icon(art::IconKind::ColorBall, pixels); });
    case PowerUpType::BombBall:
      return Cached(key, kUiPixelsPerUnit, size, [pixels] { return art::BombBall(pixels); });
    case PowerUpType::Plane:
      return Cached(key, kUiPixelsPerUnit, size, [pixels] { return art::Plane(pixels); });
  }
  return nullptr;
}

BoosterBarParts BuildBoosterBar(GameObject* canvas, GameObject* hud,
                                const std::vector<BoosterSettings>& boosters) {
  BoosterBarParts parts;
  GameObject* managers = GameObject::Create("Boosters");
  PowerupManager* manager = managers->AddComponent<PowerupManager>();
  parts.manager = manager;

  // The buttons first, the dimmer over them: an armed booster's button draws over it on its own
  // canvas.
  parts.bar = Stretch(hud, "Booster Bar");
  GameObject* bar = parts.bar->gameObject();
  RectTransform* dimmer = Stretch(hud, "Booster Dimmer");
  AddImage(dimmer, nullptr, palette::kDim, false);  // a ball armed under it is still aimed
  dimmer->gameObject()->SetActive(false);
  for (std::size_t i = 0; i < boosters.size(); ++i) {
    BasePowerUpController* booster =
        BuildButton(bar, static_cast<int>(i), boosters[i], dimmer->gameObject(), parts);
    if (booster) manager->PowerUpsControllers.push_back(booster);
    if (auto* hammer = dynamic_cast<HammerController*>(booster)) parts.hammer = hammer;
    if (auto* rainbow = dynamic_cast<RainbowController*>(booster)) parts.rainbow = rainbow;
    if (auto* bomb = dynamic_cast<BombController*>(booster)) parts.bomb = bomb;
  }

  BuildIntroduction(canvas, *manager);
  BuildNotEnough(canvas, *manager);
  RectTransform* flight = Element(canvas, "Booster Flight", kAnchorCenter, {0, 0}, {200, 200});
  Image* icon = AddImage(flight, nullptr, Color::White(), false);
  icon->preserveAspect = true;
  flight->gameObject()->SetActive(false);
  manager->boosterAnimationIcon = icon;
  parts.tutorials = BuildHand(canvas, managers);
  return parts;
}

}  // namespace game::scene
