/*
 * Builds the gameplay canvas's popups: the three continue offers, settings, the two shops, the
 * connection notice and the level-failed card. AddPopup makes the shared shell for them except the
 * level-failed card, which builds its own under the finish panel. Each popup starts inactive with
 * its body scaled to zero, so whoever opens it must both activate the panel and scale the body up.
 * The builders return structs of pointers to the controls that change later, such as prices,
 * titles and switch knobs. Click handlers look up the manager singletons when tapped, so the
 * managers need not exist while the popups are built.
 */
#include "game/scenes/popup_builder.h"

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boosters/powerup_manager.h"
#include "game/core/event_manager.h"
#include "game/scenes/booster_bar_builder.h"
#include "game/scenes/scene_look.h"
#include "game/scenes/ui_widgets.h"
#include "game/ui/button_handler.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/goals_left_row.h"
#include "game/ui/settings_manager.h"

#include <array>
#include <functional>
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

constexpr int kBodyRadius = 56;
constexpr float kBodyWidth = 820;
constexpr float kWideBodyWidth = 880;
constexpr float kCloseSide = 104;
constexpr int kTitleSize = 64;
constexpr int kMessageSize = 40;
/// Goals the level-failed popup can show; no level has more.
constexpr int kGoalsLeftShown = 5;
/// The moves a moves continue adds (the coin manager's authored MovesToAdd).
constexpr int kMovesAdded = 5;
constexpr Color kTrackColor = Color::Rgba8(222, 224, 242);

/// The close button's place: on the body's top-right corner, a little inside.
Vector2 CornerOf(Vector2 bodySize) {
  // The offset is half the button plus a margin of 14 from each edge. For an 820 x 820 body that
  // is 410 - 52 - 14 = 344 on both axes. The size passed here must be the one the body was built
  // with, or the button drifts off the corner.
  return {bodySize.x / 2 - kCloseSide / 2 - 14, bodySize.y / 2 - kCloseSide / 2 - 14};
}

/// The popup's title, between the body's left edge and its corner button; a long title shrinks
/// to fit.
Text* AddTitle(const Popup& popup, const std::string& title, float y) {
  // The box is 820 - 260 = 560 wide and centred, so it ends at x = 280. On the 820 body the corner
  // button starts at 344 - 52 = 292, which leaves 12 units between them. The wider settings body
  // moves its button further out, so the same box fits there too.
  Text* text = AddText(popup.body->gameObject(), "Title", title, {0, y}, {kBodyWidth - 260, 90},
                       kTitleSize, palette::kInk);
  // Wrapping holds the text to the box's width, which gives best fit a limit to shrink against,
  // down to size 44.
  text->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  text->bestFit = true;
  text->bestFitMinSize = 44;
  return text;
}

// The instance is read at each click and not stored in the button, so a tap while there is no
// canvas controller does nothing.
void OnCanvas(void (CanvasController::*action)()) {
  if (CanvasController* canvas = CanvasController::instance) (canvas->*action)();
}

// The settings counterpart of OnCanvas, with the same lookup at click time and the same silent
// return when there is no instance.
void OnSettings(void (SettingsManager::*action)()) {
  if (SettingsManager* settings = SettingsManager::instance) (settings->*action)();
}

/// A round badge of `color` at `at`, `side` across.
RectTransform* AddBadge(GameObject* parent, const std::string& name, Vector2 at, float side,
                        Color color) {
  RectTransform* badge = Element(parent, name, kAnchorCenter, at, {side, side});
  // The disc gets only a faint tint of the colour, so an icon or text added on it in the full
  // colour still stands out. The badge is returned so that the caller can add that content as its
  // child.
  AddImage(badge, DiscSprite(), color.WithAlpha(0.16f), false);
  return badge;
}

void AddSpaceBadge(GameObject* parent, Vector2 at, float side) {
  RectTransform* badge = AddBadge(parent, "Space Badge", at, side, palette::kRed);
  // The icon scales with the badge: a side of 190 gives a bomb of about 118.
  AddIcon(badge->gameObject(), "Bomb", IconSprite(IconKind::Bomb), {0, 4},
          {side * 0.62f, side * 0.62f}, palette::kRed);
}

