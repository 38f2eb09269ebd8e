#include "bench/settled_pile.h"

#include "app/game_start.h"
#include "engine/host/headless_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/board_measures.h"
#include "game/core/content_catalog.h"
#include "game/core/level_controller.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/object_pooling.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

namespace bench {

const game::ContentCatalog& ShippedContent() {
  static const game::ContentCatalog content = [] {
    game::ContentCatalog c;
    if (!app::LoadGameContent(c, std::cerr)) std::abort();
    return c;
  }();
  return content;
}

std::vector<game::ExplodableMultiObjectHandler*> DropSettledPile(
    engine::HeadlessDriver& driver, const game::ContentCatalog& content, int level, int count) {
  constexpr float kFullScale = 0.85f;  // a held piece's scale
  constexpr int kPiecesOfFullScale = 30;
  game::LevelController::instance->currentGameState = game::GameStates::Finish;
  const float scale =
      kFullScale * std::sqrt(static_cast<float>(kPiecesOfFullScale) / static_cast<float>(count));
  const float spacing = 1.1f * scale;
  const int perRow = static_cast<int>(2 * game::board::kInnerHalfWidth / spacing);
  game::ObjectPooling* pools = game::ObjectPooling::instance;
  const int templates = static_cast<int>(
      content.levels()[static_cast<std::size_t>(level - 1)].levelData.LevelPrefabs.size());
  std::vector<game::ExplodableMultiObjectHandler*> pieces;
  for (int i = 0; i < count; ++i) {
    game::ExplodableMultiObjectHandler* piece = pools->GetMultiObjectHandler(i % templates);
    piece->gameObject()->SetParent(nullptr, true);
    const float x =
        -game::board::kInnerHalfWidth + spacing * (0.5f + static_cast<float>(i % perRow));
    piece->transform().SetPosition({x, game::board::kRedLineY - spacing, 0});
    piece->transform().SetLocalScale({scale, scale, 1});
    piece->gameObject()->SetActive(true);
    piece->OnMouseButtonUp();
    pieces.push_back(piece);
    if (i % perRow == perRow - 1 || i == count - 1) driver.RunSeconds(0.6);
  }
  driver.RunSeconds(12);
  return pieces;
}

}  // namespace bench
