#pragma once

#include "game/core/level.h"
#include "game/core/piece_templates.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

/// Reads one level file (content/levels/level_NN.json) and checks it against the piece
/// templates it builds from. On failure returns false, sets `error` to one line naming the file
/// and the field, and leaves `out` untouched.
bool LoadLevel(const std::filesystem::path& file, const PieceTemplates& pieces, Level& out,
               std::string& error);
/// The same from text; `fileName` only names the source in the error line.
bool ParseLevel(std::string_view text, std::string_view fileName, const PieceTemplates& pieces,
                Level& out, std::string& error);

}  // namespace game