void AddMovesBadge(GameObject* parent, Vector2 at, float side, int moves) {
  RectTransform* badge = AddBadge(parent, "Moves Badge", at, side, palette::kViolet);
  // The font size follows the badge's side and is cut to a whole number: 190 * 0.42 = 79.8 becomes
  // 79, and 210 gives 88.
  AddText(badge->gameObject(), "Moves", "+" + std::to_string(moves), {0, 4}, {side, side},
          static_cast<int>(side * 0.42f), palette::kViolet);
}

/// A green button with `label` on its left and a coin price on its right, whose text goes to
/// `cost`.
engine::Button* AddPriceButton(GameObject* parent, const std::string& name, Vector2 at,
                               const std::string& label, const std::string& price,
                               std::function<void()> onClick, Text*& cost) {
  // The button is made with an empty label, which is then found by its name, filled and moved to
  // the left to make room for the price. This relies on AddButton creating a child called "Label"
  // with a Text even for an empty string, as the lookup is not checked for null.
  engine::Button* button =
      AddButton(parent, name, at, {600, 130}, palette::kGreen, "", std::move(onClick));
  GameObject* face = button->gameObject();
  Text* text = face->Find("Label")->GetComponent<Text>();
  text->text = label;
  text->rectTransform()->SetAnchoredPosition({-95, 6});
  text->rectTransform()->sizeDelta = {330, 130};
  // The pill spans x from 60 to 280, inside the button's half width of 300. Its face is a
  // translucent shade, so the green shows through.
  RectTransform* pill = Element(face, "Price", kAnchorCenter, {170, 4}, {220, 90});
  AddImage(pill, ButtonSprite(45), palette::kShade.WithAlpha(0.28f), false)->type =
      Image::Type::Sliced;
  AddIcon(pill->gameObject(), "Coin", CoinSprite(), {-62, 0}, {66, 66});
  // The text is handed out through the reference so that the price can be rewritten later without
  // searching the hierarchy.
  cost = AddText(pill->gameObject(), "Cost", price, {30, 2}, {140, 80}, 48, Color::White());
  Outline(cost, 2);
  return button;
}

// What sets one continue offer apart from another. The flags `space` and `moves` choose the
// badges; if neither is set, the moves badge is shown. `accept` and `watch` are the canvas
// controller's methods for the two ways to continue, paying and watching a video, and are called
// only on a click.
struct OfferLook {
  std::string name;
  std::string title;
  std::string message;
  bool space;
  bool moves;
  void (CanvasController::*accept)();
  void (CanvasController::*watch)();
};

// Lays out one offer from top to bottom: title, message, badges, pay button, video button. The
// three offers share this layout and the close handler, so a change here affects them all.
ContinueOffer BuildOffer(GameObject* canvas, const OfferLook& look) {
  constexpr Vector2 kSize{kBodyWidth, 820};
  ContinueOffer offer;
  offer.popup = AddPopup(canvas, look.name, kSize);
  GameObject* body = offer.popup.body->gameObject();
  AddTitle(offer.popup, look.title, 300);
  AddParagraph(body, "Message", look.message, {0, 185}, {740, 110}, kMessageSize,
               palette::kInkSoft);
  // Two badges of 190 centred at -110 and 110 leave a gap of 30 between them. A lone badge sits in
  // the middle and is a little larger, at 210.
  if (look.space && look.moves) {
    AddSpaceBadge(body, {-110, 10}, 190);
    AddMovesBadge(body, {110, 10}, 190, kMovesAdded);
  } else if (look.space) {
    AddSpaceBadge(body, {0, 10}, 210);
  } else {
    AddMovesBadge(body, {0, 10}, 210, kMovesAdded);
  }

  // Copied to a local so that the handler captures the pointer by value. `look` refers to a
  // temporary of the caller that is gone long before the first click, so capturing it by reference
  // would leave the handler dangling.
  const auto accept = look.accept;
  // The switcher writes the live price before every open.
  offer.continueButton = AddPriceButton(
      body, "Continue Button", {0, -180}, "Continue", "500", [accept] { OnCanvas(accept); },
      offer.cost);

  // Copied for the same reason as `accept`: the handler outlives `look`.
  const auto watch = look.watch;
  offer.videoButton = AddVideoButton(body, "Video Button", {0, -320}, {600, 110}, palette::kViolet,
                                     "Watch a video", [watch] { OnCanvas(watch); });

  offer.closeButton =
      AddIconButton(body, "Close Button", CornerOf(kSize), kCloseSide, palette::kRed,
                    IconKind::Close, [] { OnCanvas(&CanvasController::OnClickCloseButton); });
  return offer;
}

