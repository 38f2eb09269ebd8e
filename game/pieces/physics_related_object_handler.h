#pragma once

#include "engine/scene/object.h"
#include "game/pieces/object_handler.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class LimitLine;

/// A part with its own rigid body and collider.
class PhysicsRelatedObjectHandler : public ObjectHandler {
 public:
  /// Mass of every physics part but the leading one (kg).
  static constexpr float kInnerMass = 1.0f / 15.0f;
  /// Linear drag of a released part (1/s).
  static constexpr float kReleasedDrag = 0.1f;

  /// Also takes the body and collider and sets the mass: 1 for the first part of the piece's
  /// part list, 1/15 for the others (so the piece registers a layer before its Init).
  void Init() override;
  void ResetObject() override;
  void Execute() override;
  void ExecuteWithoutForce() override;

  /// The release: collider on and solid, body dynamic with continuous collision, gravity 1,
  /// drag 0.1.
  virtual void OnMouseButtonUp();
  /// Bounce tuning from the drop height below the part; offered to authored content.
  void ChangeBounciness();

  engine::Rigidbody2D* Rigidbody() const { return _rigidbody.get(); }
  engine::Collider2D* Collider() const { return _collider.get(); }
  /// The red line whose area the part lies in, or null (also once that line is gone).
  LimitLine* TriggeredRedLine() const { return _triggeredRedLine.get(); }
  void SetTriggeredRedLine(LimitLine* line);

  /// Has not touched anything outside its own piece since the piece was last reset.
  bool IsInitalDrop = true;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 protected:
  /// Steps of a physics part's burst; false when it had already burst.
  bool PhysicsExecute();
  /// Ends the initial drop on a contact with something outside the own piece.
  void EndInitialDrop(engine::Collider2D* other);
  bool IsInOwnPiece(const ObjectHandler* part) const;

  engine::Required<engine::Rigidbody2D> _rigidbody{this, "_rigidbody"};
  engine::Required<engine::Collider2D> _collider{this, "_collider"};
  engine::Ref<LimitLine> _triggeredRedLine;
  bool _isCollided = false;
  bool _isMaterialInstantiated = false;

 private:
  bool IsHeld() const;
  static bool IsRingContact(engine::Collider2D* other);
};

}  // namespace game
