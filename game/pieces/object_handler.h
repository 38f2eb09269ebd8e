#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/core/vocabulary.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ExplodableMultiObjectHandler;

/// Base of every part of a piece and of the fixed obstacles.
class ObjectHandler : public engine::Component {
 public:
  /// Seconds a bursting part takes to shrink away.
  static constexpr float kShrinkSeconds = 0.3f;

  /// The size of the sprite `renderer` shows, in the units of the renderer's parent; zero
  /// without a sprite. A part's SizeX and SizeY are its sprite's.
  static engine::Vector2 SpriteSize(const engine::SpriteRenderer* renderer);

  /// Finds the piece and the sprite renderer and records the start transform and sprite size.
  /// Called once the part sits in its piece.
  virtual void Init();
  /// Back to the start transform, flags cleared, `IsReset` set, object active (the pool).
  virtual void ResetObject();
  /// Bursts the part: shrinks it away and sends it to the goals.
  virtual void Execute();
  /// The burst without the weight shift and the push of the piece.
  virtual void ExecuteWithoutForce();
  /// End of the shrink: goal flight, star, deactivation, and the piece's emptiness check.
  virtual void OnExecutionCompleted();
  /// Level-end removal: explosion effect and deactivation only.
  virtual void DestroyOnFinish();
  /// Removal by a continue: explosion effect, deactivation, the piece's emptiness check.
  virtual void ExplodeToContinue();

  /// The piece the part belongs to; null for a fixed obstacle.
  ExplodableMultiObjectHandler* ParentMultiObjectHandler() const {
    return _parentMultiObjectHandler.get();
  }
  ::game::ObjectType ObjectType() const { return _objectType; }
  ::game::ObjectShape ObjectShape() const { return _objectShape; }
  engine::Vector3 StartLocalPosition() const { return _startLocalPosition; }
  engine::Quaternion StartLocalRotation() const { return _startLocalRotation; }
  engine::Vector3 StartLocalScale() const { return _startLocalScale; }
  /// Sprite size in the part's local units.
  float SizeX() const { return _sizeX; }
  float SizeY() const { return _sizeY; }
  engine::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer.get(); }
  bool IsExecuted() const { return _isExecuted; }
  bool IsReset() const { return _isReset; }
  void SetIsReset(bool value) { _isReset = value; }
  bool IsTarget() const { return _isTarget; }
  void SetIsTarget(bool value) { _isTarget = value; }

 protected:
  /// The shared last step of both burst forms; `withForce` shifts the weight and pushes.
  void BaseExecute(bool withForce);
  /// Scale to 0 with "InCirc", then `OnExecutionCompleted`.
  void StartShrink();

  engine::Optional<ExplodableMultiObjectHandler> _parentMultiObjectHandler{
      this, "_parentMultiObjectHandler"};
  ::game::ObjectType _objectType = ::game::ObjectType::None;
  ::game::ObjectShape _objectShape = ::game::ObjectShape::None;
  engine::Vector3 _startLocalPosition;
  engine::Quaternion _startLocalRotation;
  engine::Vector3 _startLocalScale = engine::Vector3::One();
  float _sizeX = 0;
  float _sizeY = 0;
  engine::Required<engine::SpriteRenderer> _spriteRenderer{this, "_spriteRenderer"};
  bool _isExecuted = false;
  bool _isReset = false;
  bool _isTarget = false;
};

}  // namespace game