/// A settings row: icon, name and a switch whose knob sits left when on.
SwitchParts BuildSwitchRow(GameObject* body, const std::string& name, IconKind icon, float y,
                           void (SettingsManager::*onClick)()) {
  // Rows are 820 wide on the 880 settings body, which leaves 30 units on each side. They would
  // fill the standard 820 body from edge to edge.
  RectTransform* row = Element(body, name + " Row", kAnchorCenter, {0, y}, {820, 160});
  AddPanel(row, 40, palette::kRow, false);
  RectTransform* badge = AddBadge(row->gameObject(), "Icon", {-330, 0}, 100, palette::kViolet);
  AddIcon(badge->gameObject(), "Picture", IconSprite(icon), {0, 0}, {64, 64}, palette::kViolet);
  Text* label = AddText(row->gameObject(), "Name", name, {-110, 2}, {290, 80}, 48, palette::kInk);
  label->alignment = engine::TextAnchor::MiddleLeft;

  SwitchParts parts;
  RectTransform* track = Element(row->gameObject(), "Switch", kAnchorCenter, {215, 0}, {360, 110});
  // The track is the switch's tap target, so its image takes raycasts while the row's panel does
  // not. A tap on the name or icon therefore does not flip the switch.
  Image* trackFace = AddImage(track, ButtonSprite(40), kTrackColor, true);
  trackFace->type = Image::Type::Sliced;
  parts.button = track->gameObject()->AddComponent<engine::Button>();
  parts.button->targetGraphic = trackFace;
  parts.button->onClick.Add([onClick] { OnSettings(onClick); });
  // The knob is built at the on position whatever the saved setting is. The returned parts let the
  // settings code move it and restyle the labels.
  parts.knob = Element(track->gameObject(), "Knob", kAnchorCenter,
                       {SettingsManager::_toggleOnPosition, 0}, {176, 96});
  // The knob lies over part of the track, so it must let taps through to the button beneath it.
  AddButtonFace(parts.knob, 34, palette::kViolet)->raycastTarget = false;
  // Over the knob, so the selected label reads on it.
  parts.onText = AddText(track->gameObject(), "On", "On", {SettingsManager::_toggleOnPosition, 6},
                         {170, 80}, 44, Color::White());
  parts.offText = AddText(track->gameObject(), "Off", "Off",
                          {SettingsManager::_toggleOffPosition, 6}, {170, 80}, 44, Color::White());
  return parts;
}

/// The privacy-policy link: a row that opens the publisher's page in the browser.
engine::Button* BuildPrivacyRow(GameObject* body, float y) {
  // The whole row is the button here, unlike the switch rows, where only the track reacts.
  RectTransform* row = Element(body, "Privacy Policy Button", kAnchorCenter, {0, y}, {820, 130});
  auto* button = row->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = AddPanel(row, 40, palette::kRow);
  button->onClick.Add([] { OnCanvas(&CanvasController::OnClickPrivacyPolicy); });
  RectTransform* badge = AddBadge(row->gameObject(), "Icon", {-330, 0}, 90, palette::kViolet);
  AddIcon(badge->gameObject(), "Picture", IconSprite(IconKind::Lock), {0, 2}, {54, 54},
          palette::kViolet);
  Text* label =
      AddText(row->gameObject(), "Name", "Privacy Policy", {-30, 2}, {450, 80}, 44, palette::kInk);
  label->alignment = engine::TextAnchor::MiddleLeft;
  AddIcon(row->gameObject(), "Open", IconSprite(IconKind::Play), {350, 0}, {44, 44},
          palette::kInkSoft);
  return button;
}

