#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

class RewardBase;

/// A wheel of the daily cycle: an authored record that never changes once made.
class DaiyLuck {
 public:
  virtual ~DaiyLuck() = default;

  std::string Name;
  std::string Description;
  /// Spins offered on a day of this wheel: the first free, each further one for a video.
  int DailyCount = 1;
  /// The slices in order round the wheel; each is a `SpinGoldReward` or `SpinPowerupReward`,
  /// which carry the slice's picture.
  std::vector<std::shared_ptr<const RewardBase>> Rewards;

 protected:
  DaiyLuck() = default;
};

/// The one kind of daily wheel: every entry of the cycle is one.
class SpinLuck final : public DaiyLuck {};

}  // namespace game
