#pragma once

#include "engine/platform/http_client.h"
#include "engine/platform/main_thread_queue.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

namespace engine {

/// A fetched remote configuration: keys holding a string or a number.
class RemoteConfigValues {
 public:
  /// The biggest record read, bytes.
  static constexpr std::size_t kMaxBytes = 256 * 1024;

  /// Reads a JSON object whose values are strings and numbers. On failure returns false and
  /// `error` says why in one line (the JSON fault, or the first key of another kind).
  static bool Parse(std::string_view json, RemoteConfigValues& out, std::string& error);

  bool Has(const std::string& key) const { return _values.count(key) > 0; }
  /// The key's value, or the default when the key is absent or holds the other kind.
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  double GetNumber(const std::string& key, double defaultValue = 0.0) const;
  std::size_t size() const { return _values.size(); }

 private:
  std::map<std::string, std::variant<std::string, double>> _values;
};

/// How a fetch ended.
struct RemoteConfigFetch {
  bool succeeded = false;
  /// On failure, one line naming the source and the reason (unreachable, timed out, HTTP status,
  /// not a record); the game then keeps the record it shipped with.
  std::string error;
  RemoteConfigValues values;
};

/// Fetches the remote configuration from an http(s) address or a JSON file, off the main thread,
/// and delivers the outcome on the main thread. Main thread only.
class RemoteConfigSource {
 public:
  using Callback = std::function<void(const RemoteConfigFetch&)>;

  /// `location`: an http:// or https:// address (asked with GET), or the path of a JSON file.
  RemoteConfigSource(HttpClient& http, std::string location);
  RemoteConfigSource(const RemoteConfigSource&) = delete;
  RemoteConfigSource& operator=(const RemoteConfigSource&) = delete;
  ~RemoteConfigSource();

  /// Starts a fetch; `done` runs on the main thread with the outcome. An exchange that has not
  /// ended within `timeLimit` fails as timed out (a file, always local, is read at once). A new
  /// fetch replaces one still running, which then never reports; no report comes once the
  /// source is gone.
  void Fetch(std::chrono::milliseconds timeLimit, Callback done);

  const std::string& location() const { return _location; }

 private:
  void Finish(const std::string& body, std::string error, const Callback& done) const;

  HttpClient& _http;
  std::string _location;
  HttpCall _call;
  std::thread _reader;
  int _fetches = 0;  ///< numbers the fetches, so a replaced file read is not reported
  MainThreadPoster _poster;
};

}  // namespace engine