void BuildShop(GameObject* canvas, PopupParts& parts) {
  constexpr Vector2 kSize{kBodyWidth, 900};
  parts.shop = AddPopup(canvas, "Shop", kSize);
  AddTitle(parts.shop, "Coin Shop", 360);
  // The first pack's row is centred at y = 200, and the other rows and the notice are placed
  // downwards from it.
  AddCoinPacks(parts.shop.body->gameObject(), 200, parts.packButtons);
  parts.shopBack = AddCloseBack(parts.shop, kSize, ScreenType::GAME);
}

// One popup serves every booster. Title, picture, info and price are built empty or as
// placeholders and kept in `boosterShopOffer`, to be filled for the booster on offer before the
// popup is shown.
void BuildBoosterShop(GameObject* canvas, PopupParts& parts) {
  constexpr Vector2 kSize{kBodyWidth, 900};
  parts.boosterShop = AddPopup(canvas, "Booster Shop", kSize);
  GameObject* body = parts.boosterShop.body->gameObject();
  BoosterShopOffer& offer = parts.boosterShopOffer;
  offer.title = AddTitle(parts.boosterShop, "", 360);
  // Made before the picture and centred on the same point, so the glow lies behind it and shows 50
  // units beyond it on each side.
  RectTransform* halo = Element(body, "Halo", kAnchorCenter, {0, 150}, {340, 340});
  AddImage(halo, GlowSprite(), palette::kViolet.WithAlpha(0.4f), false);
  offer.picture = AddIcon(body, "Picture", nullptr, {0, 150}, {240, 240});
  offer.info =
      AddParagraph(body, "Info", "", {0, -60}, {700, 110}, kMessageSize, palette::kInkSoft);

  // The handler passes no booster, so the powerup manager must already know which one the popup is
  // offering when the button is tapped.
  offer.buyButton = AddPriceButton(
      body, "Buy Button", {0, -210}, "Buy 2", "0",
      [] {
        if (PowerupManager* boosters = PowerupManager::instance) {
          boosters->OnClickBoosterShopBuyButton();
        }
      },
      offer.price);

  offer.videoButton =
      AddVideoButton(body, "Video Button", {0, -350}, {600, 110}, palette::kViolet, "Get 1", [] {
        if (PowerupManager* boosters = PowerupManager::instance) {
          boosters->OnClickBoosterShopRewardButton();
        }
      });
  parts.boosterShopBack = AddCloseBack(parts.boosterShop, kSize, ScreenType::GAME);
}

}  // namespace

// Gives the panel a canvas of its own, sorted one above the booster bar's highest order. Without
// `overrideSorting` the nested canvas would keep its parent's sorting and the order set here would
// have no effect.
void RaiseOverPlay(GameObject* panel) {
  auto* canvas = panel->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kBoosterBarTopOrder + 1;
}

// Makes the shell: a full-screen dimmer with the card as its child. The returned `body` is the
// card's transform, which is both the parent for content and the thing to scale when the popup
// opens. Content may be added while the panel is inactive, as the builders here do.
Popup AddPopup(GameObject* canvas, const std::string& name, Vector2 bodySize) {
  RectTransform* panel = Stretch(canvas, name + " Panel");
  RaiseOverPlay(panel->gameObject());
  AddImage(panel, nullptr, palette::kDim, true);  // keeps taps off the game under it
  RectTransform* body =
      Element(panel->gameObject(), name + " Popup", kAnchorCenter, {0, 40}, bodySize);
  AddPanel(body, kBodyRadius, palette::kCard);
  // The card starts at zero scale so that it can pop open. Activating the panel alone would show
  // just the dimmer.
  body->transform().SetLocalScale({0, 0, 0});
  panel->gameObject()->SetActive(false);
  return {panel->gameObject(), &body->transform()};
}

