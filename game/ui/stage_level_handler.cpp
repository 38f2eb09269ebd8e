/*
 * Draws one stage of a level path by switching its parts on or off and choosing between two looks.
 * SetLevelObject sets the stage up from scratch, and ShowFocusObject later changes only the focus
 * look. Both end up in ApplyLook for the number's face and the stage sprite, while fading is a
 * separate step that touches alpha alone.
 */
#include "game/ui/stage_level_handler.h"

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

#include <initializer_list>
#include <string>

namespace game {
namespace {

// Faded enough to tell done from to do, still readable.
constexpr float kCompletedAlpha = 0.6f;

void SetAlpha(engine::Graphic* graphic, float alpha) {
  if (graphic) graphic->color.a = alpha;
}

void Show(engine::Graphic* graphic, bool shown) {
  if (graphic) graphic->SetEnabled(shown);
}

}  // namespace

void StageLevelHandler::SetLevelObject(int level, bool hasFocus, bool isFirst, int gridLevel) {
  (void)gridLevel;
  // Below the first level there is no stage: nothing was completed before it.
  const bool exists = level >= 1;
  engine::Text* number = levelText.get();
  const std::initializer_list<engine::Graphic*> parts = {background.get(), number, pathImage.get(),
                                                         pathFillingImage.get()};
  // Only the graphics are disabled, not their game objects. Level 0 still gets the text "0" below,
  // but on a disabled number.
  for (engine::Graphic* part : parts) Show(part, exists);
  if (number) number->text = std::to_string(level);
  // The marker follows hasFocus alone; a level below 1 does not hide it.
  if (engine::GameObject* focus = focusObject.get()) focus->SetActive(hasFocus);
  this->hasFocus = hasFocus;
  if (isFirst) DecreaseOpacity();
  if (hardLevelObject) hardLevelObject->SetActive(false);
  ApplyLook(hasFocus);
}

void StageLevelHandler::ShowFocusObject(bool enable) {
  if (engine::GameObject* focus = focusObject.get()) focus->SetActive(enable);
  ApplyLook(enable);
  if (hardLevelObject) hardLevelObject->SetActive(false);
}

void StageLevelHandler::DecreaseOpacity() {
  SetAlpha(background.get(), kCompletedAlpha);
  SetAlpha(levelText.get(), kCompletedAlpha);
  SetAlpha(hardLevelLeftText.get(), kCompletedAlpha);
  SetAlpha(hardLevelRightText.get(), kCompletedAlpha);
  // The path image is kept opaque while the rest fades, and the filling image's alpha is left
  // alone.
  SetAlpha(pathImage.get(), 1);
}

void StageLevelHandler::ApplyLook(bool focused) {
  // The same index picks from fontAssets and stageImages, so both arrays must keep normal at 0 and
  // focused at 1.
  const std::size_t face = focused ? 1 : 0;
  if (engine::Text* number = levelText.get()) {
    number->bold = fontAssets[face].bold;
    number->outline = fontAssets[face].outline;
  }
  engine::Image* stage = background.get();
  // A face without a sprite leaves the current sprite showing.
  if (stage && stageImages[face]) stage->sprite = stageImages[face];
}

}  // namespace game
