/*
 * Follows one piece through being held, falling, sleeping and waking, and checks the `still` flag
 * on its sprites at each stage. The helpers gather the sprites and bodies under the piece afresh
 * on each call, so they see its present state.
 */
#include "game/scenes/still_while_asleep.h"

#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "tests/game/scenes/scene_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace game {
namespace {

using scene_test::GameSceneTest;

std::vector<engine::SpriteRenderer*> Sprites(const ExplodableMultiObjectHandler& piece) {
  return piece.gameObject()->GetComponentsInChildren<engine::SpriteRenderer>();
}

// The empty check matters: all_of is true for an empty list, so a piece without sprites would pass
// as still.
bool AllStill(const ExplodableMultiObjectHandler& piece) {
  const auto sprites = Sprites(piece);
  return !sprites.empty() &&
         std::all_of(sprites.begin(), sprites.end(), [](auto* s) { return s->still; });
}

// Not the opposite of AllStill: a piece with only some sprites still fails both.
bool NoneStill(const ExplodableMultiObjectHandler& piece) {
  const auto sprites = Sprites(piece);
  return std::none_of(sprites.begin(), sprites.end(), [](auto* s) { return s->still; });
}

bool Asleep(const ExplodableMultiObjectHandler& piece) {
  const auto bodies = piece.gameObject()->GetComponentsInChildren<engine::Rigidbody2D>();
  return std::all_of(bodies.begin(), bodies.end(), [](auto* b) { return b->IsSleeping(); });
}

TEST_F(GameSceneTest, APieceIsDrawnStillOnlyWhileItLiesAsleep) {
  Start();
  driver.RunSeconds(2.4);
  const ExplodableMultiObjectHandler* held = CircleSlotManager::Instance->GetCurrentObjectHandler();
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(NoneStill(*held)) << "held";

  DropHeldPiece();
  ExplodableMultiObjectHandler* dropped =
      CircleSlotManager::Instance->activeExplodableMultiObjectHandlers.back();
  EXPECT_TRUE(NoneStill(*dropped)) << "falling";

  ASSERT_TRUE(driver.RunUntil([&] { return Asleep(*dropped); }, 900));
  // The flag is checked one frame after the bodies fall asleep, giving the scene a chance to
  // update the sprites.
  driver.RunFrame();
  EXPECT_TRUE(AllStill(*dropped)) << "asleep";

  dropped->gameObject()->GetComponentInChildren<engine::Rigidbody2D>()->WakeUp();
  driver.RunFrame();
  EXPECT_TRUE(NoneStill(*dropped)) << "woken";
}

}  // namespace
}  // namespace game
