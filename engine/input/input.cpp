/*
 * Answers the game's questions about the pointer by forwarding to the input system of the current
 * engine, looked up afresh on each call, and gives neutral values when there is none.
 */
#include "engine/input/input.h"

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/runtime/engine_context.h"

#include <string>

namespace engine {

int Input::touchCount() {
  const InputSystem* system = EngineContext::Current().input();
  return system ? system->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
  const InputSystem* system = EngineContext::Current().input();
  // The system keeps its last touch after it is gone, so the count has to be checked before the
  // touch is handed out.
  if (system && index == 0 && system->touchCount() == 1) return system->touch();
  Log::Error("Input::GetTouch(" + std::to_string(index) + "): no such touch; touchCount is " +
             std::to_string(touchCount()));
  // A fingerId of -1 tells this from a real touch, whose id is 0.
  return Touch{-1, {}, {}, TouchPhase::Canceled};
}

Vector3 Input::mousePosition() {
  const InputSystem* system = EngineContext::Current().input();
  return system ? Vector3(system->pointer()) : Vector3{};
}

bool Input::GetMouseButton(int button) {
  const InputSystem* system = EngineContext::Current().input();
  return button == 0 && system && system->buttonHeld();
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* system = EngineContext::Current().input();
  return button == 0 && system && system->buttonPressed();
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* system = EngineContext::Current().input();
  return button == 0 && system && system->buttonReleased();
}

}  // namespace engine
