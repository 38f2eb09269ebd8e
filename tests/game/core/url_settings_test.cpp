/*
 * Parses one good settings text and edited copies of it. A good text fills both addresses. A copy
 * with one field changed, removed or added must be refused with a message that names the file, the
 * field and what was wrong, and must leave the caller's struct as it was.
 */
#include "game/core/url_settings.h"

#include "tests/game/core/content_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

constexpr char kGood[] =
    R"({"testUrl": "https://probe.example/204", "privacyPolicyUrl": "http://example.org/privacy"})";

TEST(UrlSettingsFile, BothAddresses) {
  UrlSettings urls;
  std::string error;
  ASSERT_TRUE(ParseUrlSettings(kGood, "settings.json", urls, error)) << error;
  EXPECT_EQ(urls.testUrl, "https://probe.example/204");
  EXPECT_EQ(urls.privacyPolicyUrl, "http://example.org/privacy");
}

TEST(UrlSettingsFile, AnythingButAWebAddressIsRefusedWithItsField) {
  const struct {
    const char* pointer;
    const char* value;  ///< JSON text; null removes the field
    const char* error;
  } rows[] = {
      {"/testUrl", R"("file:///etc/passwd")",
       "settings.json: testUrl: expected an http:// or https:// address, got "
       "\"file:///etc/passwd\""},
      {"/privacyPolicyUrl", R"("https://")",
       "settings.json: privacyPolicyUrl: expected an http:// or https:// address, got "
       "\"https://\""},
      {"/privacyPolicyUrl", R"("https://example.org/a page")",
       "settings.json: privacyPolicyUrl: expected an http:// or https:// address, got "
       "\"https://example.org/a page\""},
      {"/testUrl", "204", "settings.json: testUrl: expected a string, got 204"},
      {"/privacyPolicyUrl", nullptr, "settings.json: privacyPolicyUrl: missing field"},
      {"/termsUrl", R"("https://example.org/terms")",
       "settings.json: termsUrl: unknown field (expected one of testUrl, privacyPolicyUrl)"},
  };
  for (const auto& row : rows) {
    // The null that marks a removed field needs its own text here, since building a std::string
    // from a null pointer is undefined.
    SCOPED_TRACE(std::string(row.pointer) + " = " + (row.value ? row.value : "(removed)"));
    const std::string file = content_test::Apply(kGood, {row.pointer, row.value});
    UrlSettings kept;
    // A marker the parser must not touch. In the rows with a bad privacyPolicyUrl the testUrl is
    // good, so a parser that stored fields as it read them would overwrite it before failing.
    kept.testUrl = "kept";
    std::string error;
    EXPECT_FALSE(ParseUrlSettings(file, "settings.json", kept, error));
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(kept.testUrl, "kept");
  }
}

}  // namespace
}  // namespace game
