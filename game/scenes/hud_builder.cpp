/*
 * Builds the gameplay canvas: HUD, onboarding, booster bar, results and the goal template.
 * BuildHud makes the canvas, its controller and the entrance component first, then passes them to
 * helpers that add elements and store pointers twice over, in HudParts for the managers and in the
 * entrance for its animation. The order of the calls is the drawing order, later siblings over
 * earlier ones. The restart, settings, next and double-coin buttons look up EventManager::instance
 * or CanvasController::instance at the press, so they hold no pointer to either.
 */
#include "game/scenes/hud_builder.h"

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/art/prop_art.h"
#include "game/art/ui_art.h"
#include "game/core/event_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/scenes/hud_labels.h"
#include "game/scenes/onboarding_builder.h"
#include "game/scenes/popup_builder.h"
#include "game/scenes/scene_look.h"
#include "game/scenes/ui_widgets.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/confetti.h"
#include "game/ui/level_start_animation_controller.h"
#include "game/ui/star.h"
#include "game/ui/ui_animation.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace game::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

constexpr Vector2 kTop = kAnchorTop;
constexpr Vector2 kCenter = kAnchorCenter;

// HUD places, canvas units from the top centre of the 1080 x 1920 screen.
constexpr Vector2 kCoinPanelAt{-375, -95};
constexpr Vector2 kCoinPanelSize{250, 92};
constexpr Vector2 kLevelLabelAt{0, -95};
// The buttons' centres are 110 units apart. At the entrance's largest size they are 84 * 1.24 =
// 104 units wide, so they still do not touch; a larger side or a smaller gap needs that sum
// checked again.
constexpr Vector2 kRestartAt{455, -95};
constexpr Vector2 kSettingsAt{345, -95};
constexpr float kRestartSide = 84;  // the entrance pops both buttons in at 1.24 times this
// The moves counter spans x from -500 to -300 and the goal bar from 115 - 390 = -275 to 505, which
// leaves 25 units between them and keeps both inside the screen's half width of 540.
constexpr Vector2 kMovesAt{-400, -290};
constexpr Vector2 kMovesSize{200, 200};
constexpr Vector2 kGoalsAt{115, -290};
constexpr Vector2 kGoalsSize{780, 200};
constexpr Vector2 kGoalIconSize{136, 176};
// Where the entrance brings the goal bar and the moves counter from.
constexpr Vector2 kGoalsIntroAt{0, -800};
// The screen's middle is at y -960. The goal bar starts over -900 to -700 and the moves counter
// over -1160 to -960, so they wait one above the other, 60 units apart.
constexpr Vector2 kMovesIntroAt{0, -1060};
// The win panel comes in, then its stars pop one after another (seconds).
constexpr float kWinPanelInSeconds = 0.35f;
// Counted from the moment the panel shows, so the stars pop at 0.3, 0.55 and 0.8 seconds; the
// first starts 0.05 seconds before the panel has finished growing.
constexpr float kFirstStarAt = 0.3f;
constexpr float kStarInterval = 0.25f;
constexpr int kConfettiPieces = 64;

// A plain function, because AddHudButton takes a function pointer and so accepts no capturing
// lambda. A press while there is no event manager does nothing.
void RaiseRestart() {
  if (EventManager* hub = EventManager::instance) hub->ClickRestartButton();
}

void OpenSettings() {
  if (CanvasController* canvas = CanvasController::instance) canvas->OnClickSettingButton();
}

/// A square top-bar button with rounded corners showing `icon`.
RectTransform* AddHudButton(GameObject* hud, const std::string& name, Vector2 at, Color color,
                            art::IconKind icon, void (*onClick)()) {
  RectTransform* rect = Element(hud, name, kTop, at, {kRestartSide, kRestartSide});
  Image* face = AddButtonFace(rect, 24, color);
  auto* button = rect->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = face;
  button->onClick.Add(onClick);
  AddIcon(rect->gameObject(), "Icon", IconSprite(icon), {0, 4}, {52, 52});
  return rect;
}

