/*
 * Builds the cycle of daily wheels from JSON and refuses the first value that breaks a rule.
 * ParseDailyWheels and LoadDailyWheels differ only in where the text comes from; both hand the
 * parsed JSON to ReadWheels, which goes down through ReadWheel to ReadReward. Each level passes
 * its field path on, so an error names the exact slice. The settings of the boosters must be
 * loaded beforehand, since rewards are checked against them. The remaining helpers list the
 * accepted values for the messages.
 */
#include "game/core/daily_wheels.h"

#include "game/core/detail/json_reader.h"

namespace game {

using detail::Expect;
using detail::Json;
using detail::JsonObject;

namespace {

// IsWheelSliceCount tests these limits and SliceCounts lists what lies between them, so a change
// here reaches both the check and its message.
constexpr int kMinSlices = 2;
constexpr int kMaxSlices = 12;
// ToString indexes this table by the enumerator's value, so the order must be that of
// RewardPicture. A new picture needs an entry here, one in kRewardPictures and a case in
// PictureKind.
constexpr std::array<std::string_view, 7> kPictureNames = {
    "Coin", "Coins", "CoinPile", "Hammer", "ColorfulBall", "BombBall", "Plane"};

// Puts commas between the names and the word `last` before the final one: "A", "A or B", "A, B or
// C". An empty list gives an empty text.
std::string Join(const std::vector<std::string>& names, std::string_view last) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? std::string(" ") + std::string(last) + " " : ", ";
    out += names[i];
  }
  return out;
}

std::string RewardTypeNames() {
  std::vector<std::string> names;
  for (const RewardType type : kRewardTypes) names.emplace_back(ToString(type));
  return Join(names, "or");
}

std::string PictureNames() {
  std::vector<std::string> names(kPictureNames.begin(), kPictureNames.end());
  return Join(names, "or");
}

// Asks the same test that judges a wheel, so the message cannot disagree with it: the result is
// "2, 3, 4, 5, 6, 8, 9, 10 or 12".
std::string SliceCounts() {
  std::vector<std::string> counts;
  for (int n = kMinSlices; n <= kMaxSlices; ++n) {
    if (IsWheelSliceCount(n)) counts.push_back(std::to_string(n));
  }
  return Join(counts, "or");
}

/// The pictures of `type`'s kind, for the message of a picture of another kind.
std::string PicturesOf(RewardType type) {
  std::vector<std::string> names;
  for (const RewardPicture picture : kRewardPictures) {
    if (PictureKind(picture) == type) names.emplace_back(ToString(picture));
  }
  return Join(names, "or");
}

// A missing field, a value that is not a string and an empty string each fail here, under the same
// path.
std::string ReadLabel(const JsonObject& obj, std::string_view key) {
  const std::string path = obj.PathOf(key);
  std::string text = detail::ReadString(obj.Required(key), path);
  Expect(!text.empty(), path, "a text that is not empty", detail::Quoted(text));
  return text;
}

// The type is settled first, because both the booster check and the picture check depend on it.
WheelReward ReadReward(const Json& json, const std::string& path,
                       const std::vector<BoosterSettings>& boosters) {
  const JsonObject obj(json, path, {"RewardType", "Amount", "Picture"});
  WheelReward reward;
  const std::string typePath = obj.PathOf("RewardType");
  const std::string typeName = detail::ReadString(obj.Required("RewardType"), typePath);
  const std::optional<RewardType> type = RewardTypeFromName(typeName);
  Expect(type.has_value(), typePath, "one of " + RewardTypeNames(), detail::Quoted(typeName));
  reward.RewardType = *type;
  // Only types that BoosterOf maps to a booster are looked up. With an empty `boosters` list each
  // such reward is refused.
  if (const std::optional<PowerUpType> booster = BoosterOf(*type)) {
    Expect(FindBooster(boosters, *booster) != nullptr, typePath,
           "a reward whose booster is in boosters.json", typeName);
  }
  reward.Amount = detail::ReadInt(obj.Required("Amount"), obj.PathOf("Amount"));
  Expect(reward.Amount >= 1, obj.PathOf("Amount"), "1 or more", std::to_string(reward.Amount));
  const std::string picturePath = obj.PathOf("Picture");
  const std::string pictureName = detail::ReadString(obj.Required("Picture"), picturePath);
  std::optional<RewardPicture> picture;
  // The optional stays empty when no name matches, so the check below must come before it is
  // dereferenced.
  for (const RewardPicture candidate : kRewardPictures) {
    if (ToString(candidate) == pictureName) picture = candidate;
  }
  Expect(picture.has_value(), picturePath, "one of " + PictureNames(), detail::Quoted(pictureName));
  // A GOLD reward may show "Coin", "Coins" or "CoinPile", whatever its amount; "Hammer" on it is
  // refused, and the message lists the three that fit.
  Expect(PictureKind(*picture) == reward.RewardType, picturePath,
         "a picture of " + typeName + " (" + PicturesOf(reward.RewardType) + ")",
         detail::Quoted(pictureName));
  reward.Picture = *picture;
  return reward;
}

