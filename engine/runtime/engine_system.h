#pragma once

namespace engine {

class GameObject;

/// A platform service that takes part in the frame (physics, input, drawing). The runtime calls
/// each registered system at its place in the frame, in registration order.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// After the FixedUpdate steps of one fixed step of `dt` game seconds.
  virtual void FixedStep(float dt) { (void)dt; }
  /// After the fixed steps, before the updates.
  virtual void BeforeUpdate() {}
  /// After the late updates, before the end-of-frame routines.
  virtual void Draw() {}
  /// `object` (SetActive, SetParent) and the active part of its tree just became active in the
  /// hierarchy; their components' Awake and OnEnable steps run right after.
  virtual void ObjectActivated(GameObject& object) { (void)object; }
};

}  // namespace engine