void RaiseNext() {
  if (EventManager* hub = EventManager::instance) hub->ClickNextButton();
}

// Makes the goal icon that is copied for the goal bar. Measured from the icon's centre, the
// picture covers y -32 to 80 and the count -86 to -34, so they stay apart inside the 176-unit
// height.
GoalImageHandler* BuildGoalTemplate(GameObject* holder) {
  RectTransform* icon = Element(holder, "Goal Icon", kTop, {0, 0}, kGoalIconSize);
  auto* handler = icon->gameObject()->AddComponent<GoalImageHandler>();
  handler->goalImage = AddIcon(icon->gameObject(), "Picture", nullptr, {0, 24}, {112, 112});
  handler->goalText =
      AddText(icon->gameObject(), "Count", "0", {0, -60}, {136, 52}, 46, palette::kInk);
  // The check takes the same place as the count and starts hidden, so whatever shows it has to
  // deal with the number beneath it.
  RectTransform* check = Element(icon->gameObject(), "Check", kCenter, {0, -60}, {58, 58});
  AddImage(check, DiscSprite(), palette::kGreen, false);
  AddIcon(check->gameObject(), "Tick", IconSprite(art::IconKind::Check), {0, 0}, {38, 38});
  check->gameObject()->SetActive(false);
  handler->checkIcon = check->gameObject();
  return handler;
}

/// The coin counter of the top bar, under `parent`: a dark pill with the coin and the balance.
CoinCounterText* AddCoinCounter(GameObject* parent) {
  RectTransform* coins = Element(parent, "Coin Panel", kTop, kCoinPanelAt, kCoinPanelSize);
  // 46 is half the panel's height of 92, which rounds the ends fully; slicing keeps those ends in
  // shape while the middle stretches to the width. The reward pill pairs 50 with 100 in the same
  // way.
  AddImage(coins, ButtonSprite(46), palette::kShade, true)->type = Image::Type::Sliced;
  // BuildResults finds this child by the name "Coin", so the name must change in both places or in
  // neither.
  AddIcon(coins->gameObject(), "Coin", CoinSprite(), {-82, 0}, {78, 78});
  Text* coinText =
      AddText(coins->gameObject(), "Amount", "0", {34, 2}, {150, 80}, 46, Color::White());
  Outline(coinText, 2);
  auto* counter = coins->gameObject()->AddComponent<CoinCounterText>();
  counter->text = coinText;
  return counter;
}

void BuildTopBar(GameObject* hud, HudParts& parts, LevelStartAnimationController& entrance) {
  entrance._currencyPanel = &AddCoinCounter(hud)->transform();

  Text* level = AddText(hud, "Level Label", "Level 1", kLevelLabelAt, {420, 90}, 54, Color::White(),
                        true, kTop);
  Outline(level);
  // "Level 1" is a placeholder until this component writes the real number in its Start.
  level->gameObject()->AddComponent<LevelLabel>()->text = level;

  RectTransform* restart = AddHudButton(hud, "Restart Button", kRestartAt, palette::kOrange,
                                        art::IconKind::Restart, RaiseRestart);
  parts.restartButton = restart;
  entrance._restartButton = &restart->transform();
  RectTransform* settings = AddHudButton(hud, "Settings Button", kSettingsAt, palette::kViolet,
                                         art::IconKind::Settings, OpenSettings);
  parts.settingsButton = settings;
  entrance._settingsButton = &settings->transform();
}

