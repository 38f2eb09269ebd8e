/*
 * Builds the home screen's canvas in code: the main menu with its pages, top bar and nav bar, and
 * the popups over it. BuildHome creates the canvas and the managers first, then has the helpers
 * hang their objects under it and record the pieces other code needs in one HomeParts, which it
 * returns. Order matters: BuildMainMenu fills in the MainMenuManager already stored in parts, and
 * the daily spin is wired after both the spin screen and the nav bar exist. A page and its nav
 * button are matched by sharing a ScrollMenuType value. Prefabs wait under an inactive Templates
 * object, and hidden panels are switched off once they are built.
 */
#include "game/scenes/home_builder.h"

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/scenes/hud_labels.h"
#include "game/scenes/reward_builder.h"
#include "game/scenes/loading_screen_builder.h"
#include "game/scenes/scene_look.h"
#include "game/scenes/spin_builder.h"
#include "game/scenes/ui_widgets.h"
#include "game/ui/button_handler.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/loading_popup.h"
#include "game/ui/main_menu_manager.h"
#include "game/ui/nav_bar_button.h"
#include "game/ui/nav_bar_manager.h"
#include "game/ui/nav_bar_view.h"
#include "game/ui/placeholder_nav_bar_screen.h"
#include "game/ui/stage_level_handler.h"

#include <array>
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

constexpr Vector2 kTop = kAnchorTop;
constexpr Vector2 kCenter = kAnchorCenter;

/// Drawn over the gameplay canvas (sorting order 0).
constexpr int kHomeSortingOrder = 1;

// The level path. The advance animation moves the path's content to anchored y -740; the
// content starts one stage spacing above that, so the animation brings the next stage to the
// place of the focused one.
constexpr float kStageSpacing = 300;
constexpr float kScrolledY = -740;
constexpr Vector2 kPathAt{0, -90};  ///< the content's bottom edge sits this far below it
constexpr float kStageSide = 180;
// Relative to the stage's square: 180 * 0.78 gives a disc about 140 units across, while the
// focused sprite is made with 1 and fills all 180.
constexpr float kNormalStageFill = 0.78f;  ///< a stage not in focus is drawn this much smaller
constexpr float kPathWidth = 30;
constexpr Vector2 kStartAt{0, -600};

// Like the other sizes here, in canvas units of the 1080 x 1920 reference layout, not in screen
// pixels.
constexpr float kNavBarHeight = 210;
constexpr float kNavIconSide = 84;
constexpr float kNavIconY = 14;
constexpr float kNavWeight = 1;
// Weights share out the row's width. At 1080 units, 32 of padding and four gaps of 4 leave 1032;
// with one slot at 1.8 and four at 1 the total is 5.8, so the wide slot gets about 320 units and
// the others about 178.
constexpr float kNavSelectedWeight = 1.8f;

constexpr Color kNavBarColor = Color::Rgba8(44, 40, 104);
constexpr Color kPathColor = Color::Rgba8(226, 230, 255, 77);  // alpha 0.3: not walked yet

const engine::TextOutline kStageOutline{3, palette::kStroke};
const engine::TextOutline kFocusOutline{5, Color::Rgba8(120, 52, 0, 230)};

// A plain function, so the button holds no pointer to the controller: the instance is looked up at
// each tap, and a tap while there is none does nothing.
void StartLevel() {
  if (CanvasController* canvas = CanvasController::instance) canvas->OnClickStartLevelButton();
}

/// A page title in white type with the interface's stroke.
Text* AddPageTitle(GameObject* page, const std::string& title) {
  Text* text = AddText(page, "Title", title, {0, -250}, {900, 110}, 84, Color::White(), true, kTop);
  Outline(text, 5);
  return text;
}

/// A round tinted badge with `icon` in it.
RectTransform* AddIconBadge(GameObject* parent, Vector2 at, float side, Color color,
                            IconKind icon) {
  RectTransform* badge = Element(parent, "Badge", kCenter, at, {side, side});
  AddImage(badge, DiscSprite(), color.WithAlpha(0.16f), false);
  // The icon scales with the badge: a side of 210 gives an icon of 126. It has the full colour,
  // over a disc of the same colour at 16% opacity.
  AddIcon(badge->gameObject(), "Icon", IconSprite(icon), {0, 2}, {side * 0.6f, side * 0.6f}, color);
  return badge;
}

