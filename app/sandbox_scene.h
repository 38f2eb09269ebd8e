#pragma once

#include <cstdint>

namespace app {

/// The engine's sandbox, shown until the game's own scenes exist: a walled container where each
/// tap (a mouse click in the window) drops a piece of three concentric rings. With
/// `autoDropSeconds` above 0 it also drops a piece at a random place that often (headless runs
/// and screenshots have no one to tap).
struct SandboxSettings {
  float autoDropSeconds = 0;
  std::uint64_t seed = 1;
};

/// Makes the sandbox loadable under `buildIndex`.
void RegisterSandboxScene(int buildIndex, const SandboxSettings& settings);

}  // namespace app
