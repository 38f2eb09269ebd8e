/*
 * Adding the component alone must switch an Off log to Info, ask for 60 frames a second and keep
 * the screen awake, since these are read back before any frame has run.
 */
#include "game/services/game_preset.h"

#include "engine/core/log.h"
#include "engine/runtime/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace {

using GamePresetTest = test::EngineTest;

TEST_F(GamePresetTest, TurnsTheLogOnAndAsksFor60FramesAndAScreenThatNeverSleeps) {
  const engine::LogLevel before = engine::Log::Level();
  // Off here and 30 below differ from the values expected later, so leftovers can't satisfy the
  // checks.
  engine::Log::SetLevel(engine::LogLevel::Off);
  engine::Application::SetTargetFrameRate(30);
  engine::SceneManager::RegisterScene(1, "Next", [](engine::Scene&) {});
  engine::Ref<game::GamePreset> preset(
      engine::GameObject::Create("Game Preset")->AddComponent<game::GamePreset>());
  EXPECT_EQ(engine::Log::Level(), engine::LogLevel::Info);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_TRUE(engine::Application::ScreenNeverSleeps());
  engine::SceneManager::LoadScene(1);
  EXPECT_TRUE(preset) << "kept across scene loads";

  // A log already on at another threshold stays there.
  engine::Log::SetLevel(engine::LogLevel::Warning);
  engine::GameObject::Create("Another")->AddComponent<game::GamePreset>();
  EXPECT_EQ(engine::Log::Level(), engine::LogLevel::Warning);
  // The level is shared by the whole process, so the one found at the start is put back.
  engine::Log::SetLevel(before);
}

}  // namespace
