/*
 * Builds the daily spin screen and turns the wheel descriptions into the reward lists it plays
 * from. `BuildDailySpin` makes the page and its controller, and the helpers above it add the
 * wheel, buttons, booster stock and reward panel, storing each part in the controller's fields.
 * Slices and day markers are built once as inactive templates. Button clicks go through the
 * controller's live instance, not a stored pointer. `WireDailySpin` then ties in the menu button
 * and the coin counter, which are made elsewhere.
 */
#include "game/scenes/spin_builder.h"

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/tween/animation_curve.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/art/prop_art.h"
#include "game/art/spin_art.h"
#include "game/boosters/base_power_up_controller.h"
#include "game/dailyspin/booster_stock_handler.h"
#include "game/dailyspin/daily_luck.h"
#include "game/dailyspin/daily_object_handler.h"
#include "game/dailyspin/spin_controller.h"
#include "game/dailyspin/spin_handler.h"
#include "game/dailyspin/spin_slice_handler.h"
#include "game/economy/reward_base.h"
#include "game/scenes/booster_bar_builder.h"
#include "game/scenes/reward_builder.h"
#include "game/scenes/scene_look.h"
#include "game/scenes/ui_widgets.h"
#include "game/ui/nav_bar_button.h"
#include "game/ui/placeholder_nav_bar_screen.h"

#include <string>

