/*
 * Fills in a slice's text, picture and face, skipping parts that are not wired.
 */
#include "game/dailyspin/spin_slice_handler.h"

#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/reward_base.h"

namespace game {

void SpinSliceHandler::InitializeSpinSlice(const std::string& value,
                                           std::shared_ptr<engine::Sprite> sprite) {
  if (engine::Text* amount = AmountDescription.get()) amount->text = value;
  if (engine::Image* picture = image.get()) {
    picture->sprite = std::move(sprite);
    // Has to follow the sprite's assignment, as the native size is that of the current sprite.
    picture->SetNativeSize();
  }
}

// For 45 degrees the fill is 0.125 and the content turns by -22.5, to the middle of the face.
void SpinSliceHandler::SetShare(float degrees, engine::Color color) {
  if (engine::Image* face = wedge.get()) {
    face->fillAmount = degrees / 360;
    face->color = color;
  }
  // The face runs clockwise, towards lower angles, from the object's up.
  if (engine::Transform* carried = content.get())
    carried->SetLocalEulerAngles({0, 0, -degrees / 2});
}

std::string SpinSliceHandler::ValueText(const RewardBase& reward) {
  const std::string amount = std::to_string(reward.Amount);
  return reward.RewardType == RewardType::GOLD ? amount : "x" + amount;
}

std::shared_ptr<engine::Sprite> SpinSliceHandler::PictureOf(const RewardBase& reward) {
  // The pointer form of the cast gives null, not an exception, for a reward that is no
  // IDailyReward.
  const auto* daily = dynamic_cast<const IDailyReward*>(&reward);
  return daily ? daily->Image() : nullptr;
}

}  // namespace game
