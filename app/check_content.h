#pragma once

#include <filesystem>
#include <ostream>

namespace app {

/// Loads and checks every content file under `contentDir`. Prints one line per
/// problem, or "content: ok (…)" when there is none, to standard output.
/// Returns 0 when all is well, else 1.
int CheckContent(const std::filesystem::path& contentDir);
/// The same, printing to `out`.
int CheckContent(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace app
