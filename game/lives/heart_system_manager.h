#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class Text;
}

namespace game {

/// The saved heart count and its label. A period of the refill countdown adds a heart up to the
/// maximum; a lost game would spend one, though nothing in the game raises that yet, so starting
/// a level never depends on hearts. Its handlers listen to `HeartSystemEventManager` while it is
/// active.
class HeartSystemManager : public engine::Component {
 public:
  static constexpr const char* kCurrentHeartCountKey = "CurrentHeartCount";
  static constexpr const char* kMaximumHeartCountKey = "MaximumHeartCount";
  static constexpr int kDefaultMaximumHeartCount = 5;
  /// The largest maximum a save may hold.
  static constexpr int kMostHearts = 100;

  engine::Required<engine::Text> _currentHeartCountText{this, "_currentHeartCountText"};

  /// Hearts owned ("CurrentHeartCount"; a fresh install has none and fills up by the countdown;
  /// 0 when the saved count is past the maximum or no count).
  static int CurrentHeartCount();
  /// The most hearts the countdown fills up to ("MaximumHeartCount", read only; 5 when absent or
  /// outside 1 to `kMostHearts`).
  static int MaximumHeartCount();

  /// One heart more while below the maximum; the maximum reached, or already full, raises
  /// OnHeartCountMaximized.
  void IncreaseHeartCount();
  /// One heart less, with no floor, and the countdown running.
  void DecreaseHeartCount();
  /// The label shows hearts without end.
  void InfinityHeartBooster();

  /// Listens to the events.
  void OnEnable() override;
  /// Shows the saved count: it shows from the first frame, not only once it changes.
  void Start() override;
  void OnDisable() override;

 private:
  void ShowCount();

  engine::Subscription _gameLost, _heartPurchased, _countdownFinished;
};

}  // namespace game