/// A small orange "Coming soon" tag.
void AddSoonTag(GameObject* parent, Vector2 at) {
  RectTransform* tag = Element(parent, "Soon Tag", kCenter, at, {330, 76});
  // Sliced stretches the middle of the sprite and leaves its corners undistorted at 330 x 76. The
  // 38 is half the tag's height, and the other pill shapes here keep that ratio: 46 for 92, 28 for
  // 56. Change both numbers together.
  AddImage(tag, ButtonSprite(38), palette::kOrange, false)->type = Image::Type::Sliced;
  Outline(AddText(tag->gameObject(), "Text", "Coming soon", {0, 4}, {330, 76}, 42, Color::White()),
          2);
}

// Makes a page that fills `pages`. Its type has to match the one on a nav bar item, since that
// value is what ties the button to the page.
GameObject* AddPage(GameObject* pages, const std::string& name, ScrollMenuType type) {
  GameObject* page = Stretch(pages, name + " Page")->gameObject();
  // Authored active, so that it wakes with the menu; it hides itself until selected.
  page->AddComponent<PlaceholderNavBarScreen>()->ScrollMenuType = type;
  return page;
}

RectTransform* AddCard(GameObject* page, Vector2 at, Vector2 size) {
  RectTransform* card = Element(page, "Card", kCenter, at, size);
  AddPanel(card, 56, palette::kCard);
  return card;
}

// Builds the one stage that the level path is made from. It sits under the inactive Templates
// object and reaches MainMenuManager as its stageLevelPrefab. Children are added from back to
// front: path, gold filling, focus glow, disc, number, hard-level marker.
StageLevelHandler* BuildStageTemplate(GameObject* templates) {
  RectTransform* item =
      Element(templates, "Stage Item", kCenter, {0, 0}, {kStageSide * 2, kStageSpacing});
  auto* stage = item->gameObject()->AddComponent<StageLevelHandler>();
  GameObject* root = item->gameObject();

  // The segment from this stage up to the next one, under both stages.
  RectTransform* path = Element(root, "Path", kCenter, {0, 0}, {kPathWidth, kStageSpacing});
  // With the pivot on the bottom edge, the segment starts at this stage's centre and its 300 units
  // reach the centre of the next stage, one kStageSpacing up. A changed spacing carries over, as
  // the length uses the same constant.
  path->pivot = {0.5f, 0};
  stage->pathImage = AddImage(path, PathSprite(), kPathColor, false);
  RectTransform* fill = Element(root, "Path Filling", kCenter, {0, 0}, {kPathWidth, kStageSpacing});
  fill->pivot = {0.5f, 0};
  stage->pathFillingImage = AddImage(fill, PathSprite(), palette::kGold, false);
  // Filled draws just a share of the image, here growing from the bottom: fillAmount 0 hides the
  // gold, 0.5 shows the lower 150 of 300 units, and 1 covers the pale path below it.
  stage->pathFillingImage->type = Image::Type::Filled;
  stage->pathFillingImage->fillMethod = Image::FillMethod::Vertical;
  stage->pathFillingImage->fillOrigin = Image::OriginVertical::Bottom;
  stage->pathFillingImage->fillAmount = 0;

  // The glow is 306 units wide and the ring about 205, so both show around the 180-unit disc,
  // which is added later and covers their middle.
  RectTransform* focus =
      Element(root, "Focus", kCenter, {0, 0}, {kStageSide * 1.7f, kStageSide * 1.7f});
  AddImage(focus, GlowSprite(), palette::kGold.WithAlpha(0.75f), false);
  AddImage(Element(focus->gameObject(), "Ring", kCenter, {0, 0},
                   {kStageSide * 1.14f, kStageSide * 1.14f}),
           RingSprite(0.86f), Color::White().WithAlpha(0.9f), false);
  focus->gameObject()->SetActive(false);
  stage->focusObject = focus->gameObject();

  const auto normal = StageSprite("normal", palette::kViolet, kNormalStageFill);
  const auto focused = StageSprite("focused", palette::kOrange, 1);
  stage->background = AddImage(Element(root, "Stage", kCenter, {0, 0}, {kStageSide, kStageSide}),
                               normal, Color::White(), false);
  // Index 0 is the normal look and index 1 the focused one, here and in fontAssets below. Keep the
  // two lists in the same order, or a stage gets the disc of one state with the outline of the
  // other.
  stage->stageImages = {normal, focused};
  stage->levelText = AddText(root, "Level", "1", {0, 4}, {kStageSide, 110}, 64, Color::White());
  stage->fontAssets = {FontAsset{.bold = true, .outline = kStageOutline},
                       FontAsset{.bold = true, .outline = kFocusOutline}};

  RectTransform* hard = Element(root, "Hard Level", kCenter, {0, -112}, {220, 56});
  AddImage(hard, ButtonSprite(28), palette::kRed, false)->type = Image::Type::Sliced;
  stage->hardLevelLeftText =
      AddText(hard->gameObject(), "Left", "Hard", {-50, 3}, {110, 50}, 34, Color::White());
  stage->hardLevelRightText =
      AddText(hard->gameObject(), "Right", "level", {50, 3}, {110, 50}, 34, Color::White());
  hard->gameObject()->SetActive(false);  // the hard-level marker is never shown
  stage->hardLevelObject = hard->gameObject();
  return stage;
}

