/*
 * Reads the ads JSON into an `AdSettings` record and checks each value on the way. `ReadAds` goes
 * through the pacing, the ad unit ids and the partner ids in turn, giving each object the list of
 * keys it may hold. The two public functions differ only in whether the JSON comes from a text or
 * a file; both hand `ReadAds` to `LoadRecord`.
 */
#include "game/core/ad_settings.h"

#include "game/core/detail/json_reader.h"

#include <cctype>

namespace game {

using detail::Expect;
using detail::Json;
using detail::JsonObject;

namespace {

bool IsHex(std::string_view text) {
  for (const char c : text) {
    // `isxdigit` is undefined for negative values, which a plain `char` can hold, hence the cast.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  // The loop lets an empty text through, so it is refused here.
  return !text.empty();
}

/// 8-4-4-4-12 hexadecimal digits.
bool IsUuid(std::string_view text) {
  constexpr std::size_t kGroups[] = {8, 4, 4, 4, 12};
  std::size_t at = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    // The length is tested before the character is read, and `at++` steps over the dash.
    if (i > 0 && (at >= text.size() || text[at++] != '-')) return false;
    // `substr` shortens a group that runs past the end, so its digits alone could pass; the size
    // test catches that. It also keeps `at` within the text, which the next `substr` needs.
    if (!IsHex(text.substr(at, kGroups[i])) || text.size() < at + kGroups[i]) return false;
    at += kGroups[i];
  }
  // A valid id ends exactly here, after 32 digits and 4 dashes, 36 characters; anything longer is
  // refused.
  return at == text.size();
}

std::string ReadId(const JsonObject& obj, std::string_view key, bool uuid) {
  const std::string path = obj.PathOf(key);
  std::string id = detail::ReadString(obj.Required(key), path);
  if (uuid) {
    Expect(IsUuid(id), path, "a UUID (8-4-4-4-12 hexadecimal digits)", detail::Quoted(id));
  } else {
    // Both tests are needed, as `IsHex` accepts any length above zero. Upper and lower case digits
    // both pass.
    Expect(id.size() == 16 && IsHex(id), path, "16 hexadecimal digits", detail::Quoted(id));
  }
  return id;
}

// A day between interstitials, a hundred games or levels: pacing that shows almost none.
constexpr detail::Bounds kDelay{0, 86400, "seconds"};
constexpr detail::Bounds kCount{1, 100};

InterstitialDataSO ReadPacing(const Json& json, const std::string& path) {
  const JsonObject obj(
      json, path,
      {"DelayInSecondsBeforeFirstInterstitialAd", "DelayInSecondsBetweenInterstitialAd",
       "MaxGamesBetweenInterstitialAds", "MinimumLevelForInterstitialAd"});
  InterstitialDataSO data;
  // Each key is paired with a pointer to its field, so the two cannot drift apart. The float and
  // int fields need separate loops because a braced list holds elements of one type.
  for (const auto& [key, field] : {std::pair{"DelayInSecondsBeforeFirstInterstitialAd",
                                             &data.DelayInSecondsBeforeFirstInterstitialAd},
                                   std::pair{"DelayInSecondsBetweenInterstitialAd",
                                             &data.DelayInSecondsBetweenInterstitialAd}}) {
    *field = detail::ReadFloat(obj.Required(key), obj.PathOf(key), kDelay);
  }
  for (const auto& [key, field] :
       {std::pair{"MaxGamesBetweenInterstitialAds", &data.MaxGamesBetweenInterstitialAds},
        std::pair{"MinimumLevelForInterstitialAd", &data.MinimumLevelForInterstitialAd}}) {
    *field = detail::ReadInt(obj.Required(key), obj.PathOf(key), kCount);
  }
  return data;
}

AdSettings ReadAds(const Json& json) {
  const JsonObject obj(json, "", {"interstitial", "adUnits", "headerBidding"});
  AdSettings ads;
  ads.interstitial = ReadPacing(obj.Required("interstitial"), "interstitial");
  const JsonObject units(obj.Required("adUnits"), "adUnits",
                         {"bannerAdUnitId", "adUnitId", "adInterstitialUnitId"});
  ads.bannerAdUnitId = ReadId(units, "bannerAdUnitId", false);
  ads.adUnitId = ReadId(units, "adUnitId", false);
  ads.adInterstitialUnitId = ReadId(units, "adInterstitialUnitId", false);
  const JsonObject partner(
      obj.Required("headerBidding"), "headerBidding",
      {"partnerAppId", "bannerSlotId", "interstitialVideoSlotId", "rewardedVideoSlotId"});
  ads.partnerAppId = ReadId(partner, "partnerAppId", true);
  ads.bannerSlotId = ReadId(partner, "bannerSlotId", true);
  ads.interstitialVideoSlotId = ReadId(partner, "interstitialVideoSlotId", true);
  ads.rewardedVideoSlotId = ReadId(partner, "rewardedVideoSlotId", true);
  return ads;
}

}  // namespace

bool ParseAdSettings(std::string_view text, std::string_view fileName, AdSettings& out,
                     std::string& error) {
  return detail::LoadRecord(
      fileName, [&] { return detail::ParseText(text); }, ReadAds, out, error);
}

bool LoadAdSettings(const std::filesystem::path& file, AdSettings& out, std::string& error) {
  return detail::LoadRecord(
      file.generic_string(), [&] { return detail::ParseFile(file); }, ReadAds, out, error);
}

}  // namespace game
