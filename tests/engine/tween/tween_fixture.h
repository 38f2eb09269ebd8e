#pragma once

#include "engine/core/log.h"
#include "engine/runtime/engine_context.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace test {

/// A tween manager of its own, active for the test, advanced by hand; captures logged errors.
class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineContext::Current().SetTweens(&manager);
    errors().clear();
    engine::Log::SetSink([](engine::LogLevel level, std::string_view message) {
      if (level == engine::LogLevel::Error) errors().emplace_back(message);
    });
  }
  void TearDown() override {
    engine::Log::SetSink(nullptr);
    engine::EngineContext::Current().SetTweens(nullptr);
  }

  /// `frames` updates of `seconds` each, scaled and unscaled alike.
  void Run(float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) manager.Update(seconds, seconds);
  }

  static std::vector<std::string>& errors() {
    static std::vector<std::string> lines;
    return lines;
  }

  engine::TweenManager manager;
};

/// A linear tween of a float from its current value to `end`.
inline engine::Tween TweenValue(float& value, float end, float duration) {
  return engine::Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; },
                                   end, duration)
      .SetEase(engine::Ease::Linear);
}

}  // namespace test
