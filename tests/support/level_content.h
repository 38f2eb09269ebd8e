#pragma once

// Content for whole-level tests: the shipped piece templates, theme and difficulty with levels
// of the test's own.

#include "game/core/content_catalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test {

/// The shipped content folder with `levels` (the JSON text of each, level 1 first) in place of
/// the shipped levels.
inline game::ContentCatalog ShippedContentWithLevels(const std::vector<std::string>& levels) {
  namespace fs = std::filesystem;
  fs::path shipped;
  std::string error;
  EXPECT_TRUE(game::ContentCatalog::DefaultDir(shipped, error)) << error;
  std::string pattern = (fs::temp_directory_path() / "ringfall-levels-XXXXXX").string();
  const fs::path dir = ::mkdtemp(pattern.data());
  for (const char* file : {"pieces.json", "theme.json", "difficulty.json"}) {
    fs::copy_file(shipped / file, dir / file);
  }
  fs::create_directory(dir / "levels");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    std::ofstream(dir / "levels" / ("level_0" + std::to_string(i + 1) + ".json")) << levels[i];
  }
  game::ContentCatalog content;
  std::vector<std::string> errors;
  EXPECT_TRUE(content.Load(dir, errors)) << (errors.empty() ? "" : errors.front());
  fs::remove_all(dir);
  return content;
}

}  // namespace test
