#include "game/scenes/onboarding_builder.h"

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/art/pointing_hand.h"
#include "game/scenes/scene_look.h"
#include "game/scenes/ui_widgets.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/level_hint_controller.h"

#include <string>

namespace game::scene {

namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Keyframe;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

// Places in canvas units from the middle of the 1080 x 1920 screen, y up. The board is drawn by
// the camera, so the places over it suit the reference screen.
/// The onboarding panel and the hint banner: between the red line and the swipe track.
constexpr Vector2 kMessageAt{0, 160};
constexpr Vector2 kPanelSize{860, 190};
constexpr Vector2 kBannerSize{980, 124};
/// The height of the swipe track, where the fingertip touches.
constexpr float kSwipeY = -120;
constexpr float kTrackHalfWidth = 270;
constexpr float kHandWidth = 170;
// The highlights of the board, in canvas units from the top of the screen: the column under
// the spawn point that a new piece falls down, and the band around the red line.
constexpr float kColumnTop = 400;
constexpr float kColumnHalfWidth = 130;
constexpr float kRedLineBandTop = 622;
constexpr float kRedLineBandBottom = 722;

/// A dimming backdrop between `anchorMin` and `anchorMax`, inset by the offsets; it starts
/// taking taps only when its message asks it to.
Image* AddBackdrop(GameObject* highlight, const std::string& name, Vector2 anchorMin,
                   Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
  RectTransform* rect = Element(highlight, name, anchorMin, {0, 0}, {0, 0});
  rect->anchorMax = anchorMax;
  rect->SetOffsetMin(offsetMin);
  rect->SetOffsetMax(offsetMax);
  return AddImage(rect, nullptr, palette::kDim, false);
}

GameObject* AddHighlight(GameObject* hud, const std::string& name) {
  GameObject* highlight = Stretch(hud, name)->gameObject();
  highlight->SetActive(false);
  return highlight;
}

/// Message 1 lights the goal bar, message 2 the column a new piece falls down, message 3 the
/// red line; the rest of the screen dims.
void BuildHighlights(GameObject* hud, CanvasController& canvas, const RectTransform& goalBar) {
  auto& backdrops = canvas.onboardingBGImages;
  const Vector2 at = goalBar.anchoredPosition();
  const Vector2 half = goalBar.sizeDelta * 0.5f;
  const float barTop = -at.y - half.y, barBottom = -at.y + half.y;  // from the top
  canvas.tutorial_1 = AddHighlight(hud, "Goals Highlight");
  backdrops[0] = AddBackdrop(canvas.tutorial_1, "Above", {0, 1}, {1, 1}, {0, -barTop}, {0, 0});
  backdrops[1] = AddBackdrop(canvas.tutorial_1, "Beside", {0, 1}, {0.5f, 1}, {0, -barBottom},
                             {at.x - half.x, -barTop});
  backdrops[2] = AddBackdrop(canvas.tutorial_1, "Below", {0, 0}, {1, 1}, {0, 0}, {0, -barBottom});

  canvas.tutorial_2 = AddHighlight(hud, "Spawn Column Highlight");
  backdrops[3] = AddBackdrop(canvas.tutorial_2, "Above", {0, 1}, {1, 1}, {0, -kColumnTop}, {0, 0});
  backdrops[4] = AddBackdrop(canvas.tutorial_2, "Left", {0, 0}, {0.5f, 1}, {0, 0},
                             {-kColumnHalfWidth, -kColumnTop});
  backdrops[5] = AddBackdrop(canvas.tutorial_2, "Right", {0.5f, 0}, {1, 1}, {kColumnHalfWidth, 0},
                             {0, -kColumnTop});

  canvas.tutorial_3 = AddHighlight(hud, "Red Line Highlight");
  backdrops[6] =
      AddBackdrop(canvas.tutorial_3, "Above", {0, 1}, {1, 1}, {0, -kRedLineBandTop}, {0, 0});
  backdrops[7] =
      AddBackdrop(canvas.tutorial_3, "Below", {0, 0}, {1, 1}, {0, 0}, {0, -kRedLineBandBottom});
}

/// The swipe overlay: a track with an arrow at each end and the hand touching it. The hand's
/// origin is where the hand routine moves it; its picture hangs so that the fingertip lies half
/// the turning points' offset to the left of it, so it swipes evenly about the middle.
void BuildSwipeTutorial(GameObject* hud, CanvasController& canvas) {
  RectTransform* panel = Stretch(hud, "Tutorial Panel");
  canvas.tutorialPanel = panel->gameObject();
  RectTransform* swipe = Stretch(panel->gameObject(), "Horizontal Tutorial Panel");
  canvas.horizontalTutorialPanel = swipe->gameObject();

  RectTransform* track =
      Element(swipe->gameObject(), "Track", kAnchorCenter, {0, kSwipeY}, {kTrackHalfWidth * 2, 24});
  AddImage(track, ButtonSprite(12), Color::White().WithAlpha(0.35f), false)->type =
      Image::Type::Sliced;
  for (const float side : {-1.0f, 1.0f}) {
    Image* arrow = AddIcon(swipe->gameObject(), side < 0 ? "Left Arrow" : "Right Arrow",
                           IconSprite(art::IconKind::Back),
                           {side * (kTrackHalfWidth + 36), kSwipeY}, {48, 48});
    arrow->transform().SetLocalScale({-side, 1, 1});  // the icon points left
  }

  const float fingertipX = -(canvas.maxPosX + canvas.minPosX) / 2;
  const Vector2 handSize{kHandWidth, kHandWidth * art::kPointingHandAspect};
  RectTransform* hand =
      Element(swipe->gameObject(), "Hand", kAnchorCenter, {canvas.minPosX, kSwipeY}, handSize);
  canvas.handIcon = hand;
  AddIcon(hand->gameObject(), "Touch", GlowSprite(), {fingertipX, 0}, {120, 120});
  const Vector2 picture{fingertipX - art::kPointingHandFingertip.x * handSize.x,
                        -art::kPointingHandFingertip.y * handSize.y};
  AddIcon(hand->gameObject(), "Picture", HandSprite(), picture, handSize);

  swipe->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(false);
}

/// The text panel sits outside the tutorial panel: the first drag hides that at once, while
/// the text panel still scales down.
void BuildOnboardingPanel(GameObject* hud, CanvasController& canvas) {
  RectTransform* panel = Element(hud, "Onboarding Panel", kAnchorCenter, kMessageAt, kPanelSize);
  AddPanel(panel, 48, palette::kCard, false);
  Text* text = AddParagraph(panel->gameObject(), "Onboarding Text", "", {0, 4},
                            kPanelSize - Vector2{90, 40}, 46, palette::kInk);
  text->bold = true;
  text->alignment = engine::TextAnchor::MiddleCenter;
  canvas.onboardingPanel = &panel->transform();
  canvas.onboardingText = text;
  // A pop: past full size, then settling; closing swells a little before it shrinks away.
  canvas.scaleUpCurve =
      AnimationCurve{Keyframe{0, 0, 0, 3.2f}, Keyframe{0.65f, 1.1f, 0, 0}, Keyframe{1, 1, 0, 0}};
  canvas.scaleDownCurve =
      AnimationCurve{Keyframe{0, 1, 0, 0}, Keyframe{0.3f, 1.06f, 0, 0}, Keyframe{1, 0, -2.5f, 0}};
  panel->transform().SetLocalScale({0, 0, 0});
  panel->gameObject()->SetActive(false);
}

LevelHintController* BuildHintBanner(GameObject* hud) {
  RectTransform* holder = Stretch(hud, "Level Hints");
  auto* hints = holder->gameObject()->AddComponent<LevelHintController>();
  RectTransform* banner =
      Element(holder->gameObject(), "Hint Banner", kAnchorCenter, kMessageAt, kBannerSize);
  auto* group = banner->gameObject()->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  AddPanel(banner, 56, palette::kCard, false);
  hints->hintImage =
      AddIcon(banner->gameObject(), "Picture", nullptr, {-kBannerSize.x / 2 + 70, 0}, {84, 84});
  Text* text = AddText(banner->gameObject(), "Text", "", {50, 3}, {kBannerSize.x - 190, 100}, 42,
                       palette::kInk);
  text->bestFit = true;
  text->bestFitMinSize = 30;
  hints->hintBanner = banner->gameObject();
  hints->hintGroup = group;
  hints->hintText = text;
  banner->gameObject()->SetActive(false);
  return hints;
}

}  // namespace

LevelHintController* BuildOnboarding(GameObject* hud, CanvasController& canvas,
                                     const RectTransform& goalBarPlace) {
  BuildHighlights(hud, canvas, goalBarPlace);
  BuildSwipeTutorial(hud, canvas);
  BuildOnboardingPanel(hud, canvas);
  return BuildHintBanner(hud);
}

}  // namespace game::scene
