/*
 * Builds a loading screen that fills the given canvas and returns its root and progress bar.
 * Elements are added from back to front, sky first, and the caller moves the bar by setting the
 * slider's value.
 */
#include "game/scenes/loading_screen_builder.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/scenes/scene_look.h"
#include "game/scenes/ui_widgets.h"

namespace game::scene {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;

LoadingScreen BuildLoadingScreen(GameObject* canvas, const std::string& name) {
  RectTransform* panel = Stretch(canvas, name);
  AddImage(panel, SkySprite(), Color::White(), true);
  AddSkyRings(panel->gameObject());
  GameObject* root = panel->gameObject();
  Text* logo = AddText(root, "Logo", "Ringfall", {0, 220}, {900, 180}, 150, Color::White());
  Outline(logo, 8);
  AddIcon(root, "Ring", RingSprite(0.6f), {0, 20}, {150, 150}, palette::kGold);
  Outline(AddText(root, "Loading", "Loading...", {0, -140}, {600, 80}, 52, Color::White()), 3);

  RectTransform* track = Element(root, "Progress Bar", kAnchorCenter, {0, -240}, {640, 56});
  AddImage(track, ButtonSprite(28), palette::kShade, false)->type = Image::Type::Sliced;
  RectTransform* area = Stretch(track->gameObject(), "Fill Area");
  // The 8-unit inset leaves a 624 by 40 area inside the 640 by 56 track, so the fill's corners of
  // 20 are half its height, as the track's 28 are.
  area->SetOffsetMin({8, 8});
  area->SetOffsetMax({-8, -8});
  RectTransform* fill = Stretch(area->gameObject(), "Fill");
  AddImage(fill, ButtonSprite(20), palette::kGold, false)->type = Image::Type::Sliced;
  auto* slider = track->gameObject()->AddComponent<engine::Slider>();
  slider->fillRect = fill;
  slider->interactable = false;
  // Starts the bar empty without raising a change event.
  slider->SetValueWithoutNotify(0);
  return {root, slider};
}

}  // namespace game::scene
