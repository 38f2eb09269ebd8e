#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace game {

/// A map that keeps and walks its keys in the order they were first added. The game's budgets
/// and plans are small (a few colours, a few templates) and their order is part of the rules:
/// which colour a uniform pick lands on depends on it.
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  OrderedMap() = default;
  /// Entries in the given order; a repeated key keeps its first place and its last value.
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) (*this)[entry.first] = entry.second;
  }

  /// The value of `key`, or null when the map does not hold it.
  V* Find(const K& key) {
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&key](const Entry& e) { return e.first == key; });
    return it == _entries.end() ? nullptr : &it->second;
  }
  const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  /// The value of `key`, or a value-initialised V (0 for counts) when the map does not hold it.
  V Value(const K& key) const {
    const V* value = Find(key);
    return value ? *value : V{};
  }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  /// The value of `key`, added at the end with a value-initialised V when the map lacks it.
  V& operator[](const K& key) {
    if (V* value = Find(key)) return *value;
    return _entries.emplace_back(key, V{}).second;
  }

  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }
  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  void clear() { _entries.clear(); }

  friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

 private:
  std::vector<Entry> _entries;
};

}  // namespace game