DailyWheel ReadWheel(const Json& json, const std::string& path,
                     const std::vector<BoosterSettings>& boosters) {
  const JsonObject obj(json, path, {"Name", "Description", "DailyCount", "Rewards"});
  DailyWheel wheel;
  wheel.Name = ReadLabel(obj, "Name");
  wheel.Description = ReadLabel(obj, "Description");
  wheel.DailyCount = detail::ReadInt(obj.Required("DailyCount"), obj.PathOf("DailyCount"));
  Expect(wheel.DailyCount >= 1 && wheel.DailyCount <= kMaxDailyCount, obj.PathOf("DailyCount"),
         "1 to " + std::to_string(kMaxDailyCount) + " spins a day",
         std::to_string(wheel.DailyCount));
  const std::string rewardsPath = obj.PathOf("Rewards");
  const Json& rewards = detail::ReadArray(obj.Required("Rewards"), rewardsPath);
  const int slices = static_cast<int>(rewards.size());
  // The count is checked before any slice is read, so a wheel of 7 is reported at Rewards itself
  // and not at one of its slices.
  Expect(IsWheelSliceCount(slices), rewardsPath,
         "slices of a whole number of degrees each (" + SliceCounts() + " of them)",
         std::to_string(slices));
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    wheel.Rewards.push_back(ReadReward(rewards[i], detail::Index(rewardsPath, i), boosters));
  }
  return wheel;
}

// The root has an empty path, so reported paths start at the field, as in
// "wheels[0].Rewards[3].Amount".
std::vector<DailyWheel> ReadWheels(const Json& json, const std::vector<BoosterSettings>& boosters) {
  const JsonObject obj(json, "", {"wheels"});
  const Json& list = detail::ReadArray(obj.Required("wheels"), "wheels");
  Expect(!list.empty(), "wheels", "at least one wheel", "none");
  std::vector<DailyWheel> wheels;
  for (std::size_t i = 0; i < list.size(); ++i) {
    wheels.push_back(ReadWheel(list[i], detail::Index("wheels", i), boosters));
  }
  return wheels;
}

}  // namespace

std::string_view ToString(RewardPicture picture) {
  return kPictureNames[static_cast<std::size_t>(picture)];
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new picture. The last return only serves values outside the enumeration.
RewardType PictureKind(RewardPicture picture) {
  switch (picture) {
    case RewardPicture::Coin:
    case RewardPicture::Coins:
    case RewardPicture::CoinPile:
      return RewardType::GOLD;
    case RewardPicture::Hammer:
      return RewardType::BOOSTER_Hammer;
    case RewardPicture::ColorfulBall:
      return RewardType::BOOSTER_Rainbow;
    case RewardPicture::BombBall:
      return RewardType::BOOSTER_Bomb;
    case RewardPicture::Plane:
      return RewardType::BOOSTER_Plane;
  }
  return RewardType::GOLD;
}

// The lower limit is tested first, which also keeps 0 away from the division. 8 passes with 45
// degrees a slice; 7 fails, since 360 leaves a remainder of 3.
bool IsWheelSliceCount(int slices) {
  return slices >= kMinSlices && slices <= kMaxSlices && 360 % slices == 0;
}

// The parsing step is a callable handed to LoadRecord instead of a finished value, so that its
// FieldError is thrown inside LoadRecord.
bool ParseDailyWheels(std::string_view text, std::string_view fileName,
                      const std::vector<BoosterSettings>& boosters, std::vector<DailyWheel>& out,
                      std::string& error) {
  return detail::LoadRecord(
      fileName, [&] { return detail::ParseText(text); },
      [&boosters](const Json& json) { return ReadWheels(json, boosters); }, out, error);
}

bool LoadDailyWheels(const std::filesystem::path& file,
                     const std::vector<BoosterSettings>& boosters, std::vector<DailyWheel>& out,
                     std::string& error) {
  return detail::LoadRecord(
      file.generic_string(), [&] { return detail::ParseFile(file); },
      [&boosters](const Json& json) { return ReadWheels(json, boosters); }, out, error);
}

}  // namespace game
