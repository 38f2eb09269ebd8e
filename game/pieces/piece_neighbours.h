#pragma once

#include "engine/core/math.h"
#include "game/core/vocabulary.h"

namespace game {

class ExplodableMultiObjectHandler;
class LimitLine;
class ObjectHandler;
class PhysicsRelatedObjectHandler;

/// What pieces ask of the rest of the game (level state, goals HUD, input controller, effects,
/// spawner, red line, explosion marker). The play loop implements it and installs it with
/// `SetCurrent`; while none is installed every call is skipped (a missing optional component is
/// never dereferenced) and the queries answer with the game's defaults. Main thread only.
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
  // Spawner.
  virtual void AddColorToDictionary(ColorType colorType) { (void)colorType; }
  virtual void AddActiveList(ExplodableMultiObjectHandler& piece) { (void)piece; }
  virtual void RemoveFromActiveList(ExplodableMultiObjectHandler& piece) { (void)piece; }
  virtual void AddPrefabToDictionary(int prefabIndex) { (void)prefabIndex; }
  /// Newtons per kilogram of the upward push after a burst.
  virtual float ExplodePushForce() const { return 850; }
  // Red line.
  virtual void RedLineOnEnter(LimitLine& line, PhysicsRelatedObjectHandler& part) {
    (void)line, (void)part;
  }
  virtual void RedLineOnExit(LimitLine& line, PhysicsRelatedObjectHandler& part) {
    (void)line, (void)part;
  }
  /// Local height of the line above which a continue clears layers; false when there is none.
  virtual bool ExplosionMarkerLocalY(float& y) const {
    (void)y;
    return false;
  }

 private:
  static inline PieceWorld* _current = nullptr;
};

}  // namespace game
