/*
 * Loads a content folder into a throwaway catalogue and turns the result into printed lines and an
 * exit code; on success the catalogue serves only for the counts in the summary line.
 */
#include "app/check_content.h"

#include "game/core/content_catalog.h"

#include <iostream>
#include <string>
#include <vector>

namespace app {

int CheckContent(const std::filesystem::path& contentDir, std::ostream& out) {
  game::ContentCatalog catalog;
  std::vector<std::string> errors;
  if (!catalog.Load(contentDir, errors)) {
    for (const std::string& line : errors) out << line << '\n';
    return 1;
  }
  const game::PieceTemplates& pieces = catalog.pieces();
  // Summed over the three shapes: 4 circle, 3 square and 2 triangle prefabs print as 9 layer
  // templates.
  const std::size_t layers =
      pieces.circlePrefabs.size() + pieces.squarePrefabs.size() + pieces.trianglePrefabs.size();
  out << "content: ok (" << catalog.levels().size() << " levels, " << layers << " layer templates, "
      << catalog.theme().circleColor.size() << " colours, " << catalog.boosters().size()
      << " boosters, " << catalog.dailyWheels().size() << " daily wheels)\n";
  return 0;
}

int CheckContent(const std::filesystem::path& contentDir) {
  return CheckContent(contentDir, std::cout);
}

}  // namespace app