void BuildMainMenuPage(GameObject* pages, GameObject* templates, MainMenuManager& menu) {
  GameObject* page = AddPage(pages, "Main Menu", ScrollMenuType::MainMenu);
  // A zero-size origin for the content's anchored y. The animation works with that y alone, so the
  // whole path can be shifted on the page through kPathAt without touching kScrolledY.
  RectTransform* anchor = Element(page, "Path", kCenter, kPathAt, {0, 0});
  // The start y is -740 + 300 = -440 from the origin, or -530 from the page's centre. The first
  // stage's centre is half a slot above that edge, at -380 on the page; after a move down by 300,
  // the second stage stands there.
  RectTransform* content =
      Element(anchor->gameObject(), "Path Content", kCenter, {0, kScrolledY + kStageSpacing},
              {kStageSide * 2, kStageSpacing * 5});
  // Puts the content's y at its bottom edge, where the first stage is. With a centred pivot the
  // same y values would place the 1500-unit column 750 units lower.
  content->pivot = {0.5f, 0};
  auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->childAlignment = engine::TextAnchor::UpperCenter;
  // With size control and expansion both off, each stage keeps the 360 x 300 of its template, so
  // neighbours stay 300 apart as the path segments and the animation expect.
  column->childControlWidth = false;
  column->childControlHeight = false;
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  column->reverseArrangement = true;  // the first stage at the bottom
  menu.stageLevelContainer = &content->transform();
  // The same object as the container above: moving it carries all the stages along.
  menu.scrollRect = content;
  menu.stageLevelPrefab = BuildStageTemplate(templates)->gameObject();
  // Must agree with the content's height of kStageSpacing * 5. Five stages of 300 fill the 1500
  // units exactly; with fewer, UpperCenter would leave the gap at the bottom and the first stage
  // would sit too high.
  menu.stageLevelCount = 5;
  // The path runs up into the sky under the coin counter.
  RectTransform* fade = Element(page, "Top Fade", kTop, {0, -190}, {1200, 380});
  // Added after the path, so it is drawn over it, and with no raycast so that it takes no taps. It
  // covers the top 380 units of the page.
  AddImage(fade, FadeSprite(), palette::kSkyTop, false);

  engine::Button* start =
      AddButton(page, "Start Button", kStartAt, {600, 160}, palette::kGreen, "Level 1", StartLevel);
  // Found by its object name, so renaming the "Label" child that AddButton makes would break this
  // lookup.
  Text* label = start->gameObject()->Find("Label")->GetComponent<Text>();
  label->fontSize = 64;
  Outline(label, 3);
  // Numbered when it first shows: after a win, the level just unlocked.
  start->gameObject()->AddComponent<LevelLabel>()->text = label;
  menu.startButton = start;
}