/// Returns the place the goal bar settles in.
RectTransform* BuildGoalsAndMoves(GameObject* hud, HudParts& parts,
                                  LevelStartAnimationController& entrance) {
  // Marks of the HUD places the entrance slides the panels to.
  entrance._goalsBackgroundTransform =
      &Element(hud, "Goals Background Mark", kTop, kGoalsAt, kGoalsSize)->transform();
  // The marks are empty elements with the same parent, anchor and size as the panels they stand
  // for, so a panel that takes over its mark's position lands exactly on its HUD place.
  RectTransform* goalsPlace = Element(hud, "Goals Panel Mark", kTop, kGoalsAt, kGoalsSize);
  entrance._goalPanelTransform = &goalsPlace->transform();
  entrance._movePanelTransform =
      &Element(hud, "Moves Panel Mark", kTop, kMovesAt, kMovesSize)->transform();

  // The card and the row of icons are separate elements, so the layout group arranges the icons
  // alone. Both start and end at the same places, and the card is made first to lie underneath.
  RectTransform* background = Element(hud, "Goals Background", kTop, kGoalsIntroAt, kGoalsSize);
  AddPanel(background, 44, palette::kCard);
  entrance._goalsBackground = &background->transform();

  RectTransform* goals = Element(hud, "Goals Panel", kTop, kGoalsIntroAt, kGoalsSize);
  auto* layout = goals->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->childAlignment = TextAnchor::MiddleCenter;
  // The icons keep the size of their template. With 10 units of padding on each side 760 remain:
  // five icons take 5 * 136 + 4 * 8 = 712 and fit, six would take 856 and spill over.
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  layout->spacing = 8;
  layout->padding = {10, 10, 10, 10};
  parts.goalGrid = &goals->transform();
  parts.goalLayout = layout;
  entrance._goalsPanel = &goals->transform();

  RectTransform* moves = Element(hud, "Moves Panel", kTop, kMovesIntroAt, kMovesSize);
  AddPanel(moves, 44, palette::kViolet);
  Text* header =
      AddText(moves->gameObject(), "Moves Header", "Moves", {0, 56}, {190, 50}, 38, Color::White());
  Text* count =
      AddText(moves->gameObject(), "Moves Text", "0", {0, -18}, {190, 110}, 88, Color::White());
  Outline(count, 3);
  parts.movesPanel = moves->gameObject();
  parts.movesText = count;
  entrance._movesPanel = moves;
  entrance._movesHeader = header->rectTransform();
  entrance._movesText = count;
  // The mark is returned and not the panel, since the panel still stands at its starting place
  // when the onboarding is built around the goal bar.
  return goalsPlace;
}

void BuildNotices(GameObject* hud, HudParts& parts) {
  // Shown from the moment the count reaches 0 until the board has settled.
  Text* lastMove = AddText(hud, "Last Move", "No moves left!", {0, -800}, {600, 90}, 62,
                           palette::kOrange, true, kTop);
  Outline(lastMove, 4);
  lastMove->gameObject()->SetActive(false);
  parts.lastMove = lastMove;
}

/// Scales `element` from nothing to full size with an overshoot each time it shows, on real time.
void AddScaleIn(engine::GameObject* element, float seconds) {
  auto* animation = element->AddComponent<UIAnimation>();
  animation->Duration = seconds;
  AnimatedProperties scale;
  scale.AnimationType = AnimationType::Scale;
  scale.EaseType = engine::Ease::OutBack;
  // Just the end is set; the start stays at the entry's default of zero, which the empty entry in
  // AddPoppingStar relies on too.
  scale.scaleEnd = engine::Vector3::One();
  animation->Animations.push_back(scale);
}

/// A win star that hides as the panel shows and pops in `at` seconds later.
void AddPoppingStar(GameObject* win, const std::string& name, Vector2 place, float side, float at) {
  // Made on the first call and shared by the three stars; the 160-pixel picture is shown at full
  // size in the middle and scaled down to 120 at the sides.
  static const auto sprite = Cached("scene.star", 100, {160, 160}, [] { return art::Star(160); });
  GameObject* star = AddIcon(win, name, sprite, place, {side, side})->gameObject();
  // Both callbacks below hold this reference by value and test it before use, so they do nothing
  // once it no longer points to a star.
  const engine::Ref<Star> pop = star->AddComponent<Star>();
  // Held at scale 0 until its turn; then the pop grows it past full size and settles it there.
  auto* wait = star->AddComponent<UIAnimation>();
  wait->Delay = at;
  // With no duration the entry ends as soon as its delay has run out, which makes OnComplete the
  // star's timer.
  wait->Duration = 0;
  wait->Animations.push_back({});  // a scale entry from nothing to nothing
  wait->OnStart.Add([pop] {
    if (pop) pop->Reset();
  });
  wait->OnComplete.Add([pop] {
    if (pop) pop->StarAnim();
  });
}

