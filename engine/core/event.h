#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of callbacks called in subscription order. Raising with no subscriber does nothing;
/// a callback may add or remove subscriptions while the event is being raised: a removed callback
/// that has not been called yet in this raise is skipped, an added one waits for the next raise.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = std::uint64_t;

  /// Adds a callback and returns the id that removes it.
  Id Add(Callback callback) {
    Id id = ++_lastId;
    _entries.push_back({id, std::move(callback)});
    return id;
  }

  void Remove(Id id) {
    for (auto& entry : _entries) {
      if (entry.id == id) entry.id = 0;
    }
    if (_raising == 0) Compact();
  }

  void Clear() {
    for (auto& entry : _entries) entry.id = 0;
    if (_raising == 0) Compact();
  }

  bool Empty() const {
    for (const auto& entry : _entries) {
      if (entry.id != 0) return false;
    }
    return true;
  }

  void Raise(Args... args) {
    ++_raising;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
      if (_entries[i].id == 0) continue;
      Callback callback = _entries[i].callback;  // the entry may move if a callback subscribes
      callback(args...);
    }
    if (--_raising == 0) Compact();
  }

 private:
  struct Entry {
    Id id;
    Callback callback;
  };

  void Compact() {
    std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
  }

  std::vector<Entry> _entries;
  Id _lastId = 0;
  int _raising = 0;
};

}  // namespace engine
