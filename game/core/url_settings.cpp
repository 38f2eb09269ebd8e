/*
 * Reads the two web addresses of UrlSettings from JSON text or a file; both entry points pass
 * ReadUrls to detail::LoadRecord and differ only in how they get the JSON.
 */
#include "game/core/url_settings.h"

#include "engine/platform/url_opener.h"
#include "game/core/detail/json_reader.h"

namespace game {

using detail::Json;
using detail::JsonObject;

namespace {

std::string ReadUrl(const JsonObject& obj, std::string_view key) {
  const std::string path = obj.PathOf(key);
  std::string url = detail::ReadString(obj.Required(key), path);
  // Uses the opener's own test, so the settings and the opener agree on what a web address is.
  detail::Expect(engine::UrlOpener::IsWebAddress(url), path, "an http:// or https:// address",
                 detail::Quoted(url));
  return url;
}

UrlSettings ReadUrls(const Json& json) {
  const JsonObject obj(json, "", {"testUrl", "privacyPolicyUrl"});
  // Braced initialisers run left to right, so testUrl is checked first, and its error is the one
  // reported when both are bad.
  return {.testUrl = ReadUrl(obj, "testUrl"), .privacyPolicyUrl = ReadUrl(obj, "privacyPolicyUrl")};
}

}  // namespace

bool ParseUrlSettings(std::string_view text, std::string_view fileName, UrlSettings& out,
                      std::string& error) {
  return detail::LoadRecord(
      fileName, [&] { return detail::ParseText(text); }, ReadUrls, out, error);
}

bool LoadUrlSettings(const std::filesystem::path& file, UrlSettings& out, std::string& error) {
  return detail::LoadRecord(
      file.generic_string(), [&] { return detail::ParseFile(file); }, ReadUrls, out, error);
}

}  // namespace game
