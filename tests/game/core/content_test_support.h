#pragma once

// Helpers of the content tests: the shipped content folder and edits of
// authored JSON.

#include "game/core/content_catalog.h"
#include "game/core/piece_templates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace game::content_test {

inline std::filesystem::path ContentDir() {
  std::filesystem::path dir;
  std::string error;
  EXPECT_TRUE(ContentCatalog::DefaultDir(dir, error)) << error;
  return dir;
}

/// The shipped piece templates, loaded once: the level loader checks pieces against them.
inline const PieceTemplates& ShippedPieces() {
  static const PieceTemplates pieces = [] {
    PieceTemplates loaded;
    std::string error;
    EXPECT_TRUE(LoadPieceTemplates(ContentDir() / "pieces.json", loaded, error)) << error;
    return loaded;
  }();
  return pieces;
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// One edit of a JSON document: the value at a JSON pointer is replaced by
/// `value` (JSON text), or removed when `value` is null.
struct Edit {
  const char* pointer;
  const char* value;
};

inline std::string Apply(const std::string& text, const Edit& edit) {
  nlohmann::json json = nlohmann::json::parse(text);
  const nlohmann::json::json_pointer pointer(edit.pointer);
  if (edit.value == nullptr) {
    nlohmann::json& parent = json[pointer.parent_pointer()];
    if (parent.is_array()) {
      parent.erase(std::stoul(pointer.back()));
    } else {
      parent.erase(pointer.back());
    }
  } else {
    json[pointer] = nlohmann::json::parse(edit.value);
  }
  return json.dump();
}

}  // namespace game::content_test
