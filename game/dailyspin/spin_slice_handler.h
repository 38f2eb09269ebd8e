#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class RewardBase;

/// One slice of the daily wheel, or the won reward in the reward panel: the reward's picture
/// and its amount. On the wheel it also has its face, a share of the wheel's disc.
class SpinSliceHandler final : public engine::Component {
 public:
  engine::Required<engine::Text> AmountDescription{this, "AmountDescription"};
  engine::Required<engine::Image> image{this, "image"};
  /// The face: a disc filled clockwise from the slice object's up over the slice's share.
  engine::Optional<engine::Image> wedge{this, "wedge"};
  /// The picture and the amount, turned to the middle of the face.
  engine::Optional<engine::Transform> content{this, "content"};

  /// Shows `value` and `sprite`, the picture at its native size.
  void InitializeSpinSlice(const std::string& value, std::shared_ptr<engine::Sprite> sprite);
  /// Gives the face `degrees` of the wheel in `color`, the content turned to its middle.
  void SetShare(float degrees, engine::Color color);

  /// A reward's amount as a slice writes it: the coins ("150"), or the boosters ("x2").
  static std::string ValueText(const RewardBase& reward);
  /// The picture a daily reward carries; nullptr for another reward.
  static std::shared_ptr<engine::Sprite> PictureOf(const RewardBase& reward);
};

}  // namespace game
