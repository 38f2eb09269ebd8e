#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/wire.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

#include <queue>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// The coin economy's fixed numbers, and the flights of pooled coins into the coin counter that
/// credit the balance one landed coin at a time. The balance itself is `CanvasController`'s.
/// One live instance, published when it is created. Coins fly over the interface; a coin whose
/// flight is killed (the switch to the main menu kills every tween) is hidden and pooled again.
///
/// Authored fields (`coinParentObj`, `goldPrefab`, `maxCoins`, the flight settings) are read when
/// the component wakes, which fills the pool: set them before its object becomes active.
class CoinManager : public engine::Component {
 public:
  /// The live manager, or nullptr when there is none.
  static inline CoinManager* instance = nullptr;

  /// Coin continues of each kind bought in this scene; counted, not read by any rule.
  int RedlineContinueCount = 1;
  int MoveContinueCount = 1;
  /// Moves added by a move continue (coins or ad) and by a red-line-and-moves continue.
  int MovesToAdd = 5;

  /// Parent of the pooled coins; nullptr puts them at the scene root.
  engine::Optional<engine::Transform> coinParentObj{this, "coinParentObj"};
  /// The flying coin copied into the pool; nullptr makes plain coin sprites drawn over the
  /// interface.
  engine::Optional<engine::GameObject> goldPrefab{this, "goldPrefab"};
  /// Size of the pool: at most this many coins fly at once. It should cover the largest level
  /// reward: coins beyond it are credited without flying.
  int maxCoins = 60;
  /// The idle coins, hidden. A coin destroyed by someone else is dropped when its turn comes.
  std::queue<engine::Ref<engine::GameObject>> goldsQueue;
  /// Range of a coin's flight time, seconds of real time.
  float minAnimDuration = 0.5f;
  float maxAnimDuration = 1.0f;
  /// Ease of a coin's move.
  engine::Ease easeType = engine::Ease::InBack;
  /// Half-width of the horizontal scatter of the coins' start points, world units.
  float spread = 0.5f;
  /// World point the coins of the current flight fly to.
  engine::Vector3 goldTargetPosition{};

  /// Coins a new player starts with: 100 when the remote-configuration manager exists, else 50.
  /// Needs no live manager.
  static int InitialCoinAmount();
  /// Coins paid for a won level: the remote configuration's level reward price (the local
  /// default when no remote-configuration manager exists). Needs no live manager.
  static int LevelReward();

  /// The coin price of a continue after losing to the red line, to running out of moves, and
  /// to both at once. The price never grows with the number of continues.
  int RedlineGetContinueCost() const;
  int MoveGetContinueCost() const;
  int RedLineMoveGetContinueCost() const;
  /// Counts one coin continue of that kind.
  void RedlineIncreaseContinueCount();
  void MoveIncreaseContinueCount();

  /// Flies `amount` coins worth `gold` each from around `collectedCoinPosition` (world) to the
  /// world point under `targetPosition` as the main camera sees it (a target in the screen-space
  /// interface works). Each landed coin adds `gold` to `CanvasController`'s balance. Coins that
  /// find no idle pooled coin are credited at once, so the flight always adds amount * gold in
  /// the end. With `hasExtraCoin`, `extraCoinCount` more coins fly for show only, as far as the
  /// pool allows. Coins fly on real time and land while the game is paused.
  void AddGolds(engine::Vector3 collectedCoinPosition, engine::Vector3 targetPosition, int amount,
                int gold, bool hasExtraCoin, int extraCoinCount);

  /// Shows `amount` coins that the balance already holds (a reward paid at once) arriving: after
  /// `delay` seconds of real time, `coins` coins (at most `amount`) fly from around `from` to
  /// the world point under `to` the way AddGolds' coins do, each carrying an even share of
  /// `amount`; both places are read when the coins leave, so a panel still scaling in has
  /// reached its place. They credit nothing. From this call until a coin lands its share counts
  /// in GoldOnTheWay(); the shares of coins that cannot fly (no idle coin, `from` hidden by then)
  /// are let go when the coins would leave. The coins draw from a random stream of their own:
  /// showing them leaves the game's shared random numbers as they were.
  void FlyPaidGolds(const engine::Transform& from, const engine::Transform& to, int amount,
                    int coins, float delay);
  /// Coins of FlyPaidGolds flights that the balance holds but that have not landed yet: a label
  /// showing the balance less this counts up as they land and ends at the balance.
  int GoldOnTheWay() const { return _goldOnTheWay; }
  /// Raised whenever GoldOnTheWay() changes.
  engine::Event<> onGoldOnTheWayChanged;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// A coin in the air and the share of paid coins it carries.
  struct Flight {
    engine::Ref<engine::GameObject> coin;
    engine::Tween move;
    int share = 0;
  };

  /// Sets `goldTargetPosition` to the world point under `targetPosition`.
  void AimAt(engine::Vector3 targetPosition);
  /// Flies one coin from the pool, crediting `gold` on landing when `credits` and letting go of
  /// `share` paid coins; false when the pool is empty.
  bool FlyCoin(engine::Vector3 start, bool credits, int gold, int share, engine::Random& random);
  /// Takes a landed coin's flight off the list, pools the coin and lets go of its share.
  void Land(engine::GameObject* coin, int share);
  /// Hides `coin` (nullptr: nothing) and puts it back into the pool.
  void Pool(engine::GameObject* coin);
  void LetGo(int share);
  engine::Routine FlyPaidGoldsAfter(engine::Ref<engine::GameObject> from,
                                    engine::Ref<engine::GameObject> to, std::vector<int> shares,
                                    float delay);
  engine::GameObject* MakeCoin(engine::GameObject* parent);

  std::vector<Flight> _flights;
  int _goldOnTheWay = 0;
  engine::Random _paidRandom;
};

}  // namespace game