/// A back button with the switcher's handler on the button's own object.
ButtonHandler* AddBack(engine::Button* button, ScreenType to) {
  auto* handler = button->gameObject()->AddComponent<ButtonHandler>();
  handler->toScreen = to;
  return handler;
}

// The button gets no click callback of its own; the ButtonHandler on its object carries the screen
// to go to. Pass the same `bodySize` as to AddPopup, since the corner is worked out from it.
ButtonHandler* AddCloseBack(const Popup& popup, Vector2 bodySize, ScreenType to) {
  return AddBack(AddIconButton(popup.body->gameObject(), "Back Button", CornerOf(bodySize),
                               kCloseSide, palette::kRed, IconKind::Close, nullptr),
                 to);
}

// Settings can be built for more than one canvas, so the caller gives the popup's name and the
// screen its close button leads back to.
SettingsPopup BuildSettingsPopup(GameObject* canvas, const std::string& name, ScreenType back) {
  constexpr Vector2 kSize{kWideBodyWidth, 720};
  SettingsPopup parts;
  parts.popup = AddPopup(canvas, name, kSize);
  GameObject* body = parts.popup.body->gameObject();
  AddTitle(parts.popup, "Settings", 270);
  // The switch rows are 160 high and the privacy row 130. Centred at 110, -70 and -235, they cover
  // 190 to 30, 10 to -150 and -170 to -300, so the gaps are 20 each. Changing one height or centre
  // means moving the rows below it.
  parts.sound =
      BuildSwitchRow(body, "Sound", IconKind::Sound, 110, &SettingsManager::OnClickSoundButton);
  parts.vibration = BuildSwitchRow(body, "Vibration", IconKind::Vibration, -70,
                                   &SettingsManager::OnClickVibrationsButton);
  parts.privacyPolicy = BuildPrivacyRow(body, -235);
  parts.back = AddCloseBack(parts.popup, kSize, back);
  return parts;
}

// The OK button is returned with no action attached, because where it leads depends on the canvas.
// The caller must add a handler, as BuildPopups does with AddBack.
NoConnectionPopup BuildNoConnectionPopup(GameObject* canvas, const std::string& name) {
  constexpr Vector2 kSize{kBodyWidth, 620};
  NoConnectionPopup parts;
  parts.popup = AddPopup(canvas, name, kSize);
  GameObject* body = parts.popup.body->gameObject();
  AddTitle(parts.popup, "No connection", 220);
  RectTransform* badge = AddBadge(body, "Badge", {0, 70}, 150, palette::kOrange);
  AddText(badge->gameObject(), "Mark", "!", {0, 4}, {150, 150}, 100, palette::kOrange);
  AddParagraph(body, "Message", "Check your internet connection and try again.", {0, -75},
               {660, 110}, kMessageSize, palette::kInkSoft);
  parts.okButton =
      AddButton(body, "Back Button", {0, -215}, {420, 120}, palette::kGreen, "OK", nullptr);
  return parts;
}

