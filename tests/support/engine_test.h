#pragma once

#include "engine/host/headless_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/memory_key_value_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

/// A headless engine on a fake clock at 60 frames a second, with an empty in-memory saved
/// state, fresh for each test, laying out for a 540 x 960 phone screen.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { driver.runtime().SetScreenSize(kScreen); }

  /// The phone screen the tests lay out for, pixels.
  static constexpr engine::Vector2 kScreen{540, 960};

  std::vector<std::string> journal;   ///< for Recorders; outlives the engine's teardown steps
  engine::MemoryKeyValueStore store;  ///< the engine's saved state; outlives its teardown
  engine::HeadlessDriver driver{{.store = &store}};
};

/// Records its lifecycle steps as "<object>.<Step>" into a shared journal.
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::vector<std::string>* journal) : _journal(journal) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& step) { _journal->push_back(gameObject()->name() + "." + step); }

 private:
  std::vector<std::string>* _journal;
};

}  // namespace test