// The array is taken by reference, which makes its length part of the type: a caller with a
// different number of packs does not compile.
void BuildShopPage(GameObject* pages, engine::Button* (&packs)[3]) {
  GameObject* page = AddPage(pages, "Shop", ScrollMenuType::Shop);
  AddPageTitle(page, "Shop");
  RectTransform* card = AddCard(page, {0, 120}, {880, 900});
  AddText(card->gameObject(), "Header", "Coin packs", {0, 365}, {700, 80}, 58, palette::kInk);
  AddCoinPacks(card->gameObject(), 215, packs);
}

// Positions count from the card's centre, and its 720 units reach from 360 to -360. From the top:
// badge 275 to 65, header 30 to -50, message -70 to -180, tag -217 to -293. Moving one piece means
// checking its neighbours.
void BuildComingSoonPage(GameObject* pages) {
  GameObject* page = AddPage(pages, "Coming Soon", ScrollMenuType::ComingSoon);
  AddPageTitle(page, "More");
  RectTransform* card = AddCard(page, {0, 120}, {820, 720});
  GameObject* body = card->gameObject();
  AddIconBadge(body, {0, 170}, 210, palette::kViolet, IconKind::Gift);
  AddText(body, "Header", "New features are on the way", {0, -10}, {760, 80}, 48, palette::kInk);
  AddParagraph(body, "Message", "Events and rewards arrive with a coming update.", {0, -125},
               {680, 110}, 40, palette::kInkSoft);
  AddSoonTag(body, {0, -255});
}

void BuildSettingsPage(GameObject* pages) {
  GameObject* page = AddPage(pages, "Settings", ScrollMenuType::Settings);
  AddPageTitle(page, "Settings");
  RectTransform* card = AddCard(page, {0, 120}, {820, 720});
  GameObject* body = card->gameObject();
  // Built by hand because AddIconBadge holds one centred icon; here two share the disc, set off to
  // opposite corners.
  RectTransform* badge = Element(body, "Badge", kCenter, {0, 170}, {210, 210});
  AddImage(badge, DiscSprite(), palette::kViolet.WithAlpha(0.16f), false);
  AddIcon(badge->gameObject(), "Sound", IconSprite(IconKind::Sound), {-26, 24}, {96, 96},
          palette::kViolet);
  AddIcon(badge->gameObject(), "Vibration", IconSprite(IconKind::Vibration), {30, -28}, {96, 96},
          palette::kViolet);
  AddText(body, "Header", "Sound and vibration", {0, -10}, {760, 80}, 48, palette::kInk);
  // Ten units higher than on the Coming Soon page, to clear the taller button: the message ends at
  // -170 and the button starts at -183.
  AddParagraph(body, "Message", "Switch the game's sounds and vibration on or off.", {0, -115},
               {680, 110}, 40, palette::kInkSoft);
  engine::Button* open =
      AddButton(body, "Open Button", {0, -245}, {440, 124}, palette::kViolet, "Change", nullptr);
  // This is what gives the button its action, as AddButton got no click function. The settings
  // button in the top bar has the same target.
  AddBack(open, ScreenType::MAINMENU_SETTINGS);
}

// One slot of the nav bar. `name` goes into the object's name and `title` is what the player
// reads, so the "Main Menu" slot shows "Home".
struct NavItem {
  const char* name;
  const char* title;
  IconKind icon;
  ScrollMenuType page;
};