// Built by hand and not with AddPopup, because it lives inside the finish panel: it adds neither a
// dimmer nor a canvas of its own. It still follows the shell's rule of an inactive panel and a
// zero-scaled body, so it opens the same way.
FailPopup BuildFailPopup(GameObject* finishPanel) {
  constexpr Vector2 kSize{kBodyWidth, 880};
  FailPopup parts;
  RectTransform* panel = Stretch(finishPanel, "Fail Panel");
  RectTransform* body = Element(panel->gameObject(), "Fail Popup", kAnchorCenter, {0, 40}, kSize);
  AddPanel(body, kBodyRadius, palette::kCard);
  body->transform().SetLocalScale({0, 0, 0});  // the screen switcher pops it open
  panel->gameObject()->SetActive(false);
  parts.popup = {panel->gameObject(), &body->transform()};
  GameObject* card = body->gameObject();

  parts.title = AddText(card, "Level Failed", "Level  1", {0, 350}, {760, 90}, 68, palette::kInk);
  AddText(card, "Failed", "Level failed", {0, 268}, {760, 80}, 58, palette::kRed);
  // Starts empty, since the reason for the failure is known only when the level ends. It stays
  // within its 740 width by shrinking to no less than size 32.
  parts.cause = AddText(card, "Cause", "", {0, 196}, {740, 64}, 44, palette::kInkSoft);
  parts.cause->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  parts.cause->bestFit = true;
  parts.cause->bestFitMinSize = 32;

  RectTransform* goals = Element(card, "Goals Left", kAnchorCenter, {0, 24}, {720, 240});
  AddPanel(goals, 40, palette::kRow, false);
  AddText(goals->gameObject(), "Caption", "Goals left", {0, 88}, {680, 56}, 38, palette::kInkSoft);
  RectTransform* row = Element(goals->gameObject(), "Row", kAnchorCenter, {0, -24}, {700, 160});
  // The layout group only places the entries and leaves their sizes alone. Five places of 120 with
  // four gaps of 20 take 680 of the row's 700, so a sixth would not fit without smaller places or
  // spacing. When fewer entries are active, the middle alignment keeps them centred.
  auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  layout->spacing = 20;
  // The places are made once, at the maximum count, with no picture and a count of 0. Their own
  // positions are all zero because the layout group sets them.
  for (int i = 0; i < kGoalsLeftShown; ++i) {
    RectTransform* place = Element(row->gameObject(), "Goal", kAnchorCenter, {0, 0}, {120, 160});
    auto* entry = place->gameObject()->AddComponent<GoalLeftEntry>();
    entry->picture = AddIcon(place->gameObject(), "Picture", nullptr, {0, 24}, {100, 100});
    entry->count =
        AddText(place->gameObject(), "Count", "0", {0, -54}, {120, 52}, 46, palette::kInk);
  }
  // Added last, when the entries are already under the row with their picture and count fields
  // set.
  row->gameObject()->AddComponent<GoalsLeftRow>();

  // Restart goes through the event manager, while Home goes through the canvas controller; each
  // click does nothing if its manager is absent.
  parts.tryAgainButton =
      AddButton(card, "Try Again Button", {0, -190}, {460, 124}, palette::kOrange, "Try again", [] {
        if (EventManager* hub = EventManager::instance) {
          hub->ClickRestartButton();
        }
      });
  parts.homeButton = AddButton(card, "Home Button", {0, -330}, {460, 110}, palette::kViolet, "Home",
                               [] { OnCanvas(&CanvasController::ClickContinueButton); });
  return parts;
}

