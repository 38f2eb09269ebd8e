#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/wire.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class CanvasController;
class CoinManager;

/// A coin counter: shows `CanvasController::instance`'s balance whenever it shows and after
/// every change of it. With `followsFlights` it shows the balance less the paid coins still
/// flying (`CoinManager::GoldOnTheWay`), so it counts up as they land in it.
class CoinCounterText final : public engine::Component {
 public:
  engine::Required<engine::Text> text{this, "text"};
  bool followsFlights = false;

  /// A balance as the counter writes it: whole coins without a fraction ("120").
  static std::string Format(float coins);
  /// The number the counter shows now.
  float Shown() const;

  void OnEnable() override;
  void Start() override;

 private:
  /// Subscribes to the balance (and the flights) once their owners exist.
  void Listen();
  void Refresh();
  engine::Ref<CanvasController> _source;
  engine::Ref<CoinManager> _coins;
  engine::Subscription _changed;
  engine::Subscription _flights;
};

/// The HUD's level title, "Level N" with N the shown level number, set on its first frame.
class LevelLabel final : public engine::Component {
 public:
  engine::Required<engine::Text> text{this, "text"};

  void Start() override;
};

}  // namespace game
