#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

/// The two web addresses the game is configured with; both belong to the publisher.
struct UrlSettings {
  /// The public page the reachability test asks for its headers before a rewarded video (one
  /// that answers quickly).
  std::string testUrl;
  /// The privacy-policy page the settings open in the browser.
  std::string privacyPolicyUrl;
};

/// Reads content/settings.json: both fields, each a web address the browser opener opens
/// (`engine::UrlOpener::IsWebAddress`). On failure `error` is one line naming the file and field,
/// and `out` is kept.
bool ParseUrlSettings(std::string_view text, std::string_view fileName, UrlSettings& out,
                      std::string& error);
bool LoadUrlSettings(const std::filesystem::path& file, UrlSettings& out, std::string& error);

}  // namespace game
