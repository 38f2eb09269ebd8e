#pragma once

#include "engine/platform/analytics_sink.h"
#include "engine/scene/component.h"
#include "game/services/level_records.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

namespace game {

/// The game's analytics: the events the publisher's analytics receives, one operation each,
/// sent as they happen to every sink held (the desktop's file and collector, a test's
/// recorder). An event is an `engine::AnalyticsEvent` with the name given below and the
/// operation's arguments as fields of the same names. A level's events (the four mission
/// events) share the fields `tutorial` (true exactly on level 1), `mission_type` "Level",
/// `mission_name` "Level_<n>", `mission_id` "<n>" and `attempt`; the level-report records go
/// under `additional_data` by their keys ("gameplay_data", "moves_data", "economy_data",
/// "boosters_data") with their fields as named in level_records.h. Arguments the game leaves
/// empty (a reward, a shop id, a fail-reason argument) are not sent.
///
/// One live instance, published when it is created; its object is kept across scene loads.
/// Callers skip the events when there is none. Main thread only.
class Analytics final : public engine::Component {
 public:
  /// The live analytics, or nullptr when there is none.
  static inline Analytics* Instance = nullptr;

  Analytics() = default;
  /// Not copied with its object: the sinks are its own.
  Analytics(const Analytics&) = delete;

  /// How long the sinks may take, when the program quits, to hand over the events they hold.
  static constexpr std::chrono::milliseconds kQuitDelivery{3000};

  /// Sends every later event to `sink` too; the analytics keeps the sink until it goes.
  void AddSink(std::unique_ptr<engine::AnalyticsSink> sink);

  /// "game_start", no fields: once, just before the game scene first loads.
  void GameStart();
  /// "mission_started": the level's fields, and under `additional_data` "gameplay_data" and
  /// "economy_data" (a start: no time, nothing reached or spent yet).
  void MissionStarted(int levelNumber, int attempt, const GameplayData& gameplay,
                      const EconomyData& economy);
  /// "mission_step": the level's fields, `user_score` 0, and under `additional_data`
  /// "fail_reason" (the screen a continue offer was asked from) and the four records.
  void MissionStep(int levelNumber, int attempt, std::string_view failReason,
                   const LevelRecords& records);
  /// "mission_completed": the level's fields, `user_score` 0, and the four records under
  /// `additional_data`.
  void MissionCompleted(int levelNumber, int attempt, const LevelRecords& records);
  /// "mission_failed": as completed, with "fail_reason" (the screen the fail came from) beside the
  /// records.
  void MissionFailed(int levelNumber, int attempt, std::string_view failReason,
                     const LevelRecords& records);
  /// "power_up_used": `mission_id` "<n>", `mission_type` "Level", `attempt` (the booster's uses
  /// in this level, this one included) and `power_up_name` ("Hammer", "Plane", "Rainbow",
  /// "Bomb").
  void PowerUpUsed(int levelNumber, int attempt, std::string_view powerUpName);
  /// "shop_entered": `shop_name` "InApp" and `shop_type`, the screen the coin shop opened from
  /// ("Game", "Redline", "Move", "Booster", "RedlineMove", "NoConnection").
  void ShopEntered(std::string_view shopType);
  /// "banner_shown": `placement` (the banner's ad unit id) and `network` "unknown".
  void BannerShown(std::string_view placement);
  /// "reward_video_shown": `placement`, `network` "unknown" and `level` (the level number).
  void RewardVideoShown(std::string_view placement, int levelNumber);
  /// "reward_video_collected": `placement` and `level`.
  void RewardVideoCollected(std::string_view placement, int levelNumber);
  /// "ab_cohort": `experiment` and `cohort`.
  void AbCohort(std::string_view experiment, std::string_view cohort);

  /// Publishes `Instance` and keeps its object (which must be a root) across scene loads.
  void Awake() override;
  /// Gives each sink up to `kQuitDelivery` to hand over what it holds.
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void Send(const char* name, nlohmann::json fields);

  std::vector<std::unique_ptr<engine::AnalyticsSink>> _sinks;
};

}  // namespace game
