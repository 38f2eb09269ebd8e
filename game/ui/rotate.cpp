/*
 * Spins its object by advancing a stored angle by frame time, without reading the rotation back
 * after the first frame.
 */
#include "game/ui/rotate.h"

#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace game {
namespace {

constexpr float kDegreesPerSecond = 100;

}  // namespace

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
  angle.y += kDegreesPerSecond * engine::Time::DeltaTime();
  transform().SetEulerAngles(angle);
}

}  // namespace game
