/*
 * Builds a repeatable pile of pieces for benchmarks to run against. The constructor derives piece
 * size and row layout from the count, DropRow releases one row, and FillAndSettle alternates rows
 * with simulated time until the count is reached. The level must already be running, since the
 * constructor and DropRow use the game's global controller and pools.
 */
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

PileFill::PileFill(const game::ContentCatalog& content, int level, int count) : _count(count) {
  constexpr float kFullScale = 0.85f;  // a held piece's scale
  constexpr int kPiecesOfFullScale = 30;
  game::LevelController::instance->currentGameState = game::GameStates::Finish;
  // Levels count from 1, so level 10 reads index 9.
  _templates = static_cast<int>(
      content.levels()[static_cast<std::size_t>(level - 1)].levelData.LevelPrefabs.size());
  // Scaling by the square root keeps the pile's total area constant: 30 pieces get 0.85, 120 get
  // 0.425.
  _scale =
      kFullScale * std::sqrt(static_cast<float>(kPiecesOfFullScale) / static_cast<float>(count));
  _spacing = 1.1f * _scale;
  _perRow = static_cast<int>(2 * game::board::kInnerHalfWidth / _spacing);
}

void PileFill::DropRow() {
  game::ObjectPooling* pools = game::ObjectPooling::instance;
  for (int inRow = 0; inRow < _perRow && !full(); ++inRow, ++_dropped) {
    // The running total, not the place in the row, picks the template, so the cycle carries on
    // across rows.
    game::ExplodableMultiObjectHandler* piece = pools->GetMultiObjectHandler(_dropped % _templates);
    piece->gameObject()->SetParent(nullptr, true);
    const float x = -game::board::kInnerHalfWidth + _spacing * (0.5f + static_cast<float>(inRow));
    piece->transform().SetPosition({x, game::board::kRedLineY - _spacing, 0});
    piece->transform().SetLocalScale({_scale, _scale, 1});
    piece->gameObject()->SetActive(true);
    piece->OnMouseButtonUp();
    _pieces.push_back(piece);
  }
}

void PileFill::FillAndSettle(engine::HeadlessDriver& driver) {
  while (!full()) {
    DropRow();
    // Every row starts at the same height, so the previous one needs this time to fall clear.
    driver.RunSeconds(kRowSeconds);
  }
  driver.RunSeconds(kSettleSeconds);
}

std::vector<game::ExplodableMultiObjectHandler*> DropSettledPile(
    engine::HeadlessDriver& driver, const game::ContentCatalog& content, int level, int count) {
  PileFill fill(content, level, count);
  fill.FillAndSettle(driver);
  return fill.pieces();
}

}  // namespace bench
