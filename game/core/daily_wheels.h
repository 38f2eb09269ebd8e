#pragma once

#include "game/core/booster_settings.h"
#include "game/economy/reward_type.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The picture a wheel's slice shows for its reward: one coin, a few, a heap, or a booster.
enum class RewardPicture { Coin, Coins, CoinPile, Hammer, ColorfulBall, BombBall, Plane };

inline constexpr std::array<RewardPicture, 7> kRewardPictures = {
    RewardPicture::Coin,   RewardPicture::Coins,        RewardPicture::CoinPile,
    RewardPicture::Hammer, RewardPicture::ColorfulBall, RewardPicture::BombBall,
    RewardPicture::Plane};

/// The picture's name, spelled as the enumerator.
std::string_view ToString(RewardPicture picture);
/// The reward type a slice with this picture gives: coins for the coin pictures, else the
/// booster pictured.
RewardType PictureKind(RewardPicture picture);

/// One slice of a wheel: what it gives and the picture it shows.
struct WheelReward {
  ::game::RewardType RewardType = ::game::RewardType::GOLD;
  int Amount = 1;
  RewardPicture Picture = RewardPicture::Coin;
};

/// One wheel of the daily cycle.
struct DailyWheel {
  std::string Name;
  std::string Description;
  /// Spins offered on a day of this wheel: the first free, each further one for a video.
  int DailyCount = 1;
  /// The slices in order round the wheel.
  std::vector<WheelReward> Rewards;
};

/// Spins a day can offer at most: the spin screen has room for this many markers.
inline constexpr int kMaxDailyCount = 5;

/// Whether a wheel of `slices` rewards can be drawn: 2 to 12 slices, each a whole number of
/// degrees, so that they meet all round the wheel.
bool IsWheelSliceCount(int slices);

/// Reads content/daily_spin.json, the cycle of daily wheels in order: a wheel after another on
/// each new day, back to the first after the last. Refused: no wheel, an empty label, spins a
/// day outside 1 to kMaxDailyCount, a slice count the wheel cannot share evenly, an amount below
/// 1, a booster reward whose booster is not among `boosters` (those of boosters.json), and a
/// picture of another kind than its reward. On failure `error` is one line naming the file and
/// field, and `out` is kept.
bool ParseDailyWheels(std::string_view text, std::string_view fileName,
                      const std::vector<BoosterSettings>& boosters, std::vector<DailyWheel>& out,
                      std::string& error);
bool LoadDailyWheels(const std::filesystem::path& file,
                     const std::vector<BoosterSettings>& boosters, std::vector<DailyWheel>& out,
                     std::string& error);

}  // namespace game
