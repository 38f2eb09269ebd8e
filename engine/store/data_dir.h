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

  /// Makes `dir` exist as a folder of this user's. Missing folders on the way are created
  /// owner-only (mode 0700); a folder that was there keeps its mode, and `dir` may be a symbolic
  /// link to a folder. Returns false, with one line in `error` naming the path, when a folder
  /// cannot be made, `dir` is not a folder, or it belongs to another user (as ssh does, since
  /// that user could read or replace the saved state).
  static bool Ensure(const std::filesystem::path& dir, std::string& error);
};

}  // namespace engine
