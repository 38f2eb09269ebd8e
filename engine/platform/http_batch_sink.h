#pragma once

#include "engine/platform/analytics_sink.h"
#include "engine/platform/http_client.h"
#include "engine/platform/main_thread_queue.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>

namespace engine {

class KeyValueStore;

/// Where an HttpBatchSink sends, and how it queues and retries.
struct HttpBatchSettings {
  std::string collectorUrl{};
  /// The queue's keys in the saved-state store start with this.
  std::string storePrefix = "analytics.";
  /// Events one POST carries at most.
  std::size_t batchSize = 20;
  /// Batches kept while the collector cannot be reached; events beyond are dropped.
  std::size_t maxQueuedBatches = 50;
  std::chrono::milliseconds timeout{10'000};
  /// The wait before the first retry; each failure in a row doubles it, up to `longestRetry`.
  std::chrono::milliseconds firstRetry{1'000};
  std::chrono::milliseconds longestRetry{5 * 60'000};

  /// The wait before the next attempt after `failures` failed attempts in a row (at least 1).
  std::chrono::milliseconds RetryDelay(int failures) const;
};

/// Sends events to a collector in batches, by POST of a JSON array, at most once from the
/// collector's point of view: every event gets an id at Send ("<device id>-<counter>", both
/// kept in the store) that travels with it through every retry and restart, so the collector
/// counts each id once. Events wait in the saved-state store until the collector acknowledges
/// their batch with a 2xx status, so they survive the program being killed; a failed attempt
/// (no answer, any other status) is retried after a growing delay. Events of one frame go in
/// one batch, sent at the next drain of the main-thread queue. Main thread only; Send writes
/// the store (a few small writes) and never waits on the network.
class HttpBatchSink final : public AnalyticsSink {
 public:
  /// Picks up the batches a previous run left in `store`; the store and client must outlive it.
  HttpBatchSink(HttpClient& http, KeyValueStore& store, HttpBatchSettings settings);

  void Send(const AnalyticsEvent& event) override;
  /// While the collector answers, drains the client's main-thread queue (running whatever else
  /// waits in it) until every queued event is acknowledged or `limit` has passed; after a failed
  /// attempt it returns at once, as the retry would come later. What is left waits in the store
  /// for the next start.
  void Finish(std::chrono::milliseconds limit) override;

  /// Events not yet acknowledged by the collector.
  std::size_t queuedEvents() const;

 private:
  struct Batch {
    int number;
    nlohmann::json events;  ///< array
    bool sealed;            ///< sent at least once: it takes no more events
  };

  std::string Key(const std::string& name) const { return _settings.storePrefix + name; }
  std::string BatchKey(int number) const { return Key("batch." + std::to_string(number)); }
  void Load();
  void SchedulePump();
  void SendFront(std::chrono::milliseconds delay);
  void Answered(const HttpResponse& response);

  HttpClient& _http;
  KeyValueStore& _store;
  HttpBatchSettings _settings;
  std::string _device;
  std::deque<Batch> _batches;  ///< oldest first
  int _failures = 0;           ///< failed attempts in a row
  bool _pumpPosted = false;
  bool _dropping = false;  ///< the queue is full; said once
  HttpCall _call;
  MainThreadPoster _poster;
};

}  // namespace engine