// Fills `buttons` in pack order, from the smallest to the largest. The parameter is a reference to
// an array of exactly three, matching `kPacks`. The two sizes must change together, since the loop
// runs over `kPacks` and a fourth pack would write past the array's end.
void AddCoinPacks(GameObject* parent, float firstY, engine::Button* (&buttons)[3]) {
  struct Pack {
    const char* coins;
    const char* price;
    int stack;  ///< coins drawn on the row
  };
  constexpr std::array<Pack, 3> kPacks = {
      {{"1,000", "$0.99", 1}, {"5,000", "$3.99", 2}, {"12,000", "$7.99", 3}}};
  for (std::size_t i = 0; i < kPacks.size(); ++i) {
    const Pack& pack = kPacks[i];
    // Rows are 160 high and 180 apart, which leaves gaps of 20. From a `firstY` of 200 they are
    // centred at 200, 20 and -160.
    const float y = firstY - static_cast<float>(i) * 180;
    RectTransform* row =
        Element(parent, "Pack " + std::to_string(i + 1), kAnchorCenter, {0, y}, {740, 160});
    AddPanel(row, 40, palette::kRow, false);
    // Each further coin shifts 22 right and 16 up, so the coins overlap like a pile. For three
    // coins the centres are (-290, -8), (-268, 8) and (-246, 24). The last one ends at x = -204,
    // just short of the amount's box, which starts at -190.
    for (int c = 0; c < pack.stack; ++c) {
      AddIcon(row->gameObject(), "Coin " + std::to_string(c + 1), CoinSprite(),
              {-290 + c * 22.0f, -8 + c * 16.0f}, {84, 84});
    }
    Text* amount =
        AddText(row->gameObject(), "Amount", pack.coins, {-60, 18}, {260, 70}, 54, palette::kInk);
    amount->alignment = engine::TextAnchor::MiddleLeft;
    Text* unit =
        AddText(row->gameObject(), "Unit", "coins", {-60, -34}, {260, 50}, 36, palette::kInkSoft);
    unit->alignment = engine::TextAnchor::MiddleLeft;
    engine::Button* buy = AddButton(row->gameObject(), "Buy Button", {240, 0}, {220, 104},
                                    palette::kGreen, pack.price, nullptr);
    buy->interactable = false;  // purchases are not in this version
    // A price such as "$0.99" gets its own font size here, set after AddButton has made the label.
    // The child must be called "Label", as in AddPriceButton.
    buy->gameObject()->Find("Label")->GetComponent<Text>()->fontSize = 46;
    buttons[i] = buy;
  }
  // The notice hangs 545 below the first row. With `firstY` at 200 its centre is -345 and its top
  // -295, which is 55 under the last row's bottom edge at -240.
  RectTransform* notice = Element(parent, "Notice", kAnchorCenter, {0, firstY - 545}, {700, 100});
  AddImage(notice, ButtonSprite(40), palette::kOrange.WithAlpha(0.16f), false)->type =
      Image::Type::Sliced;
  AddText(notice->gameObject(), "Text", "Not available in this version", {0, 2}, {680, 90},
          kMessageSize, palette::kOrange);
}

// Builds the popups of the gameplay canvas and gathers their controls into one struct. The
// level-failed card is not among them, as it needs the finish panel for a parent and has its own
// builder.
PopupParts BuildPopups(GameObject* canvas) {
  PopupParts parts;
  parts.redLine =
      BuildOffer(canvas, {"Fail Redline", "Out of space!", "Clear the top and keep playing", true,
                          false, &CanvasController::AcceptContinueFromRedLinePanel,
                          &CanvasController::OnClickedRewardedAdsFromRedlinePanel});
  // The message and the badge both take their number from `kMovesAdded`. It only feeds the text,
  // so it must be kept equal to the number of moves the continue really grants.
  parts.moves =
      BuildOffer(canvas, {"Fail Move", "Out of moves!",
                          "Keep playing with " + std::to_string(kMovesAdded) + " more moves", false,
                          true, &CanvasController::AcceptContinueFromMovePanel,
                          &CanvasController::OnClickedRewardedAdsFromMovePanel});
  parts.redLineAndMoves =
      BuildOffer(canvas, {"Fail Redline Move", "No space, no moves!",
                          "Clear the top and get " + std::to_string(kMovesAdded) + " more moves",
                          true, true, &CanvasController::AcceptContinueFromRedlineAndMovePanel,
                          &CanvasController::OnClickedRewardedAdsFromRedLineAndMovePanel});
  // The settings parts are copied into flat fields. The privacy button is left out, since its
  // click handler is already attached and needs no further wiring here.
  const SettingsPopup settings = BuildSettingsPopup(canvas, "Settings", ScreenType::GAME);
  parts.settings = settings.popup;
  parts.settingsBack = settings.back;
  parts.sound = settings.sound;
  parts.vibration = settings.vibration;
  BuildShop(canvas, parts);
  BuildBoosterShop(canvas, parts);
  const NoConnectionPopup notice = BuildNoConnectionPopup(canvas, "No Connection");
  parts.noConnection = notice.popup;
  // Gives the notice's OK button its destination, which BuildNoConnectionPopup leaves open.
  // Without this handler a tap on it would do nothing.
  parts.noConnectionBack = AddBack(notice.okButton, ScreenType::GAME);
  return parts;
}

}  // namespace game::scene
