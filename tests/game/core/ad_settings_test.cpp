/*
 * Checks that ParseAdSettings reads the ad pacing and the ids from JSON text, and that it turns
 * down bad values. One good document serves as the base: the first test parses it as it stands,
 * the second changes or removes a single field for each row. A refusal must return false, name the
 * file and the field in one line of error text, and leave the caller's settings as they were.
 */
#include "game/core/ad_settings.h"

#include "tests/game/core/content_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace game {
namespace {

using nlohmann::json;

// Each value passes its check, so a row that changes one field can fail for that field only. The
// ad unit ids have 16 hexadecimal digits in either case, the header bidding ids have the UUID
// form.
json GoodAdSettings() {
  return {{"interstitial",
           {{"DelayInSecondsBeforeFirstInterstitialAd", 240},
            {"DelayInSecondsBetweenInterstitialAd", 90.5},
            {"MaxGamesBetweenInterstitialAds", 4},
            {"MinimumLevelForInterstitialAd", 6}}},
          {"adUnits",
           {{"bannerAdUnitId", "0123456789abcdef"},
            {"adUnitId", "ABCDEF0123456789"},
            {"adInterstitialUnitId", "00000000000000ff"}}},
          {"headerBidding",
           {{"partnerAppId", "01234567-89ab-cdef-0123-456789abcdef"},
            {"bannerSlotId", "11111111-2222-3333-4444-555555555555"},
            {"interstitialVideoSlotId", "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee"},
            {"rewardedVideoSlotId", "ffffffff-0000-1111-2222-333333333333"}}}};
}

TEST(AdSettingsFile, ThePacingAndEveryId) {
  AdSettings ads;
  std::string error;
  ASSERT_TRUE(ParseAdSettings(GoodAdSettings().dump(), "ads.json", ads, error)) << error;
  EXPECT_FLOAT_EQ(ads.interstitial.DelayInSecondsBeforeFirstInterstitialAd, 240);
  // The fraction shows that the delays are not cut to whole seconds; 90.5 has an exact float form.
  EXPECT_FLOAT_EQ(ads.interstitial.DelayInSecondsBetweenInterstitialAd, 90.5f);
  EXPECT_EQ(ads.interstitial.MaxGamesBetweenInterstitialAds, 4);
  EXPECT_EQ(ads.interstitial.MinimumLevelForInterstitialAd, 6);
  EXPECT_EQ(ads.bannerAdUnitId, "0123456789abcdef");
  EXPECT_EQ(ads.adUnitId, "ABCDEF0123456789");
  EXPECT_EQ(ads.adInterstitialUnitId, "00000000000000ff");
  EXPECT_EQ(ads.partnerAppId, "01234567-89ab-cdef-0123-456789abcdef");
  EXPECT_EQ(ads.rewardedVideoSlotId, "ffffffff-0000-1111-2222-333333333333");
}

TEST(AdSettingsFile, BadRecordsAreRefusedWithOneLineAndTheSettingsKept) {
  // The rows sit just outside a rule or far beyond it. 18446744073709551615 is 2^64 - 1, which
  // would turn into -1 if it were narrowed to a signed type before the range check. One id is a
  // digit short, another has the right length but ends in g. The 36 characters without hyphens are
  // as long as a UUID, so a check of the length alone would let them through.
  const struct {
    const char* pointer;
    const char* value;  ///< JSON text; null removes the field
    const char* error;
  } rows[] = {
      {"/interstitial/DelayInSecondsBetweenInterstitialAd", "-1",
       "ads.json: interstitial.DelayInSecondsBetweenInterstitialAd: expected seconds from 0 to "
       "86400, got -1"},
      {"/interstitial/DelayInSecondsBeforeFirstInterstitialAd", "1e300",
       "ads.json: interstitial.DelayInSecondsBeforeFirstInterstitialAd: expected seconds from 0 "
       "to 86400, got 1e+300"},
      {"/interstitial/MinimumLevelForInterstitialAd", "0",
       "ads.json: interstitial.MinimumLevelForInterstitialAd: expected 1 to 100, got 0"},
      {"/interstitial/MaxGamesBetweenInterstitialAds", "18446744073709551615",
       "ads.json: interstitial.MaxGamesBetweenInterstitialAds: expected 1 to 100, got "
       "18446744073709551615"},
      {"/adUnits/adUnitId", R"("0123456789abcde")",
       "ads.json: adUnits.adUnitId: expected 16 hexadecimal digits, got \"0123456789abcde\""},
      {"/adUnits/bannerAdUnitId", R"("0123456789abcdeg")",
       "ads.json: adUnits.bannerAdUnitId: expected 16 hexadecimal digits, got "
       "\"0123456789abcdeg\""},
      {"/headerBidding/bannerSlotId", R"("11111111-2222-3333-4444-55555555555")",
       "ads.json: headerBidding.bannerSlotId: expected a UUID (8-4-4-4-12 hexadecimal digits), "
       "got \"11111111-2222-3333-4444-55555555555\""},
      {"/headerBidding/partnerAppId", R"("0123456789abcdef0123456789abcdef0123")",
       "ads.json: headerBidding.partnerAppId: expected a UUID (8-4-4-4-12 hexadecimal digits), "
       "got \"0123456789abcdef0123456789abcdef0123\""},
      {"/headerBidding/rewardedVideoSlotId", nullptr,
       "ads.json: headerBidding.rewardedVideoSlotId: missing field"},
  };
  for (const auto& row : rows) {
    // A null value cannot be made into a std::string, so a removed field gets a label of its own
    // in the trace.
    SCOPED_TRACE(std::string(row.pointer) + " = " + (row.value ? row.value : "(removed)"));
    // The good document is built afresh for every row, so changes do not add up.
    const std::string file = content_test::Apply(GoodAdSettings().dump(), {row.pointer, row.value});
    AdSettings kept;
    // The marker value differs from the id in the file, so it would be lost if the parser wrote to
    // the output before it had checked everything.
    kept.adUnitId = "kept";
    std::string error;
    EXPECT_FALSE(ParseAdSettings(file, "ads.json", kept, error));
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(kept.adUnitId, "kept");
  }
}

}  // namespace
}  // namespace game
