#pragma once

#include "engine/core/math.h"
#include "game/core/vocabulary.h"

#include <vector>

namespace game {

class ExplodableMultiObjectHandler;
struct Level;
class LimitLine;
class ObjectHandler;
class PhysicsRelatedObjectHandler;

/// What the spawner and colour assignment read of one goal icon (goal bar or chained goal).
struct GoalIconState {
  ColorType colorType = ColorType::None;
  ::game::ObjectType ObjectType = ::game::ObjectType::None;
  int currentValue = -5;            ///< still to collect; below 0 before the icon is set up
  float ChainGoalPossibility = 30;  ///< percent; chained goals only
};

/// What pieces and the spawner ask of the components that are not built yet (level state, goals
/// HUD, input controller, effects, red line, boosters, outcome flow). The play loop implements it
/// and installs it with `SetCurrent`; while none is installed every call is skipped (a missing
/// optional component is never dereferenced) and the queries answer with the game's defaults. Main
/// thread only.
class PieceWorld {
 public:
  virtual ~PieceWorld() = default;

  /// The installed world, or nullptr.
  static PieceWorld* Current() { return _current; }
  /// Installs `world` (nullptr uninstalls); the caller keeps it alive while installed.
  static void SetCurrent(PieceWorld* world) { _current = world; }

  // Level controller.
  virtual GameStates CurrentGameState() const { return GameStates::Start; }
  // Goals HUD: goal flights still under way.
  virtual void AddMovingToUICount(int delta) { (void)delta; }
  // Input controller: the parts of the held piece overlapping rings (duplicates allowed).
  virtual void AddToBreaksPhysicsList(PhysicsRelatedObjectHandler& part) { (void)part; }
  virtual void RemoveFromBreaksPhysicsList(PhysicsRelatedObjectHandler& part) { (void)part; }
  // Effect controller.
  virtual void ShowExplosion(engine::Vector3 position, ObjectType objectType, ColorType colorType) {
    (void)position, (void)objectType, (void)colorType;
  }
  virtual void ShowMeshParticle(ObjectHandler& part) { (void)part; }
  virtual void ShowStarParticle(engine::Vector3 position, ObjectHandler& part) {
    (void)position, (void)part;
  }
  // Play-loop neighbours of the spawner, until they exist as components of their own.
  /// The level being played, or nullptr (level manager).
  virtual const Level* CurrentLevel() const { return nullptr; }
  /// The goal bar's icons in bar order (moves and goals HUD).
  virtual std::vector<GoalIconState> GoalImageHandlers() const { return {}; }
  /// The layout's chained goal icons still open, in layout order (level manager).
  virtual std::vector<GoalIconState> LevelGoalImageHandlers() const { return {}; }
  /// True once the player has continued this attempt (level outcome flow).
  virtual bool ContinuedFromReward() const { return false; }
  /// Held piece's width in world units: the aim borders; also allows moving (input controller).
  virtual void SetBorderValue(float width) { (void)width; }
  virtual void SetInteractionReady(bool ready) { (void)ready; }
  /// The continue clearing's effect (effect controller).
  virtual void ExplodeCircles() {}
  /// Stops the red line's countdown (moves and goals HUD).
  virtual void StopRedLineCountdown() {}
  /// Marks the level as finished (game manager).
  virtual void SetGameFinish() {}
  /// A released piece that is a colour or bomb ball: counts the booster use (count, button,
  /// focus area, analytics) and sets `replaced` to the piece the ball took the place of. False
  /// for any other piece (boosters).
  virtual bool UseBallBooster(ExplodableMultiObjectHandler& piece,
                              ExplodableMultiObjectHandler*& replaced) {
    (void)piece, (void)replaced;
    return false;
  }
  // Red line.
  virtual void RedLineOnEnter(LimitLine& line, PhysicsRelatedObjectHandler& part) {
    (void)line, (void)part;
  }
  virtual void RedLineOnExit(LimitLine& line, PhysicsRelatedObjectHandler& part) {
    (void)line, (void)part;
  }

 private:
  static inline PieceWorld* _current = nullptr;
};

}  // namespace game
