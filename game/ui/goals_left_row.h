#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

/// One place of a GoalsLeftRow: a goal's picture and the count still to collect.
class GoalLeftEntry final : public engine::Component {
 public:
  engine::Required<engine::Image> picture{this, "picture"};
  engine::Required<engine::Text> count{this, "count"};
};

/// The goals of the goal bar not met yet, each shown in one of the GoalLeftEntry children in
/// turn with the goal's picture and the count still to collect (unused entries hide): on the
/// level-failed popup it shows how close the player came. It follows `UIController::instance`'s
/// goals while it shows, so a flight that lands under the popup still counts. It shows at most as
/// many goals as it has entries.
class GoalsLeftRow final : public engine::Component {
 public:
  /// The goals shown now, in the order of the goal bar.
  int ShownCount() const;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Sync();
  std::vector<GoalLeftEntry*> _entries;
};

}  // namespace game