namespace game::scene {

namespace {

using art::IconKind;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

constexpr Vector2 kCenter = kAnchorCenter;

// The screen, canvas units from its centre.
constexpr Vector2 kTitleAt{0, 720};
// The reward popups' parent and the booster flight use this position too, so moving the wheel
// moves them with it.
constexpr Vector2 kWheelAt{0, 150};
constexpr float kWheelSide = 860;
/// The turning face's radius: the rim's inner edge (art::WheelRim).
constexpr float kFaceRadius = kWheelSide * 0.425f;
constexpr float kHubSide = 150;
constexpr Vector2 kPointerSize{96, 136};
// The rows below the wheel are packed closely. The wheel ends at 150 - 430 = -280 and the markers
// start at -284; they end at -376 and the buttons start at -405; those end at -555 and the stock
// pills start at -590. A change to one size or position can make neighbours overlap.
constexpr Vector2 kMarkersAt{0, -330};
constexpr float kMarkerSide = 92;
constexpr Vector2 kButtonsAt{0, -480};
constexpr Vector2 kButtonSize{540, 150};
constexpr float kStockY = -645;
constexpr float kStockSpacing = 200;
/// Slice pictures are drawn at their native size: this many canvas units on a side.
constexpr int kSlicePicturePixels = 120;
constexpr int kWheelPixels = 640;

constexpr Color kPink = Color::Rgba8(255, 92, 150);
constexpr Color kSky = Color::Rgba8(56, 160, 255);
constexpr Color kTeal = Color::Rgba8(40, 190, 170);
/// Darker than a popup's backdrop: the level path under the wheel would crowd it.
constexpr Color kBackdrop = Color::Rgba8(16, 12, 40, 228);
/// The won reward's picture in the reward panel, against the slice's.
constexpr float kWonPictureScale = 1.7f;

// Looks the controller up at the moment of the click, so the button lambdas capture nothing and
// cannot hold a pointer to a controller from an earlier scene. Without an instance the click does
// nothing.
void CallSpin(void (SpinController::*action)()) {
  if (SpinController* spin = SpinController::Instance) (spin->*action)();
}

// The same lookup and null rule, for methods declared in the controller's base class. If such a
// method is virtual, the call through the base pointer still reaches the override.
void CallDaily(void (DailyBaseController::*action)()) {
  if (SpinController* spin = SpinController::Instance) (spin->*action)();
}

std::shared_ptr<engine::Sprite> WheelSprite(const char* name,
                                            const std::function<engine::Bitmap()>& bake) {
  // The picture is baked at 640 pixels but shown 860 canvas units wide. 640 / 860 * 100 is about
  // 74.4 pixels a unit, which makes the sprite's native size match the wheel.
  return Cached(std::string("scene.spin.") + name, kWheelPixels / kWheelSide * 100,
                {kWheelPixels, kWheelPixels}, bake);
}

std::shared_ptr<engine::Sprite> SlicePicture(RewardPicture picture) {
  const std::string key = "scene.spin.picture." + std::string(ToString(picture));
  constexpr int px = kSlicePicturePixels;
  switch (picture) {
    case RewardPicture::Coin:
      return Cached(key, 100, {px, px}, [] { return art::CoinPile(px, 1); });
    case RewardPicture::Coins:
      return Cached(key, 100, {px, px}, [] { return art::CoinPile(px, 3); });
    case RewardPicture::CoinPile:
      return Cached(key, 100, {px, px}, [] { return art::CoinPile(px, 6); });
    case RewardPicture::Hammer:
    case RewardPicture::ColorfulBall:
    case RewardPicture::BombBall:
    case RewardPicture::Plane:
      // The result of `BoosterOf` is used without a test, so `PictureKind` must give a booster
      // kind for each of the four cases above. The sprite comes from `BoosterPicture`, and `key`
      // is not used here.
      return BoosterPicture(*BoosterOf(PictureKind(picture)), px);
  }
  // The switch has no default, so a picture it does not list ends up here and its reward gets no
  // sprite.
  return nullptr;
}

/// The spin's ease: most of the way in the first half, then a long, slow run to the slice.
engine::AnimationCurve SpinCurve() {
  // Each key is time, value, slope in and slope out. After 55% of the time 90% of the turn is
  // done, which leaves the last 10% for the remaining 45%. The curve ends at exactly 1 with slope
  // 0, so the wheel comes to rest on its target without a jolt.
  return engine::AnimationCurve{{0, 0, 0, 3.4f}, {0.55f, 0.9f, 0.55f, 0.55f}, {1, 1, 0, 0}};
}

/// One slice, filling the wheel: its face (a disc filled clockwise from the top over its
/// share), its edge, and its picture and amount near the rim.
GameObject* BuildSliceTemplate(GameObject* templates) {
  RectTransform* slice =
      Element(templates, "Spin Slice", kCenter, {0, 0}, {kFaceRadius * 2, kFaceRadius * 2});
  auto* handler = slice->gameObject()->AddComponent<SpinSliceHandler>();
  // The disc is white so that a slice colour can tint it. With the radial fill set below, a fill
  // amount of 1/8 would show the first 45 degrees clockwise from the top.
  Image* face = AddImage(Stretch(slice->gameObject(), "Face"), DiscSprite(), Color::White(), false);
  face->type = Image::Type::Filled;
  face->fillMethod = Image::FillMethod::Radial360;
  face->fillOrigin = Image::Origin360::Top;
  face->fillClockwise = true;
  handler->wedge = face;
  RectTransform* edge = Element(slice->gameObject(), "Edge", kCenter, {0, 0}, {6, kFaceRadius});
  // The pivot at the bottom centre puts the foot of the bar on the wheel's centre. It then runs
  // straight up for the face radius of 365.5, along the side where the wedge begins.
  edge->pivot = {0.5f, 0};
  AddImage(edge, nullptr, Color::White().WithAlpha(0.55f), false);

  // The picture and amount share a parent that fills the slice, so turning that parent alone
  // carries both round the wheel's centre and leaves the wedge and edge where they are.
  GameObject* content = Stretch(slice->gameObject(), "Content")->gameObject();
  handler->content = &content->transform();
  // The picture's centre is about 205 units out and it ends near 265. The amount, centred near
  // 303, starts near 268, so the two just clear each other, and it ends near 338, inside the face
  // radius of 365.5.
  handler->image = AddIcon(content, "Picture", nullptr, {0, kFaceRadius * 0.56f},
                           {kSlicePicturePixels, kSlicePicturePixels});
  Text* amount =
      AddText(content, "Amount", "0", {0, kFaceRadius * 0.83f}, {200, 70}, 46, Color::White());
  Outline(amount, 3);
  handler->AmountDescription = amount;
  slice->gameObject()->SetActive(false);
  return slice->gameObject();
}

/// One spin of the day: a gold star until used, then a green tick.
GameObject* BuildMarkerTemplate(GameObject* templates) {
  RectTransform* marker =
      Element(templates, "Spin Marker", kCenter, {0, 0}, {kMarkerSide, kMarkerSide});
  auto* layout = marker->gameObject()->AddComponent<engine::LayoutElement>();
  layout->preferredWidth = kMarkerSide;
  layout->preferredHeight = kMarkerSide;
  auto* handler = marker->gameObject()->AddComponent<DailyObjectHandler>();
  // Both states fill the same rectangle and are built in advance, so the handler only has to
  // switch between two objects. The used state is hidden below, so a new marker starts out with
  // its star.
  RectTransform* active = Stretch(marker->gameObject(), "Active");
  AddImage(active, DiscSprite(), palette::kShade, false);
  AddIcon(active->gameObject(), "Star",
          Cached("scene.spin.star", 100, {96, 96}, [] { return art::Star(96); }), {0, 2},
          {kMarkerSide * 0.72f, kMarkerSide * 0.72f});
  RectTransform* done = Stretch(marker->gameObject(), "Completed");
  AddImage(done, DiscSprite(), palette::kGreen, false);
  AddIcon(done->gameObject(), "Check", IconSprite(IconKind::Check), {0, 0},
          {kMarkerSide * 0.6f, kMarkerSide * 0.6f});
  done->gameObject()->SetActive(false);
  handler->ActiveImage = active->gameObject();
  handler->CompletedImage = done->gameObject();
  marker->gameObject()->SetActive(false);
  return marker->gameObject();
}

/// The wheel on `page`: the still rim, the turning face and studs, the hub and the pointer.
void BuildWheel(GameObject* page, SpinHandler*& handler) {
  // Siblings draw in the order they are added: glow, rim, face, studs, hub, pointer. Keep that
  // order, or the face would cover the parts meant to lie on it.
  RectTransform* group = Element(page, "Wheel", kCenter, kWheelAt, {kWheelSide, kWheelSide});
  GameObject* root = group->gameObject();
  AddImage(Element(root, "Glow", kCenter, {0, 0}, {kWheelSide * 1.3f, kWheelSide * 1.3f}),
           GlowSprite(), palette::kGold.WithAlpha(0.45f), false);
  AddImage(Stretch(root, "Rim"), WheelSprite("rim", [] { return art::WheelRim(kWheelPixels); }),
           Color::White(), false);
  RectTransform* face = Element(root, "Face", kCenter, {0, 0}, {kFaceRadius * 2, kFaceRadius * 2});
  handler = face->gameObject()->AddComponent<SpinHandler>();
  // The handler sits on the face and names its own transform as the slices' parent, so turning the
  // face turns the slices, while the rim, hub and pointer stay still.
  handler->spinSliceParent = &face->transform();
  handler->spinCurve = SpinCurve();
  handler->sliceColors = {palette::kViolet, palette::kOrange, kSky, kPink, kTeal};
  RectTransform* studs = Stretch(root, "Studs");
  AddImage(studs, WheelSprite("studs", [] { return art::WheelStuds(kWheelPixels); }),
           Color::White(), false);
  // The studs are a sibling of the face, not a child. Slices added under the face later would be
  // drawn over a child, so the handler gets the studs' transform separately.
  handler->wheelMid = &studs->transform();
  AddImage(Element(root, "Hub", kCenter, {0, 0}, {kHubSide, kHubSide}),
           Cached("scene.spin.hub", 100, {static_cast<int>(kHubSide), static_cast<int>(kHubSide)},
                  [] { return art::WheelHub(static_cast<int>(kHubSide)); }),
           Color::White(), false);
  // The pointer turns about its head's middle.
  RectTransform* pin = Element(root, "Pointer", kCenter, {0, kFaceRadius + 40}, kPointerSize);
  // The pivot is 1 - 48 / 136, about 0.65 of the way up, which is 48 units below the top. The
  // position above places this point at 405.5, and the tip hangs 88 units below it, at 317.5, so
  // it reaches 48 units into the face.
  pin->pivot = {0.5f, 1 - kPointerSize.x / 2 / kPointerSize.y};
  AddImage(pin,
           Cached("scene.spin.pointer", 100,
                  {static_cast<int>(kPointerSize.x), static_cast<int>(kPointerSize.y)},
                  [] {
                    return art::WheelPointer(static_cast<int>(kPointerSize.x),
                                             static_cast<int>(kPointerSize.y));
                  }),
           Color::White(), false);
  handler->wheelPin = &pin->transform();
}

/// The spin, spin-again and skip buttons and the time to the next day, in one place.
void BuildButtons(GameObject* page, SpinController& spin) {
  // This button, the two after it and the time display share one position, so only one of them
  // should be active at a time. This one starts active and the loop at the end hides the others.
  spin.dailySpinButton =
      AddButton(page, "Spin Button", kButtonsAt, kButtonSize, palette::kGreen, "Spin", [] {
        CallSpin(&SpinController::OnClickSpin);
      })->gameObject();
  spin.dailySpinAgainButton =
      AddVideoButton(page, "Spin Again Button", kButtonsAt, kButtonSize, palette::kOrange,
                     "Spin again", [] { CallSpin(&SpinController::OnClickSpinAgain); })
          ->gameObject();
  spin.dailySpinSkipButton =
      AddButton(page, "Skip Button", kButtonsAt, kButtonSize, palette::kViolet, "Skip", [] {
        CallSpin(&SpinController::OnClickSkip);
      })->gameObject();
  RectTransform* time = Element(page, "Remaining Time", kCenter, kButtonsAt, {640, 130});
  AddImage(time, ButtonSprite(65), palette::kShade, false)->type = Image::Type::Sliced;
  Outline(AddText(time->gameObject(), "Label", "Next spins in", {-95, 4}, {380, 100}, 44,
                  Color::White()),
          2);
  // Left empty because the controller writes the time. The label beside it is fixed text and needs
  // no field.
  spin.remainingTimeText =
      AddText(time->gameObject(), "Time", "", {175, 4}, {220, 100}, 48, palette::kGold);
  Outline(spin.remainingTimeText.get(), 2);
  spin.remainingTimeObject = time->gameObject();
  for (engine::GameObject* shown :
       {spin.dailySpinAgainButton.get(), spin.dailySpinSkipButton.get(), time->gameObject()}) {
    shown->SetActive(false);
  }
}

/// The player's boosters in a row: each one's picture with its count, where a won one flies.
void BuildBoosterStock(GameObject* page, SpinController& spin,
                       const std::vector<BasePowerUpController*>& boosters) {
  // Centres the row on the page: four boosters stand at -300, -100, 100 and 300, and the pills,
  // 180 wide, leave gaps of 20. For an empty list the subtraction wraps round, but the loop does
  // not run and `first` goes unused.
  const float first = -kStockSpacing * static_cast<float>(boosters.size() - 1) / 2;
  for (std::size_t i = 0; i < boosters.size(); ++i) {
    BasePowerUpController* booster = boosters[i];
    RectTransform* item =
        Element(page, std::string(ToString(booster->PowerUpType)) + " Stock", kCenter,
                {first + kStockSpacing * static_cast<float>(i), kStockY}, {180, 110});
    AddImage(item, ButtonSprite(55), palette::kShade, false)->type = Image::Type::Sliced;
    // The picture is read from the booster here, so its `UnlockedImage` must be set before the
    // screen is built.
    Image* picture =
        AddIcon(item->gameObject(), "Picture", booster->UnlockedImage, {-36, 2}, {92, 92});
    Text* count = AddText(item->gameObject(), "Count", "0", {48, 4}, {80, 80}, 50, Color::White());
    Outline(count, 2);
    // The handler goes on the picture and not on the pill, so its own transform marks the
    // picture's place.
    auto* stock = picture->gameObject()->AddComponent<BoosterStockHandler>();
    stock->booster = booster;
    stock->count = count;
    spin.boosterStock.push_back(stock);
  }
}

/// Over the screen: the won reward, collected once or twice over after a video.
void BuildRewardPanel(GameObject* page, SpinController& spin) {
  RectTransform* panel = Stretch(page, "Reward Panel");
  AddImage(panel, nullptr, palette::kDim, true);
  RectTransform* card = Element(panel->gameObject(), "Card", kCenter, {0, 60}, {780, 860});
  AddPanel(card, 56, palette::kCard);
  GameObject* body = card->gameObject();
  AddText(body, "Title", "You won!", {0, 330}, {700, 100}, 72, palette::kInk);
  RectTransform* shown = Element(body, "Reward", kCenter, {0, 110}, {400, 300});
  AddImage(Element(shown->gameObject(), "Glow", kCenter, {0, 30}, {360, 360}), GlowSprite(),
           palette::kGold.WithAlpha(0.6f), false);
  // The panel reuses the handler of a wheel slice but sets only its picture and amount. `wedge`
  // and `content` keep their defaults, so code that fills this handler must not count on them.
  auto* won = shown->gameObject()->AddComponent<SpinSliceHandler>();
  won->image = AddIcon(shown->gameObject(), "Picture", nullptr, {0, 40},
                       {kSlicePicturePixels, kSlicePicturePixels});
  // The enlargement is in the scale and not in the size, so it survives the picture being set back
  // to its native size: 120 * 1.7 = 204 units.
  won->image->transform().SetLocalScale({kWonPictureScale, kWonPictureScale, 1});
  won->AmountDescription =
      AddText(shown->gameObject(), "Amount", "0", {0, -100}, {400, 100}, 80, palette::kInk);
  spin.spinSliceHandler = won;
  AddButton(body, "Collect Button", {0, -130}, {560, 140}, palette::kGreen, "Collect",
            [] { CallDaily(&DailyBaseController::OnClickedCollectReward); });
  AddVideoButton(body, "Collect Twice Button", {0, -300}, {560, 140}, palette::kOrange,
                 "Collect x2",
                 [] { CallDaily(&DailyBaseController::OnClickedCollectDoubleReward); });
  panel->gameObject()->SetActive(false);
  spin.rewardPanel = panel->gameObject();
  // The card is handed over separately from the panel, so that scaling or moving it leaves the
  // dimmed backdrop in place.
  spin.rewardPanelBody = &card->transform();
}

}  // namespace

// Gives one entry per wheel in the given order, so a position in the result is the same position
// in `wheels`. No wheels give an empty cycle, and a wheel without rewards gives an entry with an
// empty list.
std::vector<std::shared_ptr<const SpinLuck>> DailyCycle(const std::vector<DailyWheel>& wheels) {
  std::vector<std::shared_ptr<const SpinLuck>> cycle;
  for (const DailyWheel& wheel : wheels) {
    auto luck = std::make_shared<SpinLuck>();
    luck->Name = wheel.Name;
    luck->Description = wheel.Description;
    luck->DailyCount = wheel.DailyCount;
    for (const WheelReward& slice : wheel.Rewards) {
      // The picture comes from its own field and not from the reward type, so nothing here stops a
      // slice from showing something other than what it pays.
      const std::shared_ptr<engine::Sprite> picture = SlicePicture(slice.Picture);
      // Each type other than gold becomes a booster reward. A new kind that is neither needs its
      // own branch.
      if (slice.RewardType == RewardType::GOLD) {
        luck->Rewards.push_back(std::make_shared<SpinGoldReward>(slice.Amount, picture));
      } else {
        luck->Rewards.push_back(
            std::make_shared<SpinPowerupReward>(slice.RewardType, slice.Amount, picture));
      }
    }
    cycle.push_back(std::move(luck));
  }
  return cycle;
}

SpinController* BuildDailySpin(GameObject* canvas, GameObject* pages, GameObject* templates,
                               const std::vector<BasePowerUpController*>& boosters) {
  GameObject* page = Stretch(pages, "Daily Spin Page")->gameObject();
  // Authored active, so that it wakes with the menu; it hides itself until its button opens it.
  page->AddComponent<PlaceholderNavBarScreen>()->ScrollMenuType = ScrollMenuType::DailySpin;
  AddImage(Stretch(page, "Backdrop"), nullptr, kBackdrop, true);

  // The controller lives under the canvas and not on the page, so it stays active while the page
  // is hidden.
  GameObject* object = GameObject::Create("Daily Spin", canvas);
  object->AddComponent<RectTransform>();
  // It is added before its fields are filled, so whatever it does while being added cannot rely on
  // them.
  auto* spin = object->AddComponent<SpinController>();

  Text* title = AddText(page, "Title", "Daily Spin", kTitleAt, {760, 110}, 84, Color::White());
  Outline(title, 5);
  spin->wheelName =
      AddText(page, "Wheel Name", "", kTitleAt - Vector2{0, 88}, {760, 70}, 46, palette::kGold);
  Outline(spin->wheelName.get(), 3);
  AddIconButton(page, "Exit Button", {440, kTitleAt.y}, 104, palette::kViolet, IconKind::Close,
                [] { CallSpin(&SpinController::OnClickExitButton); });

  // `BuildWheel` sets this pointer through its reference parameter, so the slice template can be
  // assigned only after that call.
  SpinHandler* wheel = nullptr;
  BuildWheel(page, wheel);
  wheel->spinSlicePrefab = BuildSliceTemplate(templates);
  spin->SpinHandler = wheel;

  RectTransform* markers = Element(page, "Spin Markers", kCenter, kMarkersAt, {600, kMarkerSide});
  auto* row = markers->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  // Five markers take 5 * 92 + 4 * 26 = 564 of the row's 600 units; a sixth would stick out.
  row->spacing = 26;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  // With control and expansion off, the row only places the markers and does not resize or spread
  // them.
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  spin->ParentPanel = &markers->transform();
  spin->DailyItem = BuildMarkerTemplate(templates);

  // The order from here on is also the drawing order. The reward panel comes after the buttons and
  // stock so that it covers them, and the booster flight comes last so that the panel does not
  // hide it.
  BuildButtons(page, *spin);
  BuildBoosterStock(page, *spin, boosters);
  // An element of zero size serves as a mere point: popups put under it are centred on the wheel.
  spin->rewardParent = &Element(page, "Reward Popups", kCenter, kWheelAt, {0, 0})->transform();
  BuildRewardPanel(page, *spin);
  // The same side as the picture in the reward popup, so a booster can take off at the size it was
  // shown there.
  RectTransform* flight =
      Element(page, "Booster Flight", kCenter, kWheelAt, {kRewardPictureSide, kRewardPictureSide});
  spin->boosterFlight = AddImage(flight, nullptr, Color::White(), false);
  spin->boosterFlight->preserveAspect = true;
  flight->gameObject()->SetActive(false);
  return spin;
}

// Call this once, after `BuildDailySpin`: each call adds another badge to the button. The button
// and the coin counter are kept by address, so they must live as long as the controller uses them.
void WireDailySpin(SpinController& spin, NavBarButton& button, engine::Transform& coinCounter) {
  spin.dailySpinFeatureButton = &button;
  RectTransform* badge = Element(button.gameObject(), "Spin Count", kCenter, {-44, 58}, {50, 50});
  AddImage(badge, DiscSprite(), palette::kGold, false);
  spin.spinCountBGText =
      AddText(badge->gameObject(), "Count", "0", {0, 2}, {50, 50}, 34, palette::kInk);
  // The badge starts hidden with a placeholder count of 0 and waits for the controller to show it.
  badge->gameObject()->SetActive(false);
  spin.spinCountBG = badge->gameObject();
  spin.coinTarget = &coinCounter;
}

}  // namespace game::scene
