/*
 * Fetches a JSON record and turns it into string and number values. Fetch sends a web address
 * through the HttpClient and reads a path on the `_reader` thread; both routes end in Finish on
 * the main thread, which parses the bytes and calls back with the outcome. A replaced web request
 * is stopped by cancelling its call, while a replaced file read runs to its end and has its result
 * discarded by number.
 */
#include "engine/platform/remote_config_source.h"

#include "engine/core/json_text.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

// Decides by the "://" alone: a location such as `data/config.json` lacks it and is opened as a
// file.
bool IsWebAddress(const std::string& location) { return location.find("://") != std::string::npos; }

/// The file's bytes, or `error` saying why there are none. Never waits on a pipe or a device.
std::string ReadRecordFile(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return {};
  }
  std::string bytes;
  struct stat info {};
  // Asks the open descriptor rather than the path, so the type and size belong to the file that is
  // read even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "not a regular file";
  } else if (static_cast<std::size_t>(info.st_size) > RemoteConfigValues::kMaxBytes) {
    error = "larger than " + std::to_string(RemoteConfigValues::kMaxBytes) + " bytes";
  } else {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    // The file may have become shorter since its size was taken; this cuts off the part that was
    // not filled.
    bytes.resize(got);
  }
  ::close(fd);
  return bytes;
}

}  // namespace

bool RemoteConfigValues::Parse(std::string_view json, RemoteConfigValues& out, std::string& error) {
  nlohmann::json record;
  std::string problem;
  if (!ParseJsonText(json, record, problem)) {
    error = "not JSON: " + problem;
    return false;
  }
  if (!record.is_object()) {
    error = "expected a JSON object of keys, found " + std::string(record.type_name());
    return false;
  }
  // Filled apart from `out`, which is replaced only when the whole record is good. In {"a": 1,
  // "b": true} the boolean fails the record, and "a" is not delivered either.
  RemoteConfigValues values;
  for (const auto& [key, value] : record.items()) {
    if (value.is_string()) {
      values._values[key] = value.get<std::string>();
    } else if (value.is_number()) {
      // Integers are stored as doubles too, so GetNumber has one kind to look for.
      values._values[key] = value.get<double>();
    } else {
      error = OneLine("key \"" + key + "\" holds " + value.type_name() +
                      ", expected a string or a number");
      return false;
    }
  }
  out = std::move(values);
  return true;
}

std::string RemoteConfigValues::GetString(const std::string& key,
                                          const std::string& defaultValue) const {
  const auto at = _values.find(key);
  if (at == _values.end()) return defaultValue;
  // Null when the key holds a number, which then gives the default just as an absent key does.
  const auto* text = std::get_if<std::string>(&at->second);
  return text ? *text : defaultValue;
}

double RemoteConfigValues::GetNumber(const std::string& key, double defaultValue) const {
  const auto at = _values.find(key);
  if (at == _values.end()) return defaultValue;
  const auto* number = std::get_if<double>(&at->second);
  return number ? *number : defaultValue;
}

RemoteConfigSource::RemoteConfigSource(HttpClient& http, std::string location)
    : _http(http), _location(std::move(location)), _poster(http.mainThread()) {}

RemoteConfigSource::~RemoteConfigSource() {
  // The thread uses `_location` and `_poster`, so it must end before they are destroyed. A result
  // it has just posted is dropped when `_poster` goes.
  if (_reader.joinable()) _reader.join();
}

void RemoteConfigSource::Fetch(std::chrono::milliseconds timeLimit, Callback done) {
  // If fetch 1 has posted its file result but fetch 2 starts before the drain, 1 no longer equals
  // `_fetches` and the result is ignored. The counter is touched only on the main thread, so it
  // needs no lock.
  const int fetch = ++_fetches;
  _call.Cancel();
  if (IsWebAddress(_location)) {
    _call = _http.Send({.url = _location,
                        .timeout = timeLimit,
                        .connectTimeout = timeLimit,
                        .maxResponseBytes = RemoteConfigValues::kMaxBytes},
                       [this, done = std::move(done)](const HttpResponse& response) {
                         // A transport failure is reported before the status is looked at, as
                         // there is no status to show then; a complete 404 gives "HTTP status
                         // 404".
                         if (!response.error.empty()) {
                           Finish({}, response.error, done);
                         } else if (!response.ok()) {
                           Finish({}, "HTTP status " + std::to_string(response.status), done);
                         } else {
                           Finish(response.body, {}, done);
                         }
                       });
    return;
  }
  // Assigning to a thread that is still joinable would terminate the program, so the previous
  // reader is joined even if it has long finished.
  if (_reader.joinable()) _reader.join();  // a file read ends at once
  _reader = std::thread([this, fetch, done = std::move(done)] {
    std::string error;
    std::string bytes = ReadRecordFile(_location, error);
    _poster.Post([this, fetch, done, bytes = std::move(bytes), error = std::move(error)] {
      if (fetch == _fetches) Finish(bytes, error, done);
    });
  });
}

void RemoteConfigSource::Finish(const std::string& body, std::string error,
                                const Callback& done) const {
  RemoteConfigFetch outcome;
  // Parse runs only when bytes arrived, and writes its own reason into `error`, so failures to
  // fetch and to parse are reported in the same form.
  if (error.empty()) outcome.succeeded = RemoteConfigValues::Parse(body, outcome.values, error);
  if (!outcome.succeeded) outcome.error = _location + ": " + error;
  done(outcome);
}

}  // namespace engine
