#pragma once

#include "engine/store/key_value_store.h"

#include <string>
#include <unordered_map>
#include <variant>

namespace engine {

/// A store held in memory only: everything is gone when it is destroyed. For tests, and as the
/// read cache of the stores that keep a file.
class MemoryKeyValueStore final : public KeyValueStore {
 public:
  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = "") const override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

 private:
  using Value = std::variant<int, float, std::string>;

  template <typename T>
  T Get(const std::string& key, const T& defaultValue) const;

  std::unordered_map<std::string, Value> _values;
};

}  // namespace engine
