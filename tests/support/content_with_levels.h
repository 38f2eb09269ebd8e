#pragma once

// Whole-level tests play levels of their own with the shipped pieces, theme and difficulty.

#include "game/core/content_catalog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test {

/// The shipped content folder with `levels` in place of the shipped ones, loaded.
inline game::ContentCatalog ContentWith(const std::vector<nlohmann::json>& levels) {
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
    std::ofstream(dir / "levels" / ("level_0" + std::to_string(i + 1) + ".json"))
        << levels[i].dump(1);
  }
  game::ContentCatalog content;
  std::vector<std::string> errors;
  EXPECT_TRUE(content.Load(dir, errors)) << (errors.empty() ? "" : errors.front());
  fs::remove_all(dir);
  return content;
}

}  // namespace test
