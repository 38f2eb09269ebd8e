#pragma once

#include "game/pieces/i_colorable.h"
#include "game/pieces/physics_related_object_handler.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class EditorSpriteContainer;
class WoodObjectHandler;

/// A coloured shape layer of a piece; the burst rule lives here.
class DefaultObjectHandler : public PhysicsRelatedObjectHandler, public IColorable {
 public:
  /// The layer's look: its wood sprite while it carries plates, else its default sprite.
  void SetColor(ColorType colorType) override;
  ColorType GetColor() const override { return _colorType; }
  /// Stores the colour and shows `sprite` (authoring).
  void SetColor(ColorType colorType, std::shared_ptr<engine::Sprite> sprite);
  void SetObjectType(::game::ObjectType type) { _objectType = type; }

  void Init() override;
  /// Breaks the first plate while there are plates; else raises the burst event, bursts the
  /// together-parts and then the layer itself.
  void Execute() override;
  void ExecuteWithoutForce() override;
  void DestroyOnFinish() override;
  void ExplodeToContinue() override;

  /// Puts `plate` on the next spawn point and registers it with the piece.
  void AddObstacle(WoodObjectHandler* plate);
  void RemoveObstacle(WoodObjectHandler* plate);
  const std::vector<WoodObjectHandler*>& GetObstacles() const { return Obstacles; }
  bool HasObstacles() const { return !Obstacles.empty(); }
  /// Registers `part` with the piece and lets it burst together with this layer.
  void AddExplodeTogetherElement(ObjectHandler* part);
  const std::vector<ObjectHandler*>& GetExplodeTogether() const { return ExplodeTogether; }

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  engine::WireList<WoodObjectHandler> Obstacles{this, "Obstacles"};
  engine::WireList<ObjectHandler> ExplodeTogether{this, "ExplodeTogether"};
  /// Authored places for plates: the k-th attached plate goes to entry k.
  engine::WireList<engine::Transform> woodSpawnPoints{this, "woodSpawnPoints"};
  engine::Required<EditorSpriteContainer> _spriteContainer{this, "_spriteContainer"};

 protected:
  ColorType _colorType = ColorType::None;

 private:
  void LayerExecute(bool withForce);
  /// Both level-end and continue removal: effect, deactivation with the parts bursting along,
  /// the clearing event; a continue also gives their colours back to the budget.
  void RemoveInPlace(bool giveColoursBack);
};

class CircleObjectHandler final : public DefaultObjectHandler {
 public:
  void Init() override;
};

class SquareObjectHandler final : public DefaultObjectHandler {
 public:
  void Init() override;
};

class TriangleObjectHandler final : public DefaultObjectHandler {
 public:
  void Init() override;
};

}  // namespace game
