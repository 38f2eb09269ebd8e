#pragma once

#include "app/game_start.h"
#include "game/core/content_catalog.h"

#include <gtest/gtest.h>

#include <sstream>

namespace game::scene_test {

/// The shipped content, loaded once for every scene test.
inline const ContentCatalog& Content() {
  static const ContentCatalog content = [] {
    ContentCatalog c;
    std::ostringstream errors;
    EXPECT_TRUE(app::LoadGameContent(c, errors)) << errors.str();
    return c;
  }();
  return content;
}

}  // namespace game::scene_test
