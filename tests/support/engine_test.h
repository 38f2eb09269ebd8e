#pragma once

#include "engine/runtime/headless_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

/// A headless engine on a fake clock at 60 frames a second, fresh for each test.
class EngineTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  ///< for Recorders; outlives the engine's teardown steps
  engine::HeadlessDriver driver;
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
