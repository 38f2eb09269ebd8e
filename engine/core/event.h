#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
/// How a subscription reaches its event; it ends with the event.
struct EventLink {
  void* event;
  void (*remove)(void* event, std::uint64_t id);
};
}  // namespace detail

/// One callback's place on an Event, from `Event::Subscribe`: the callback is removed when the
/// subscription is reset, reassigned or destroyed (nothing happens if the event went first).
/// Moving it hands the subscription over. A copy holds nothing: a component copied with its
/// object does not share its original's subscriptions.
class Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) noexcept {}
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept
      : _link(std::move(other._link)), _id(std::exchange(other._id, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _link = std::move(other._link);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  /// Removes the callback now; the subscription is empty afterwards.
  void Reset() {
    if (std::shared_ptr<detail::EventLink> link = _link.lock()) link->remove(link->event, _id);
    _link.reset();
    _id = 0;
  }
  /// Holds a callback on an event that still exists.
  explicit operator bool() const { return _id != 0 && !_link.expired(); }

 private:
  template <class... Args>
  friend class Event;

  Subscription(std::weak_ptr<detail::EventLink> link, std::uint64_t id)
      : _link(std::move(link)), _id(id) {}

  std::weak_ptr<detail::EventLink> _link;
  std::uint64_t _id = 0;
};

/// A list of callbacks called in subscription order. Raising with no subscriber does nothing;
/// a callback may add or remove subscriptions while the event is being raised: a removed callback
/// that has not been called yet in this raise is skipped, an added one waits for the next raise.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Event() = default;
  /// The same callbacks; subscriptions stay with the original.
  Event(const Event& other) : _entries(other._entries), _lastId(other._lastId) {}
  Event& operator=(const Event&) = delete;

  /// Adds a callback and returns the id that removes it.
  Id Add(Callback callback) {
    Id id = ++_lastId;
    _entries.push_back({id, std::move(callback)});
    return id;
  }

  /// Adds a callback for as long as the returned subscription holds it.
  [[nodiscard]] Subscription Subscribe(Callback callback) {
    if (!_link) {
      _link = std::make_shared<detail::EventLink>(detail::EventLink{
          this, [](void* event, Id id) { static_cast<Event*>(event)->Remove(id); }});
    }
    return Subscription(_link, Add(std::move(callback)));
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
  std::shared_ptr<detail::EventLink> _link;  ///< made at the first Subscribe
};

}  // namespace engine