// Builds one slot with all its states at once: selected panel, available panel, locked panel,
// notification dot and tooltip. The NavBarButton gets a pointer to each, so switching state is a
// matter of turning objects on and off.
NavBarButton* BuildNavButton(GameObject* row, const NavItem& item) {
  GameObject* object = GameObject::Create(item.name + std::string(" Button"), row);
  auto* rect = object->AddComponent<RectTransform>();
  auto* layout = object->AddComponent<engine::LayoutElement>();
  // Zero minimum and preferred widths leave flexibleWidth alone to decide the slot's share, so the
  // icon and the title cannot push it wider.
  layout->minWidth = 0;
  layout->preferredWidth = 0;
  layout->flexibleWidth = kNavWeight;
  // Clear, but it catches the finger over the whole slot.
  Image* hit = AddImage(rect, nullptr, Color::White().WithAlpha(0), true);
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = hit;
  auto* nav = object->AddComponent<NavBarButton>();
  nav->ScrollMenuType = item.page;
  nav->Layout = layout;
  nav->SelectedLayoutWeight = kNavSelectedWeight;
  // When selected, the icon's height goes from 14 to 44 and a scale of 1.22 makes its 84 units
  // about 102.
  nav->SelectedIconHeight = kNavIconY + 30;
  nav->SelectedIconScaleMultiply = 1.22f;

  RectTransform* selected = Stretch(object, "Selected Panel");
  // Inset by 6 at the sides and 12 at the bottom, but 26 above the slot's top. The row's padding
  // puts that top 16 below the bar's, so the panel stands 10 units out of the bar.
  selected->SetOffsetMin({6, 12});
  selected->SetOffsetMax({-6, 26});
  AddImage(selected, ButtonSprite(40), palette::kViolet, false)->type = Image::Type::Sliced;
  selected->gameObject()->SetActive(false);
  nav->SelectedPanel = selected->gameObject();

  RectTransform* available = Stretch(object, "Available Panel");
  nav->AvailablePanel = available->gameObject();
  nav->Icon = AddIcon(available->gameObject(), "Icon", IconSprite(item.icon), {0, kNavIconY},
                      {kNavIconSide, kNavIconSide})
                  ->rectTransform();

  RectTransform* locked = Stretch(object, "Locked Panel");
  AddIcon(locked->gameObject(), "Lock", IconSprite(IconKind::Lock), {0, kNavIconY}, {64, 64},
          Color::White().WithAlpha(0.55f));
  locked->gameObject()->SetActive(false);
  nav->LockedPanel = locked->gameObject();

  // A child of the slot itself, not of the available or locked panel, so swapping those leaves the
  // title in place.
  nav->Title = AddText(object, "Title", item.title, {0, -62}, {220, 44}, 32, Color::White());
  nav->Title->bestFit = true;
  nav->Title->bestFitMinSize = 22;
  // Best fit needs a width limit to shrink against. Wrapping keeps the text inside its 220 units,
  // where overflow would let it run on at full size.
  nav->Title->horizontalOverflow = Text::HorizontalWrapMode::Wrap;

  RectTransform* dot = Element(object, "Notification", kCenter, {46, 56}, {34, 34});
  AddImage(dot, DiscSprite(), palette::kRed, false);
  dot->gameObject()->SetActive(false);
  nav->Notification = dot->gameObject();

  // The slot's centre is 105 units above the bar's bottom, so the tooltip's lower edge is at 105 +
  // 190 - 48 = 247, clear of the 210-unit bar.
  RectTransform* tooltip = Element(object, "Locked Tooltip", kCenter, {0, 190}, {320, 96});
  AddPanel(tooltip, 40, palette::kCard, false);
  AddText(tooltip->gameObject(), "Text", "Coming soon!", {0, 4}, {300, 80}, 40, palette::kInk);
  tooltip->gameObject()->SetActive(false);
  nav->LockedTooltipPanel = tooltip->gameObject();
  return nav;
}

NavBarView* BuildNavBar(GameObject* body) {
  RectTransform* bar = Element(body, "Nav Bar", {0.5f, 0}, {0, 0}, {0, kNavBarHeight});
  // Anchored to both bottom corners, the bar is as wide as its parent; the 0 passed as width means
  // nothing is added to that.
  bar->anchorMin = {0, 0};
  bar->anchorMax = {1, 0};
  bar->pivot = {0.5f, 0};
  // Runs past the screen's bottom, so only its top corners show.
  RectTransform* background = Stretch(bar->gameObject(), "Background");
  background->SetOffsetMin({-8, -60});
  background->SetOffsetMax({8, 0});
  AddPanel(background, 56, kNavBarColor);

  RectTransform* row = Stretch(bar->gameObject(), "Buttons");
  auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->padding = {16, 16, 16, 16};
  layout->spacing = 4;
  layout->childControlWidth = true;
  layout->childControlHeight = true;
  // Off, so that spare width is dealt out by the weights; forced expansion would give even a slot
  // of weight 0 a share.
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = true;

  // The order is the order on screen, left to right, and also the order of view->Buttons.
  constexpr std::array<NavItem, 5> kItems = {{
      {"Shop", "Shop", IconKind::Shop, ScrollMenuType::Shop},
      {"Main Menu", "Home", IconKind::Home, ScrollMenuType::MainMenu},
      {"Daily Spin", "Spin", IconKind::Spin, ScrollMenuType::DailySpin},
      {"Coming Soon", "More", IconKind::Gift, ScrollMenuType::ComingSoon},
      {"Settings", "Settings", IconKind::Settings, ScrollMenuType::Settings},
  }};
  auto* view = bar->gameObject()->AddComponent<NavBarView>();
  for (const NavItem& item : kItems)
    view->Buttons.push_back(BuildNavButton(row->gameObject(), item));
  return view;
}

