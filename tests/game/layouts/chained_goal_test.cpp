// Chained goals in a level layout: how a chain is laid out and placed, how its goal counts,
// waits and breaks, the light, and what the spawner and colour assignment make of it.

#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/runtime/engine_context.h"
#include "game/art/shape_art.h"
#include "game/core/global_variables.h"
#include "game/core/level_manager.h"
#include "game/effects/sprite_particle_handler.h"
#include "game/effects/star_handler.h"
#include "game/layouts/additional_goal_obstacle_controller.h"
#include "game/layouts/chain_layout.h"
#include "game/pieces/level_editor_handler.h"
#include "game/scenes/chain_templates_builder.h"
#include "tests/game/pieces/piece_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::pieces_test {
namespace {

using C = ColorType;
using O = ObjectType;

constexpr int kFrames = 60;  // a second of the test clock

// The default ends are 1.1 apart, a little less than the 1.15 that six pieces measure in the plan
// test below, so the chain reaches both with some slack. `waitsFor` is the index of another chain
// in the same list: 0 names the first one, and -1 leaves the chain open from the start.
LayoutChain Chain(C colour, O type, int count, int chainCount = 6, int waitsFor = -1,
                  engine::Vector2 from = {-0.6f, 1}, engine::Vector2 to = {0.5f, 1}) {
  return {.goal = {colour, type, count},
          .from = from,
          .to = to,
          .chainCount = chainCount,
          .waitsFor = waitsFor,
          .chainGoalPossibility = 30};
}

/// The level scene of the piece tests with the level manager, its light and the chain templates.
class ChainedGoalTest : public PieceTest {
 protected:
  // The base set-up comes first because `play` is used straight after it. The goal images must be
  // in place before a test places a layout, since an icon takes its picture when the layout wakes.
  // One disc serves all three colours, as the tests only ask that a picture is there.
  void SetUp() override {
    PieceTest::SetUp();
    levels = play->AddComponent<LevelManager>();
    levels->_chainTemplates = scene::BuildChainTemplates(nullptr, 16);
    lightObject = GameObject::Create("Light");
    levels->light = &lightObject->transform();
    const auto picture = engine::Sprite::Create(std::make_shared<engine::Bitmap>(art::Disc(8)));
    GlobalVariables::SetGoalImages({{C::Red, picture}, {C::Blue, picture}, {C::Purple, picture}});
  }
  // The images are set through a static call, so without this they would carry over into the next
  // test.
  void TearDown() override { GlobalVariables::SetGoalImages({}); }

  /// Places a layout with `chains`, as the level start does.
  std::vector<AdditionalGoalObstacleController*> Place(std::vector<LayoutChain> chains) {
    // The list is replaced as a whole, so a second call in the same test starts from the new
    // chains alone.
    levels->currentLevel.LevelObstacles.chains = std::move(chains);
    levels->InstantiateObstacles();
    // Callers index the result by the position in `chains`, so at(1) has to be the chain listed
    // second. Hierarchy order must therefore follow placement order.
    return levels->CurrentLevelEditorHandler->gameObject()
        ->GetComponentsInChildren<AdditionalGoalObstacleController>();
  }
  // A chain's icon leaves this list as soon as its goal is complete, so the list holds the goals
  // that are still to be collected, waiting ones included.
  const std::vector<GoalImageHandler*>& LayoutIcons() const {
    return levels->CurrentLevelEditorHandler->LevelGoalImageHandlers;
  }
  static GoalImageHandler& IconOf(AdditionalGoalObstacleController* chain) {
    return *chain->_goalImageHandler;
  }
  // Returns the direct children of `chainParent` from the first end to the last one. The lock is
  // not among them: a chain of six gives exactly six entries.
  static std::vector<GameObject*> Pieces(AdditionalGoalObstacleController* chain) {
    std::vector<GameObject*> pieces;
    GameObject* parent = chain->chainParent->gameObject();
    for (int i = 0; i < parent->childCount(); ++i) pieces.push_back(parent->GetChild(i));
    return pieces;
  }

