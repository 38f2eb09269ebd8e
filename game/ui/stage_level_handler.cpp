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
  const std::initializer_list<engine::Graphic*> parts = {background, levelText, pathImage,
                                                         pathFillingImage};
  for (engine::Graphic* part : parts) Show(part, exists);
  if (levelText) levelText->text = std::to_string(level);
  if (focusObject) focusObject->SetActive(hasFocus);
  this->hasFocus = hasFocus;
  if (isFirst) DecreaseOpacity();
  if (hardLevelObject) hardLevelObject->SetActive(false);
  ApplyLook(hasFocus);
}

void StageLevelHandler::ShowFocusObject(bool enable) {
  if (focusObject) focusObject->SetActive(enable);
  ApplyLook(enable);
  if (hardLevelObject) hardLevelObject->SetActive(false);
}

void StageLevelHandler::DecreaseOpacity() {
  SetAlpha(background, kCompletedAlpha);
  SetAlpha(levelText, kCompletedAlpha);
  SetAlpha(hardLevelLeftText, kCompletedAlpha);
  SetAlpha(hardLevelRightText, kCompletedAlpha);
  SetAlpha(pathImage, 1);
}

void StageLevelHandler::RemapReferences(const engine::CloneMap& map) {
  levelText = map.Remap(levelText);
  focusObject = map.Remap(focusObject);
  background = map.Remap(background);
  pathImage = map.Remap(pathImage);
  pathFillingImage = map.Remap(pathFillingImage);
  hardLevelObject = map.Remap(hardLevelObject);
  hardLevelLeftText = map.Remap(hardLevelLeftText);
  hardLevelRightText = map.Remap(hardLevelRightText);
}

void StageLevelHandler::ApplyLook(bool focused) {
  const std::size_t face = focused ? 1 : 0;
  if (levelText) {
    levelText->bold = fontAssets[face].bold;
    levelText->outline = fontAssets[face].outline;
  }
  if (background && stageImages[face]) background->sprite = stageImages[face];
}

}  // namespace game