/// The coin counter and the settings button; returns the counter's coin, where coins fly.
engine::Transform& BuildTopBar(GameObject* body, HomeParts& parts) {
  // On the 1080-unit layout, x runs from -540 to 540. The coin panel takes -500 to -250, the
  // hearts 115 to 395 and the settings button 413 to 497, so only 18 units separate the last two.
  RectTransform* coins = Element(body, "Coin Panel", kTop, {-375, -95}, {250, 92});
  AddImage(coins, ButtonSprite(46), palette::kShade, true)->type = Image::Type::Sliced;
  Image* coin = AddIcon(coins->gameObject(), "Coin", CoinSprite(), {-82, 0}, {78, 78});
  parts.currency =
      AddText(coins->gameObject(), "Amount", "0", {34, 2}, {150, 80}, 46, Color::White());
  Outline(parts.currency, 2);
  // Counts won coins in as they land.
  auto* counter = parts.currency->gameObject()->AddComponent<CoinCounterText>();
  counter->text = parts.currency;
  counter->followsFlights = true;

  // The hearts, between the coins and the settings button: the count on a heart, then the
  // countdown to the next one.
  RectTransform* hearts = Element(body, "Heart Panel", kTop, {255, -95}, {280, 92});
  AddImage(hearts, ButtonSprite(46), palette::kShade, true)->type = Image::Type::Sliced;
  Image* heart = AddIcon(hearts->gameObject(), "Heart", HeartSprite(), {-104, 2}, {104, 104});
  // A child of the heart image, so the number stays centred on it if the heart moves or scales.
  parts.heartCount =
      AddText(heart->gameObject(), "Count", "0", {0, 8}, {80, 64}, 46, Color::White());
  Outline(parts.heartCount, 2);
  parts.heartTimer =
      AddText(hearts->gameObject(), "Timer", "MAX", {40, 2}, {180, 80}, 46, Color::White());
  Outline(parts.heartTimer, 2);

  RectTransform* settings = Element(body, "Settings Button", kTop, {455, -95}, {84, 84});
  Image* face = AddButtonFace(settings, 24, palette::kViolet);
  // Assembled by hand, as this button carries an icon in place of a text label.
  auto* button = settings->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = face;
  AddIcon(settings->gameObject(), "Icon", IconSprite(IconKind::Settings), {0, 4}, {52, 52});
  AddBack(button, ScreenType::MAINMENU_SETTINGS);
  return coin->transform();
}

// Returns the first button for `page`, skipping empty entries, or null when the bar has none; the
// caller has to check.
NavBarButton* FindNavButton(const NavBarView& bar, ScrollMenuType page) {
  for (NavBarButton* button : bar.Buttons) {
    if (button && button->ScrollMenuType == page) return button;
  }
  return nullptr;
}