/// Paper confetti bursting from the top of the win panel; hidden until shown.
GameObject* AddWinConfetti(GameObject* win) {
  constexpr std::array<Color, 7> kColors = {palette::kRed,
                                            palette::kOrange,
                                            palette::kGold,
                                            palette::kGreen,
                                            Color::Rgba8(59, 155, 245),
                                            palette::kViolet,
                                            Color::Rgba8(255, 111, 183)};
  RectTransform* confetti = Element(win, "Confetti", kCenter, {0, 300}, {10, 10});
  for (int i = 0; i < kConfettiPieces; ++i) {
    // Strips and dots of a few sizes, the colours in turn.
    const bool dot = i % 4 == 3;
    // Strips are 18, 24 or 30 wide by i % 3, and each fourth piece is a dot, 16 of the 64. With
    // seven colours the mix of shape, width and colour repeats only after 84 pieces, more than are
    // made.
    const Vector2 size = dot ? Vector2{22, 22} : Vector2{18.0f + 6 * (i % 3), 34};
    RectTransform* piece = Element(confetti->gameObject(), "Piece", kCenter, {0, 0}, size);
    AddImage(piece, dot ? DiscSprite() : nullptr, kColors[i % kColors.size()], false);
  }
  confetti->gameObject()->AddComponent<Confetti>();
  // Switched off on its own, so showing the win panel does not start the confetti; it has to be
  // shown separately.
  confetti->gameObject()->SetActive(false);
  return confetti->gameObject();
}

// Builds the win panel and the fail popup under one dimmed full-screen panel. That panel and the
// win panel are each left inactive, so both must be activated for a win to show.
void BuildResults(GameObject* canvas, HudParts& parts) {
  RectTransform* finish = Stretch(canvas, "Finish Panel");
  RaiseOverPlay(finish->gameObject());
  AddImage(finish, nullptr, palette::kDim, true);
  parts.finishPanel = finish->gameObject();
  // Over the dimmed HUD, at the place of its counter: the reward's coins fly into it.
  CoinCounterText* counter = AddCoinCounter(finish->gameObject());
  // The counter reads this flag when it subscribes, in OnEnable and Start, so it is set here,
  // before the results are first shown.
  counter->followsFlights = true;
  parts.finishCounterCoin = &counter->gameObject()->Find("Coin")->transform();

  RectTransform* win = Element(finish->gameObject(), "Win Panel", kCenter, {0, 40}, {820, 720});
  AddPanel(win, 56, palette::kCard);
  AddScaleIn(win->gameObject(), kWinPanelInSeconds);
  parts.levelCompleted = AddText(win->gameObject(), "Level Completed", "Level  1", {0, 250},
                                 {760, 90}, 68, palette::kInk);
  AddText(win->gameObject(), "Completed", "Completed!", {0, 160}, {760, 80}, 58, palette::kGreen);
  AddPoppingStar(win->gameObject(), "Star Left", {-170, 20}, 120, kFirstStarAt);
  AddPoppingStar(win->gameObject(), "Star Middle", {0, 40}, 160, kFirstStarAt + kStarInterval);
  AddPoppingStar(win->gameObject(), "Star Right", {170, 20}, 120, kFirstStarAt + 2 * kStarInterval);
  RectTransform* reward = Element(win->gameObject(), "Reward", kCenter, {0, -110}, {360, 100});
  AddImage(reward, ButtonSprite(50), palette::kShade.WithAlpha(0.18f), false)->type =
      Image::Type::Sliced;
  parts.finishCoin =
      &AddIcon(reward->gameObject(), "Coin", CoinSprite(), {-100, 0}, {80, 80})->transform();
  parts.finishCurrency =
      AddText(reward->gameObject(), "Amount", "0", {40, 2}, {200, 90}, 60, palette::kInk);
  // From level 5 the two buttons stand side by side at 0.7 scale, 300 units apart.
  parts.nextButton = AddButton(win->gameObject(), "Next Button", {0, -255}, {420, 140},
                               palette::kGreen, "Next", RaiseNext);
  // Takes the same place as the Next button, which works because it starts hidden and Next then
  // stands alone in the centre. Side by side at 0.7 scale each is 420 * 0.7 = 294 wide, leaving 6
  // units between them.
  parts.doubleCoinButton =
      AddVideoButton(win->gameObject(), "Double Coin Button", {0, -255}, {420, 140},
                     palette::kViolet, "2x Coins", [] {
                       if (CanvasController* canvas = CanvasController::instance) {
                         canvas->OnClickDoubleCoinButton();
                       }
                     });
  // Read at 0.7 scale: larger type than the offers' video buttons.
  parts.doubleCoinButton->gameObject()->Find("Label")->GetComponent<Text>()->fontSize = 48;
  parts.doubleCoinButton->gameObject()->SetActive(false);
  parts.winConfetti = AddWinConfetti(win->gameObject());
  win->gameObject()->SetActive(false);
  parts.winPanel = win->gameObject();

  const FailPopup fail = BuildFailPopup(finish->gameObject());
  parts.failPanel = fail.popup.panel;
  parts.failPopup = fail.popup.body;
  parts.levelFailed = fail.title;
  parts.failCause = fail.cause;

  finish->gameObject()->SetActive(false);
}

}  // namespace

