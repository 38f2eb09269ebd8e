#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class CanvasController;

/// The HUD's coin counter: shows `CanvasController::instance`'s balance on its first frame and
/// after every change of it.
class CoinCounterText final : public engine::Component {
 public:
  engine::Text* text = nullptr;

  /// A balance as the counter writes it: whole coins without a fraction ("120").
  static std::string Format(float coins);

  void Start() override;
  void OnDestroy() override;

 private:
  void Refresh();
  engine::Ref<CanvasController> _source;
  engine::Event<>::Id _changedId = 0;
};

/// The HUD's level title, "Level N" with N the shown level number, set on its first frame.
class LevelLabel final : public engine::Component {
 public:
  engine::Text* text = nullptr;

  void Start() override;
};

}  // namespace game