// Needs parts.mainMenu to be set already, because the main page is written into it. The pages are
// created before the top bar and the nav bar, so the two bars are drawn over them.
void BuildMainMenu(GameObject* canvas, GameObject* templates,
                   const std::vector<BasePowerUpController*>& boosters, HomeParts& parts) {
  RectTransform* panel = Stretch(canvas, "Main Menu Panel");
  AddImage(panel, SkySprite(), Color::White(), true);  // keeps taps off the board under it
  AddSkyRings(panel->gameObject());
  RectTransform* body = Stretch(panel->gameObject(), "Main Menu");
  body->transform().SetLocalScale({0, 0, 0});  // the screen switcher pops it open
  parts.mainMenuPanel = panel->gameObject();
  parts.mainMenuPopup = &body->transform();

  GameObject* pages = Stretch(body->gameObject(), "Pages")->gameObject();
  engine::Button* packs[3] = {};
  BuildShopPage(pages, packs);
  BuildMainMenuPage(pages, templates, *parts.mainMenu);
  BuildComingSoonPage(pages);
  BuildSettingsPage(pages);
  // Last: it opens over the page showing.
  parts.spin = BuildDailySpin(canvas, pages, templates, boosters);
  engine::Transform& coin = BuildTopBar(body->gameObject(), parts);
  parts.navBar = BuildNavBar(body->gameObject());
  // Waits until here because it needs three finished pieces: the spin screen, its nav button and
  // the top bar's coin. Without a Daily Spin item in the bar the wiring is skipped.
  if (NavBarButton* spinButton = FindNavButton(*parts.navBar, ScrollMenuType::DailySpin)) {
    WireDailySpin(*parts.spin, *spinButton, coin);
  }
  // Hides the menu through its root and leaves the pages' own active flags alone, so they wake
  // once the panel is switched on.
  panel->gameObject()->SetActive(false);
}

void BuildMainMenuNoConnection(GameObject* canvas, HomeParts& parts) {
  constexpr Vector2 kSize{820, 620};
  const NoConnectionPopup notice = BuildNoConnectionPopup(canvas, "Main Menu No Connection");
  parts.noConnection = notice.popup;
  parts.noConnectionOk = notice.okButton;
  // The OK button and the close button both get ScreenType::HOME, so either way of dismissing the
  // notice ends the same.
  AddBack(notice.okButton, ScreenType::HOME);
  parts.noConnectionBack = AddCloseBack(notice.popup, kSize, ScreenType::HOME);
}

LoadingPopup* BuildLoadingPopup(GameObject* canvas) {
  const LoadingScreen screen = BuildLoadingScreen(canvas, "Loading Popup");
  auto* loading = screen.root->AddComponent<LoadingPopup>();
  loading->progressBar = screen.bar;
  screen.root->SetActive(false);
  return loading;
}

}  // namespace

// Creates the whole home screen under one canvas and returns pointers to its parts. Call it after
// the power-up controllers exist, as `boosters` is handed on to the reward and spin builders.
HomeParts BuildHome(const std::vector<BasePowerUpController*>& boosters) {
  HomeParts parts;
  GameObject* canvas = GameObject::Create("Home Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kHomeSortingOrder;
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  // Weighs width and height equally. A 540 x 960 screen is half the reference both ways, so the
  // scale is 0.5 and a 180-unit stage covers 90 pixels. On 1080 x 2400 the ratios 1 and 1.25 blend
  // to about 1.12.
  scaler->matchWidthOrHeight = 0.5f;
  parts.canvas = canvas;

  // Before the bar's view, which asks it for the first page; on an object of its own, since a
  // second manager destroys the object it is on.
  GameObject* navState = GameObject::Create("Nav Bar Manager", canvas);
  parts.navBarManager = navState->AddComponent<NavBarManager>();
  // Until the spin screen finds a daily schedule, which content without wheels has not.
  parts.navBarManager->SetLocked(ScrollMenuType::DailySpin, true);
  // On the canvas, which stays active while the menu is hidden, so the path is made and
  // numbered when the scene wakes and can animate before the menu opens.
  parts.mainMenu = canvas->AddComponent<MainMenuManager>();

  GameObject* templates = GameObject::Create("Templates", canvas);
  templates->AddComponent<RectTransform>();
  // Switched off before anything is built under it, so the prefabs are not drawn and do not wake
  // as if they were part of the screen.
  templates->SetActive(false);
  parts.rewards = BuildRewardController(canvas, templates, boosters);

  BuildMainMenu(canvas, templates, boosters, parts);
  parts.settings = BuildSettingsPopup(canvas, "Main Menu Settings", ScreenType::HOME);
  BuildMainMenuNoConnection(canvas, parts);
  // Created after the menu and the other popups; later siblings are drawn on top, so the loading
  // screen can cover them.
  parts.loading = BuildLoadingPopup(canvas);
  return parts;
}

}  // namespace game::scene
