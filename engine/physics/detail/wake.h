#pragma once

// Waking the bodies around a body whose shapes went away, moved or appeared: Box2D lets
// sleeping bodies float where a support vanished and ignore a static shape that arrived.

#include <box2d/box2d.h>

namespace engine::detail {

struct ColliderRecord;

/// Wakes the bodies touching `body` (through `only`'s fixtures when given): they must not float
/// asleep where a shape went away.
void WakeTouching(b2Body* body, const ColliderRecord* only = nullptr);

/// Wakes the bodies whose boxes overlap `body`'s shapes: sleeping bodies make no new contacts
/// with a static shape that moved or appeared.
void WakeOverlapping(b2World& world, b2Body* body);

}  // namespace engine::detail
