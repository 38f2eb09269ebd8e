/*
 * Decides which hints a level calls for and holds their saved keys and wording. LevelHas asks
 * three helpers in turn: PieceHas for a single piece, LayoutHas for obstacles and chains, and
 * GoalOf for the goal type tied to a hint. HintsIntroducedBy then keeps the hints that the chosen
 * level has and no earlier level has. It works from level data alone and keeps no state.
 */
#include "game/ui/level_hints.h"

#include <algorithm>

namespace game {

namespace {

// Hints that no piece can bring are listed with a false result instead of a default, so a compiler
// that checks enum switches can point out a newly added hint.
bool PieceHas(const PrefabsData& piece, LevelHint hint) {
  switch (hint) {
    case LevelHint::Egg:
      return piece.InsideObjectType == ObjectType::Egg;
    case LevelHint::Triangle:
      // A triangle as the outer shape counts whatever is inside. An inner triangle counts only
      // with the Default inside type: an egg whose inner shape is recorded as Triangle does not
      // bring this hint.
      return piece.ObjectShape == ObjectShape::Triangle ||
             (piece.InsideObjectType == ObjectType::Default &&
              piece.InsideObjectShape == ObjectShape::Triangle);
    case LevelHint::Candy:
      return piece.InsideObjectType == ObjectType::Candy;
    case LevelHint::WoodenPlate:
      // Any obstacle type other than None counts as a plate.
      return piece.ObstacleType != ObstacleType::None;
    case LevelHint::RainbowGoal:
    case LevelHint::Rock:
    case LevelHint::Ice:
    case LevelHint::Box:
    case LevelHint::Chain:
    case LevelHint::MovingObstacle:
      return false;
  }
  return false;
}

/// What the level's layout brings besides its pieces.
bool LayoutHas(const LevelLayout& layout, LevelHint hint) {
  // Runs a test over the layout's obstacles; an empty list gives false.
  const auto obstacleOf = [&](auto&& test) {
    return std::any_of(layout.obstacles.begin(), layout.obstacles.end(), test);
  };
  switch (hint) {
    case LevelHint::Rock:
      return obstacleOf([](const LayoutObstacle& o) { return o.objectType == ObjectType::Rock; });
    case LevelHint::Ice:
      return obstacleOf([](const LayoutObstacle& o) { return o.objectType == ObjectType::Ice; });
    case LevelHint::Box:
      return obstacleOf([](const LayoutObstacle& o) { return o.objectType == ObjectType::Box; });
    case LevelHint::MovingObstacle:
      // Looks at the motion and not at the type, so a moving rock brings both the Rock and the
      // MovingObstacle hint.
      return obstacleOf(
          [](const LayoutObstacle& o) { return o.motion.kind != ObstacleMotion::Kind::None; });
    case LevelHint::Chain:
      return !layout.chains.empty();
    default:
      return false;
  }
}

/// The goal that brings the element, or None when no goal does.
ObjectType GoalOf(LevelHint hint) {
  // Rock, ice and box hints give None here even though such object types exist; LevelHas finds
  // them through the layout only.
  switch (hint) {
    case LevelHint::Egg:
      return ObjectType::Egg;
    case LevelHint::Candy:
      return ObjectType::Candy;
    case LevelHint::RainbowGoal:
      return ObjectType::Rainbow;
    default:
      break;
  }
  return ObjectType::None;
}

}  // namespace

namespace {

// The views point at string literals, so they stay valid for the whole run. The table built from
// this type must follow the enum's order, and a row left out would leave empty words at the end
// without a compile error. A changed key makes its hint show again on installs that had seen it.
struct HintWords {
  std::string_view key;
  std::string_view text;
};

/// By `LevelHint` value.
constexpr std::array<HintWords, kLevelHints.size()> kWords = {{
    {"Hint_Egg", "Pop every ring around an egg to free it!"},
    {"Hint_Triangle", "Triangles match by colour, like circles!"},
    {"Hint_Candy", "Candy hides inside: pop its rings to grab it!"},
    {"Hint_WoodenPlate", "A match breaks the wooden plate first!"},
    {"Hint_RainbowGoal", "The rainbow goal takes rings of any colour!"},
    {"Hint_Rock", "Pop a ring against a rock to smash it!"},
    {"Hint_Ice", "Pop a ring against the ice to crack it!"},
    {"Hint_Box", "Pop a ring against a crate to break it!"},
    {"Hint_Chain", "Fill the padlock's goal to break the chain!"},
    {"Hint_MovingObstacle", "Watch it move, then drop at the right time!"},
}};

}  // namespace

// The enum value picks the row: Rock is 5 and gives "Hint_Rock".
std::string_view LevelHintKey(LevelHint hint) { return kWords[static_cast<size_t>(hint)].key; }

std::string_view LevelHintText(LevelHint hint) { return kWords[static_cast<size_t>(hint)].text; }

// Tries the first piece, the templates, the layout, the placed pieces and last the goals, and
// returns at the first match.
bool LevelHas(const Level& level, LevelHint hint) {
  // A level without an authored first piece keeps a record of shape None there.
  if (level.FirstObject.ObjectShape != ObjectShape::None && PieceHas(level.FirstObject, hint)) {
    return true;
  }
  const auto& templates = level.levelData.LevelPrefabs;
  if (std::any_of(templates.begin(), templates.end(),
                  [hint](const PrefabsData& piece) { return PieceHas(piece, hint); })) {
    return true;
  }
  if (LayoutHas(level.LevelObstacles, hint)) return true;
  const auto& placed = level.LevelObstacles.pieces;
  if (std::any_of(placed.begin(), placed.end(),
                  [hint](const LayoutPiece& piece) { return PieceHas(piece.piece, hint); })) {
    return true;
  }
  const ObjectType goal = GoalOf(hint);
  const auto& goals = level.levelData.goals;
  // The None test must come first: for a hint without a goal, such as Chain, a goal record of type
  // None would otherwise match.
  return goal != ObjectType::None && std::any_of(goals.begin(), goals.end(), [goal](const Goal& g) {
           return g.objectType == goal;
         });
}

std::vector<LevelHint> HintsIntroducedBy(std::span<const Level> levelsInPlayOrder, int levelIndex) {
  std::vector<LevelHint> hints;
  // The signed index is checked here, before it is cast and used below.
  if (levelIndex < 0 || levelIndex >= static_cast<int>(levelsInPlayOrder.size())) return hints;
  // For index 0 this is empty, and none_of over nothing is true, so the first level introduces
  // everything it has.
  const auto earlier = levelsInPlayOrder.first(static_cast<std::size_t>(levelIndex));
  // If level 0 has eggs and level 1 has eggs and rocks, index 1 gives only Rock. Walking
  // `kLevelHints` sets the order of the result.
  for (const LevelHint hint : kLevelHints) {
    if (!LevelHas(levelsInPlayOrder[levelIndex], hint)) continue;
    if (std::none_of(earlier.begin(), earlier.end(),
                     [hint](const Level& level) { return LevelHas(level, hint); })) {
      hints.push_back(hint);
    }
  }
  return hints;
}

}  // namespace game