// Builds the whole canvas and returns pointers into it; the scene objects themselves stay under
// the canvas. The steps depend on each other: the entrance must exist before the top bar and goals
// fill it in, and the goal place before the onboarding.
HudParts BuildHud(const std::vector<BoosterSettings>& boosters) {
  HudParts parts;
  GameObject* canvasObject = GameObject::Create("Game Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  parts.canvas = canvasObject;
  // Added before the children because BuildOnboarding below takes a reference to it.
  parts.canvasController = canvasObject->AddComponent<CanvasController>();

  // The backdrop dims the board while the HUD comes in, then fades away.
  Image* backdrop = AddImage(Stretch(canvasObject, "Backdrop"), nullptr, palette::kDim, false);

  RectTransform* hud = Stretch(canvasObject, "HUD");
  // Transparent but active, so its components can run while the entrance still has to fade it in
  // through this same group.
  hud->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0;
  parts.gamePanel = hud->gameObject();

  // A sibling of the HUD and not its child, so deactivating the game panel does not stop the
  // entrance.
  GameObject* entranceObject = GameObject::Create("HUD Entrance", canvasObject);
  entranceObject->AddComponent<RectTransform>();
  auto* entrance = entranceObject->AddComponent<LevelStartAnimationController>();
  entrance->_canvasGroup = hud->gameObject()->GetComponent<engine::CanvasGroup>();
  entrance->_background = backdrop;
  entrance->_testPanel = &hud->transform();
  parts.entrance = entrance;

  BuildTopBar(hud->gameObject(), parts, *entrance);
  const RectTransform* goalsPlace = BuildGoalsAndMoves(hud->gameObject(), parts, *entrance);
  BuildNotices(hud->gameObject(), parts);
  // Over the rest of the HUD, under the results.
  parts.levelHints = BuildOnboarding(hud->gameObject(), *parts.canvasController, *goalsPlace);
  parts.boosters = BuildBoosterBar(canvasObject, hud->gameObject(), boosters);
  // Built after the HUD and the booster bar, so that its dimmed panel covers both.
  BuildResults(canvasObject, parts);

  GameObject* templates = GameObject::Create("Templates", canvasObject);
  templates->AddComponent<RectTransform>();
  // The inactive holder hides the goal template while the template itself stays active, so a copy
  // placed under an active parent shows without being switched on.
  templates->SetActive(false);
  parts.goalTemplate = BuildGoalTemplate(templates);
  return parts;
}

}  // namespace game::scene
