/*
 * Queues analytics events in numbered batches, saves them to the key-value store as they grow and
 * posts them to a collector one batch at a time. The constructor loads what an earlier run left,
 * Send appends to the newest open batch, and a posted task starts the front one. Answered then
 * retries that batch or deletes it and goes on to the next. Stored batches are numbered from
 * first_batch up to, but not including, next_batch.
 */
#include "engine/platform/http_batch_sink.h"

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <thread>
#include <utility>

namespace engine {
namespace {

/// 128 random bits in hex: tells this installation's events from every other's.
std::string NewDeviceId() {
  std::random_device source;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    // Eight hex digits and the terminator; the zero padding keeps the id at 32 characters.
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
    id += part;
  }
  return id;
}

}  // namespace

std::chrono::milliseconds HttpBatchSettings::RetryDelay(int failures) const {
  std::chrono::milliseconds delay = firstRetry;
  // With a first retry of 1 s and a longest of 5 s, failures 1 to 4 wait 1, 2, 4 and 5 s. Stopping
  // at the cap also keeps a long run of failures from overflowing the delay.
  for (int i = 1; i < failures && delay < longestRetry; ++i) delay *= 2;
  return std::min(delay, longestRetry);
}

HttpBatchSink::HttpBatchSink(HttpClient& http, KeyValueStore& store, HttpBatchSettings settings)
    : _http(http), _store(store), _settings(std::move(settings)), _poster(http.mainThread()) {
  Load();
  if (!_batches.empty()) SchedulePump();
}

void HttpBatchSink::Load() {
  _device = _store.GetString(Key("device"));
  if (_device.empty()) {
    _device = NewDeviceId();
    _store.SetString(Key("device"), _device);
  }
  const int first = _store.GetInt(Key("first_batch"));
  const int next = _store.GetInt(Key("next_batch"));
  for (int number = first; number < next; ++number) {
    const std::string key = BatchKey(number);
    if (!_store.HasKey(key)) continue;  // numbered, then the program ended before it was written
    nlohmann::json events;
    std::string problem;
    if (!ParseJsonText(_store.GetString(key), events, problem) || !events.is_array()) {
      Log::Warning("analytics: saved batch \"" + key + "\" is not a JSON array; it is dropped");
      _store.DeleteKey(key);
      continue;
    }
    // Loaded as sealed, so new events open another batch and do not change one that may already
    // have been posted.
    _batches.push_back({number, std::move(events), true});
  }
}

std::size_t HttpBatchSink::queuedEvents() const {
  std::size_t count = 0;
  for (const Batch& batch : _batches) count += batch.events.size();
  return count;
}

void HttpBatchSink::Send(const AnalyticsEvent& event) {
  const bool fits = !_batches.empty() && !_batches.back().sealed &&
                    _batches.back().events.size() < _settings.batchSize;
  if (!fits) {
    if (_batches.size() >= _settings.maxQueuedBatches) {
      // The exchange logs the warning once per spell of dropping; a successful answer clears the
      // flag.
      if (!std::exchange(_dropping, true)) {
        Log::Warning("analytics: " + std::to_string(queuedEvents()) +
                     " events wait for the collector; new events are dropped until it answers");
      }
      return;
    }
    // Each counter is saved before what it numbers, so a number is never handed out twice.
    const int number = _store.GetInt(Key("next_batch"));
    _store.SetInt(Key("next_batch"), number + 1);
    _batches.push_back({number, nlohmann::json::array(), false});
  }
  const int id = _store.GetInt(Key("next_event"));
  _store.SetInt(Key("next_event"), id + 1);
  nlohmann::json record = Record(event);
  // The id is saved with the event, so a batch posted again carries the same ids.
  record["id"] = _device + "-" + std::to_string(id);
  Batch& batch = _batches.back();
  batch.events.push_back(std::move(record));
  _store.SetString(BatchKey(batch.number), Text(batch.events));
  SchedulePump();
}

void HttpBatchSink::Finish(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // Draining the main thread's queue lets posted tasks run while this loop holds that thread. Any
  // failure ends the wait early, and unsent batches stay in the store for the next run.
  while (!_batches.empty() && _failures == 0 && std::chrono::steady_clock::now() < end) {
    _http.mainThread().Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void HttpBatchSink::SchedulePump() {
  // At most one pump is pending, however many events arrive before it runs.
  if (std::exchange(_pumpPosted, true)) return;
  _poster.Post([this] {
    _pumpPosted = false;
    // A call in progress carries the queue on by itself through Answered.
    if (!_call.active() && !_batches.empty()) SendFront(std::chrono::milliseconds(0));
  });
}

void HttpBatchSink::SendFront(std::chrono::milliseconds delay) {
  Batch& front = _batches.front();
  // Sealed before its text is taken: an event added later would miss the request, yet be deleted
  // with the batch once it is answered.
  front.sealed = true;
  _call = _http.Send({.method = HttpRequest::Method::Post,
                      .url = _settings.collectorUrl,
                      .headers = {{"Content-Type", "application/json"}},
                      .body = Text(front.events),
                      .timeout = _settings.timeout,
                      .delay = delay},
                     [this](const HttpResponse& response) { Answered(response); });
}

void HttpBatchSink::Answered(const HttpResponse& response) {
  if (!response.ok()) {
    // Retries have no limit, and later batches wait behind this one, so batches go out in order.
    SendFront(_settings.RetryDelay(++_failures));
    return;
  }
  _failures = 0;
  _dropping = false;
  // Gone from the store before the queue's start moves past it: a kill in between leaves a
  // missing batch, which the next run skips.
  const int number = _batches.front().number;
  _store.DeleteKey(BatchKey(number));
  _store.SetInt(Key("first_batch"), number + 1);
  _batches.pop_front();
  if (!_batches.empty()) SendFront(std::chrono::milliseconds(0));
}

}  // namespace engine