  LevelManager* levels = nullptr;
  GameObject* lightObject = nullptr;
};

// `along` is each piece's distance from the first. The step to the first link is 0.2, steps
// between links alternate 0.25 and 0.2, and the step to the last piece is 0.25 whatever came
// before. Only the pieces between the ends are links, so 7 pieces need 5 templates, starting with
// 1. The lock's link is half the number of links rounded down: 5 / 2 gives 2.
TEST(ChainPlanTest, LinksAlternateTheirTemplatesAndSpacingWithTheLockUnderTheMiddleLink) {
  const struct {
    int chainCount;
    std::vector<float> along;
    std::vector<int> linkTemplates;
    int lockLink;
  } cases[] = {
      {4, {0, 0.2f, 0.45f, 0.7f}, {1, 0}, 1},
      {6, {0, 0.2f, 0.45f, 0.65f, 0.9f, 1.15f}, {1, 0, 1, 0}, 2},
      {7, {0, 0.2f, 0.45f, 0.65f, 0.9f, 1.1f, 1.35f}, {1, 0, 1, 0, 1}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chainCount);
    const ChainPlan plan = PlanChain(c.chainCount);
    ASSERT_EQ(plan.along.size(), c.along.size());
    // The distances are sums of float steps, so they are compared with a tolerance, while the
    // indices below must match exactly.
    for (std::size_t i = 0; i < c.along.size(); ++i) EXPECT_NEAR(plan.along[i], c.along[i], 1e-5f);
    EXPECT_EQ(plan.linkTemplates, c.linkTemplates);
    EXPECT_EQ(plan.lockLink, c.lockLink);
  }
}

TEST(ChainPlanTest, AChainHangsFromEndToEndKeepingItsSpacingAndSagsWhenSlack) {
  const ChainPlan plan = PlanChain(12);
  const struct {
    const char* name;
    engine::Vector2 from, to;
    bool sags;
  } cases[] = {
      {"taut", {0, 0}, {-plan.length(), 0}, false},
      {"slack", {-1, 0}, {1, 0}, true},
      {"slack and slanting", {-1, 1}, {0.5f, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ChainPose> poses = HangChain(c.from, c.to, plan.along);
    ASSERT_EQ(poses.size(), plan.along.size());
    EXPECT_NEAR(engine::Vector2::Distance(poses.front().position, c.from), 0, 1e-4f);
    EXPECT_NEAR(engine::Vector2::Distance(poses.back().position, c.to), 0, 1e-3f);
    float lowest = std::min(c.from.y, c.to.y);
    for (std::size_t i = 1; i < poses.size(); ++i) {
      const float spacing = plan.along[i] - plan.along[i - 1];
      // The straight distance between neighbours must equal their difference in `along`, so a
      // sagging chain may bend but not stretch or bunch up.
      EXPECT_NEAR(engine::Vector2::Distance(poses[i].position, poses[i - 1].position), spacing,
                  0.01f)
          << i;
      lowest = std::min(lowest, poses[i].position.y);
    }
    // The dip is measured from the lower of the two ends. A slope alone therefore never counts as
    // a sag: some piece has to hang more than 0.1 below both ends.
    EXPECT_EQ(lowest < std::min(c.from.y, c.to.y) - 0.1f, c.sags);
  }
}

TEST_F(ChainedGoalTest, AChainOfSixPiecesIsPlacedFromTheTemplatesWithItsJointsAndLock) {
  AdditionalGoalObstacleController* chain = Place({Chain(C::Red, O::Default, 6)}).at(0);
  const std::vector<GameObject*> pieces = Pieces(chain);
  ASSERT_EQ(pieces.size(), 6u);
  // For six pieces the plan gives the link templates 1, 0, 1, 0, which come out here as face,
  // side, face, side between the two ends. Template 1 is thus the face link and 0 the side link.
  const char* names[] = {"First Chain", "Link Face", "Link Side",
                         "Link Face",   "Link Side", "Last Chain"};
  for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->name(), names[i]) << i;
  EXPECT_NEAR(pieces.front()->transform().position().x, -0.6f, 1e-4f);
  EXPECT_NEAR(pieces.back()->transform().position().x, 0.5f, 1e-3f);
  // The two static ends carry everything between them; if either could move, the chain would drop
  // with its lock.
  for (GameObject* end : {pieces.front(), pieces.back()}) {
    EXPECT_EQ(end->GetComponent<engine::Rigidbody2D>()->bodyType(),
              engine::RigidbodyType2D::Static);
  }
  const auto body = [&](std::size_t i) { return pieces[i]->GetComponent<engine::Rigidbody2D>(); };
  const auto springs = [&](std::size_t i) {
    return pieces[i]->GetComponents<engine::SpringJoint2D>();
  };
  EXPECT_EQ(springs(0).at(0)->connectedBody(), body(1));
  // Each link has two springs in a fixed order, the first back to the previous piece and the
  // second on to the next. An end piece is read through one spring only. Neighbours are therefore
  // joined from both sides, and letting a chain go means switching off the springs of every piece.
  for (std::size_t i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(springs(i).size(), 2u);
    EXPECT_EQ(springs(i)[0]->connectedBody(), body(i - 1));
    EXPECT_EQ(springs(i)[1]->connectedBody(), body(i + 1));
    // A link's collider sits on its first child and not on the link itself, so code that switches
    // colliders off has to look there.
    EXPECT_NE(pieces[i]->GetChild(0)->GetComponent<engine::CapsuleCollider2D>(), nullptr);
  }
  EXPECT_EQ(springs(5).at(0)->connectedBody(), body(4));

  // The lock hangs under link 2 (the chain's fourth piece).
  engine::Transform* lock = chain->chainLock.get();
  // The plan counts the lock's link among the links only, while `pieces` also holds the first end,
  // so link 2 is at index 3.
  const engine::Vector3 hanger = pieces[3]->transform().position();
  EXPECT_NEAR(lock->position().x, hanger.x, 1e-4f);
  EXPECT_NEAR(lock->position().y, hanger.y - kLockDrop, 1e-4f);
  EXPECT_EQ(lock->gameObject()->GetComponent<engine::HingeJoint2D>()->connectedBody(), body(3));

  // Set up when the layout woke: the icon on the lock shows the goal and belongs to the chain.
  GoalImageHandler& icon = IconOf(chain);
  EXPECT_EQ(icon.gameObject()->transform().parent(), lock);
  EXPECT_EQ(icon.CurrentValue(), 6);
  EXPECT_EQ(icon.colorType, C::Red);
  EXPECT_EQ(icon.BoundObstacleController.get(), chain);
  EXPECT_EQ(icon.ChainGoalPossibility(), 30);
  EXPECT_EQ(icon._chainGoalText->text, "6");
  EXPECT_NE(icon._chainGoalImage->sprite, nullptr);
  EXPECT_EQ(LayoutIcons(), std::vector<GoalImageHandler*>{&icon});
}

TEST_F(ChainedGoalTest, ACompletedChainLetsGoAtOnceThenHidesItsLockAndPiecesAndGoes) {
  AdditionalGoalObstacleController* chain = Place({Chain(C::Red, O::Default, 1)}).at(0);
  // This reference turns false once the controller is destroyed. The raw `chain` pointer could not
  // tell, and must not be used after that.
  const engine::Ref<AdditionalGoalObstacleController> alive(chain);
  const std::vector<GameObject*> pieces = Pieces(chain);
  GameObject* lock = chain->chainLock->gameObject();
  // The height is read after a few frames of hanging, so that the later drop is measured from
  // where the lock really hung.
  driver.RunFrames(5);
  const float hung = lock->transform().position().y;

  // The goal asks for one object, so a single count completes it. The checks up to the frame loop
  // run before another frame passes, which means that the tick, the removal from the layout's
  // icons and the release of the joints must all happen inside this call.
  IconOf(chain).UpdateHandlerCount();
  EXPECT_TRUE(IconOf(chain).checkIcon->activeSelf());
  EXPECT_TRUE(LayoutIcons().empty()) << "its colour is no longer offered";
  for (GameObject* piece : pieces) {
    for (auto* spring : piece->GetComponents<engine::SpringJoint2D>()) {
      EXPECT_FALSE(spring->enabled());
    }
    EXPECT_FALSE(piece->GetChild(0)->GetComponent<engine::Collider2D>()->enabled());
  }
  EXPECT_FALSE(lock->GetComponent<engine::HingeJoint2D>()->enabled());

  // Frame by frame: when the lock and each piece are hidden, and when the chain is gone.
  std::vector<int> hiddenAt(pieces.size(), -1);
  // -1 stands for not seen yet, so each event is recorded on its first frame only, and a value in
  // `goneAt` also ends the loop.
  int lockHiddenAt = -1, goneAt = -1;
  // The expected end is near frame 141: 120 for the lock, 6 times 3 for the pieces and 3 more for
  // the chain. The limit of 180 leaves room and still stops a chain that never goes.
  for (int frame = 1; frame <= 3 * kFrames && goneAt < 0; ++frame) {
    driver.RunFrame();
    if (lockHiddenAt < 0 && !lock->activeSelf()) lockHiddenAt = frame;
    // One second in, the lock is still shown, since it hides only after two, so its fall can be
    // measured here.
    if (frame == kFrames) {
      EXPECT_LT(lock->transform().position().y, hung - 1) << "it falls";
    }
    // The pieces go with the chain, so they may be read only while it is alive.
    for (std::size_t i = 0; i < pieces.size() && alive; ++i) {
      if (hiddenAt[i] < 0 && !pieces[i]->activeSelf()) hiddenAt[i] = frame;
    }
    if (!alive) goneAt = frame;
  }
  // Waits end on the first frame at or past their time (a frame is 1/60 s).
  EXPECT_NEAR(lockHiddenAt, 2 * kFrames, 1);
  // Each wait is measured from the event before it, the lock for piece 0 and the previous piece
  // for the others. A frame of rounding in one wait then does not add up over the six. At 60
  // frames a second 0.05 s is 3 frames, so the pieces hide near frames 123, 126 and so on to 138.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const int before = i == 0 ? lockHiddenAt : hiddenAt[i - 1];
    EXPECT_NEAR(hiddenAt[i] - before, 3, 1) << "0.05 s apart, piece " << i;
  }
  EXPECT_NEAR(goneAt - hiddenAt.back(), 3, 1) << "destroyed 0.05 s after the last piece";
}

TEST_F(ChainedGoalTest, AChainWaitingForAnotherCountsNothingUntilTheOtherHasBroken) {
  // The fifth argument, 0, makes the blue chain wait for the red one. It hangs 2 units lower so
  // that the two stay apart.
  const std::vector<AdditionalGoalObstacleController*> chains = Place(
      {Chain(C::Red, O::Default, 1), Chain(C::Blue, O::Default, 3, 6, 0, {-0.6f, -1}, {0.5f, -1})});
  GoalImageHandler& first = IconOf(chains.at(0));
  GoalImageHandler& waiting = IconOf(chains.at(1));
  EXPECT_EQ(chains[1]->WaitUntillAdditional.get(), chains[0]);
  EXPECT_EQ(LayoutIcons(), (std::vector<GoalImageHandler*>{&first, &waiting}));
  EXPECT_FALSE(first.IsLocked());
  EXPECT_TRUE(waiting.IsLocked());

  // A landing flight does not count; neither a picture nor a star flies to it.
  waiting.UpdateHandlerCount();
  // The count was refused outright and is not stored for later: the goal still stands at 3 and
  // drops only to 2 after the one count at the end of the test.
  EXPECT_EQ(waiting.CurrentValue(), 3);
  GameObject* flight = GameObject::Create("Picture");
  auto* picture = flight->AddComponent<SpriteParticleHandler>();
  flight->AddComponent<engine::SpriteRenderer>();
  // One flight is entered by hand as under way. A refused flight has to hand its place back, so
  // the counter must return to 0.
  ui->MovingToUICount = 1;
  picture->MoveGoalUI(waiting);
  EXPECT_FALSE(flight->activeSelf());
  EXPECT_EQ(ui->MovingToUICount, 0);
  GameObject* star = GameObject::Create("Star");
  star->AddComponent<StarHandler>()->MoveGoalUI(waiting);
  EXPECT_FALSE(star->activeSelf());

  first.UpdateHandlerCount();
  // The first chain hides its lock at about 2 s, then takes 0.05 s for each of six pieces and for
  // itself, so it is gone at about 2.35 s. At 2 s the second chain must still be locked, and the
  // extra half second below passes that moment.
  driver.RunSeconds(2);
  EXPECT_TRUE(waiting.IsLocked()) << "until the first chain is destroyed";
  waiting.UpdateHandlerCount();
  EXPECT_EQ(waiting.CurrentValue(), 3);
  driver.RunSeconds(0.5);
  EXPECT_FALSE(waiting.IsLocked());
  waiting.UpdateHandlerCount();
  EXPECT_EQ(waiting.CurrentValue(), 2);
}

TEST_F(ChainedGoalTest, TheLightIsOnExactlyWhileTheLayoutHasAChain) {
  const struct {
    const char* name;
    std::vector<LayoutChain> chains;
    bool light;
  } cases[] = {
      {"no chain", {}, false},
      {"a chain", {Chain(C::Red, O::Default, 2)}, true},
      {"no chain again", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The light is checked before the frame that removes the earlier layout, so it has to follow
    // the new layout alone, in both directions.
    Place(c.chains);
    EXPECT_EQ(levels->HasLight(), c.light);
    driver.RunFrame();  // the earlier layout goes
  }
}

TEST_F(ChainedGoalTest, ColourAssignmentOffersTheOpenChainsColourUntilItIsCollected) {
  pooling->CreatePool({Template(ObjectShape::Circle, 3, 2)});
  slots->colorValueDictionary = {{C::Red, 20}};
  levels->currentLevel.levelData.ColorCheckTopPercentage = 0;
  LayoutChain purple = Chain(C::Purple, O::Default, 1);
  purple.chainGoalPossibility = 101;  // every roll
  AdditionalGoalObstacleController* chain = Place({purple}).at(0);
  // Colours the same pooled piece afresh on each call and returns its layers' colours, so that the
  // results before and after the goal is collected can be compared.
  const auto colours = [&] {
    ExplodableMultiObjectHandler* piece = pooling->GetMultiObjectHandler(0);
    piece->SetCircleColors(slots->colorValueDictionary);
    std::vector<C> found;
    for (const DefaultObjectHandler* layer : piece->GetAllHandlers()) {
      found.push_back(layer->GetColor());
    }
    return found;
  };
  EXPECT_EQ(colours(), (std::vector<C>{C::Purple, C::Purple}));
  // Purple has no entry in the dictionary, and red keeps its 20, so a colour given for a chain
  // takes nothing from the counts of the others.
  EXPECT_EQ(slots->colorValueDictionary.Value(C::Red), 20) << "purple is not budgeted";
  IconOf(chain).UpdateHandlerCount();
  // With the icon gone from the layout, red is the only colour left to choose.
  EXPECT_EQ(colours(), (std::vector<C>{C::Red, C::Red}));
}

TEST_F(ChainedGoalTest, AChainedEggGoalEntersTheSpawnPlanWithItsCount) {
  LevelData& data = levels->currentLevel.levelData;
  // The level's own goals ask for red only, so the 4 eggs expected below can come from nowhere but
  // the chain. The chain has to be placed before CalculateMoveCount, which counts it in. Index 1
  // is the egg template, the second one listed.
  data.goals = {{C::Red, O::Default, 6}};
  data.objects = {{.colorType = C::Red, .Probability = 100}};
  data.LevelPrefabs = {Template(ObjectShape::Circle, 3, 3),
                       Template(ObjectShape::Circle, 3, 2, O::Egg)};
  pooling->CreatePool(data.LevelPrefabs);
  slots->SetLevelPrefabs(data.LevelPrefabs);
  Place({Chain(C::None, O::Egg, 4)});
  slots->CalculateMoveCount();
  EXPECT_EQ(slots->eggPrefabIndexList, std::vector<int>{1});
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary.Value(1), 4) << "the chain's eggs";
}

TEST_F(ChainedGoalTest, AnOpenChainedEggGoalKeepsTheEggTemplatesOnceThePlanIsUsedUp) {
  const std::vector<PrefabsData> templates = {Template(ObjectShape::Circle, 3, 3),
                                              Template(ObjectShape::Circle, 3, 2, O::Egg)};
  pooling->CreatePool(templates);
  slots->SetLevelPrefabs(templates);
  // Both templates have nothing left to spawn, which is the state of a plan that is used up. From
  // here on only the open chain gives a reason to keep the egg template.
  slots->prefabIndexSpawnCountDictionary = {{0, 0}, {1, 0}};
  slots->SpawnPoint = &GameObject::Create("SpawnPoint")->transform();
  slots->SpawnContainer = &GameObject::Create("SpawnContainer")->transform();
  GoalImageHandler& eggs = IconOf(Place({Chain(C::None, O::Egg, 1)}).at(0));
  slots->SpawnNextCircle();
  EXPECT_EQ(slots->MultiObjectPrefabDatas().size(), 2u) << "the chain still asks for an egg";
  eggs.UpdateHandlerCount();
  // The templates are reviewed during a spawn and not when the goal completes, so a second spawn
  // is needed before the list shrinks from 2 to 1.
  slots->SpawnNextCircle();
  EXPECT_EQ(slots->MultiObjectPrefabDatas().size(), 1u);
}

}  // namespace
}  // namespace game::pieces_test
