#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The folder that holds the player's saved state.
class DataDir {
 public:
  /// The store's file name inside the folder.
  static constexpr char kStoreFileName[] = "save.db";

  /// The folder to use: `overrideDir` when given (the `--data-dir DIR` option, made absolute),
  /// else `$XDG_DATA_HOME/ringfall` when that is an absolute path, else
  /// `$HOME/.local/share/ringfall` (the home folder comes from the user database when `HOME` is
  /// unset). Empty when there is no override and no home folder.
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& overrideDir);

  /// Makes `dir` exist as a folder only its owner can open (mode 0700): missing folders on the way
  /// are created 0700 and `dir` itself is tightened to 0700 when it is looser. Returns false, with
  /// `error` naming the path, when that cannot be done.
  static bool Ensure(const std::filesystem::path& dir, std::string& error);
};

}  // namespace engine
