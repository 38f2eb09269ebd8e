/*
 * Turns what happens in the game into named events with JSON fields and passes them to the sinks
 * held. Each public event method builds its fields, the mission events through shared helpers, and
 * hands them to `Send`, which gives the same event to every sink in the order they were added.
 * Events are not stored here, so a sink receives only those sent after it was added. The component
 * publishes itself in `Awake`, finishes the sinks on quit and withdraws itself in `OnDestroy`.
 */
#include "game/services/analytics.h"

#include "engine/scene/game_object.h"

#include <string>
#include <utility>

namespace game {
namespace {

// In these overloads the nested braces become a JSON object because each inner pair starts with a
// string. The keys are what sinks receive, so renaming one changes the event data.
nlohmann::json ToJson(const GameplayData& data) {
  return {{"time_in_level", data.time_in_level},
          {"target_score", data.target_score},
          {"reached_score", data.reached_score}};
}

nlohmann::json ToJson(const MovesData& data) {
  return {{"used_moves", data.used_moves}, {"left_moves", data.left_moves}};
}

nlohmann::json ToJson(const EconomyData& data) {
  return {{"coin_balance", data.coin_balance}, {"coin_spent", data.coin_spent}};
}

nlohmann::json ToJson(const BoostersData& data) {
  return {{"bosters_used", data.bosters_used},
          {"hammer_used", data.hammer_used},
          {"color_bomb_used", data.color_bomb_used},
          {"bomb_used", data.bomb_used},
          {"airplane_used", data.airplane_used}};
}

/// The four records by their additional-data keys.
nlohmann::json AdditionalData(const LevelRecords& records) {
  return {{"gameplay_data", ToJson(records.gameplay)},
          {"moves_data", ToJson(records.moves)},
          {"economy_data", ToJson(records.economy)},
          {"boosters_data", ToJson(records.boosters)}};
}

/// The fields every mission event of level `levelNumber` carries.
nlohmann::json Mission(int levelNumber, int attempt) {
  // Level 12 gives `tutorial` false, `mission_name` "Level_12" and `mission_id` "12", the id being
  // text and not a number.
  return {{"tutorial", levelNumber == 1},
          {"mission_type", "Level"},
          {"mission_name", "Level_" + std::to_string(levelNumber)},
          {"mission_id", std::to_string(levelNumber)},
          {"attempt", attempt}};
}

/// A level's report with the four records, and a fail reason beside them when there is one.
nlohmann::json MissionReport(int levelNumber, int attempt, const LevelRecords& records,
                             std::string_view failReason = {}) {
  nlohmann::json fields = Mission(levelNumber, attempt);
  // A constant; the score reached travels in "gameplay_data" as `reached_score`.
  fields["user_score"] = 0;
  nlohmann::json additional = AdditionalData(records);
  // An empty reason leaves the key out altogether instead of sending an empty string;
  // `MissionCompleted` relies on this by passing none.
  if (!failReason.empty()) additional["fail_reason"] = failReason;
  fields["additional_data"] = std::move(additional);
  return fields;
}

constexpr const char* kNetwork = "unknown";

}  // namespace

void Analytics::AddSink(std::unique_ptr<engine::AnalyticsSink> sink) {
  // Null sinks are dropped here, which lets `Send` and `OnApplicationQuit` call through every
  // entry unchecked.
  if (sink) _sinks.push_back(std::move(sink));
}

void Analytics::Send(const char* name, nlohmann::json fields) {
  const engine::AnalyticsEvent event{name, std::move(fields)};
  // The event lives only until this function returns, so a sink that delivers later needs its own
  // copy. A sink must not call `AddSink` from here, as growing the vector would invalidate the
  // loop.
  for (const std::unique_ptr<engine::AnalyticsSink>& sink : _sinks) sink->Send(event);
}

// An explicit empty object, since a default-constructed `nlohmann::json` is null.
void Analytics::GameStart() { Send("game_start", nlohmann::json::object()); }

void Analytics::MissionStarted(int levelNumber, int attempt, const GameplayData& gameplay,
                               const EconomyData& economy) {
  // Built from `Mission` directly, not `MissionReport`, so a start carries no `user_score` and
  // only two of the records.
  nlohmann::json fields = Mission(levelNumber, attempt);
  fields["additional_data"] = {{"gameplay_data", ToJson(gameplay)},
                               {"economy_data", ToJson(economy)}};
  Send("mission_started", std::move(fields));
}

void Analytics::MissionStep(int levelNumber, int attempt, std::string_view failReason,
                            const LevelRecords& records) {
  Send("mission_step", MissionReport(levelNumber, attempt, records, failReason));
}

void Analytics::MissionCompleted(int levelNumber, int attempt, const LevelRecords& records) {
  Send("mission_completed", MissionReport(levelNumber, attempt, records));
}

void Analytics::MissionFailed(int levelNumber, int attempt, std::string_view failReason,
                              const LevelRecords& records) {
  Send("mission_failed", MissionReport(levelNumber, attempt, records, failReason));
}

void Analytics::PowerUpUsed(int levelNumber, int attempt, std::string_view powerUpName) {
  // Does not use `Mission`: this event has no `tutorial` or `mission_name`, and its `attempt`
  // counts something else.
  Send("power_up_used", {{"mission_id", std::to_string(levelNumber)},
                         {"mission_type", "Level"},
                         {"attempt", attempt},
                         {"power_up_name", powerUpName}});
}

void Analytics::ShopEntered(std::string_view shopType) {
  Send("shop_entered", {{"shop_name", "InApp"}, {"shop_type", shopType}});
}

void Analytics::BannerShown(std::string_view placement) {
  Send("banner_shown", {{"placement", placement}, {"network", kNetwork}});
}

void Analytics::RewardVideoShown(std::string_view placement, int levelNumber) {
  Send("reward_video_shown",
       {{"placement", placement}, {"network", kNetwork}, {"level", levelNumber}});
}

void Analytics::RewardVideoCollected(std::string_view placement, int levelNumber) {
  Send("reward_video_collected", {{"placement", placement}, {"level", levelNumber}});
}

void Analytics::AbCohort(std::string_view experiment, std::string_view cohort) {
  Send("ab_cohort", {{"experiment", experiment}, {"cohort", cohort}});
}

void Analytics::Awake() {
  // The newest instance replaces an earlier one without a check.
  Instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void Analytics::OnApplicationQuit() {
  // Sinks finish one after another, each with the full allowance, so two sinks may take up to 6
  // seconds together.
  for (const std::unique_ptr<engine::AnalyticsSink>& sink : _sinks) sink->Finish(kQuitDelivery);
}

void Analytics::OnDestroy() {
  // Clears the pointer only if it is still this object's; otherwise destroying an older instance
  // would hide the newer one that replaced it.
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
