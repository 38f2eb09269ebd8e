/*
 * Holds the two part events, each created at its first use and deliberately never deleted, so a
 * subscriber that detaches while the program shuts down still finds a live event.
 */
#include "game/pieces/new_event_manager.h"

namespace game {

engine::Event<DefaultObjectHandler&>& NewEventManager::OnObjectExecuted() {
  static engine::Event<DefaultObjectHandler&>* event = [] {
    auto* e = new engine::Event<DefaultObjectHandler&>();
    e->Add([](DefaultObjectHandler&) {});
    return e;
  }();
  return *event;
}

engine::Event<PhysicsRelatedObjectHandler&>&
NewEventManager::OnObjectExecutedOnHalfExplodeOrFinish() {
  static engine::Event<PhysicsRelatedObjectHandler&>* event = [] {
    auto* e = new engine::Event<PhysicsRelatedObjectHandler&>();
    e->Add([](PhysicsRelatedObjectHandler&) {});
    return e;
  }();
  return *event;
}

}  // namespace game
