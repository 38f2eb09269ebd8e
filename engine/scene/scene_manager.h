#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

/// Builds a scene's objects: the "authored" content of that scene.
using SceneBuilder = std::function<void(Scene&)>;

/// An asynchronous scene load. Its progress is 0.9 once the scene is loaded and waiting to be
/// activated, and 1 (done) once it is the active scene. Activation waits while
/// `allowSceneActivation` is false.
class AsyncOperation {
 public:
  float progress() const { return _progress; }
  bool isDone() const { return _done; }
  bool allowSceneActivation = true;

 private:
  friend class Runtime;
  int _buildIndex = 0;
  std::uint64_t _requestedFrame = 0;
  float _progress = 0;
  bool _done = false;
};

/// Scenes by build index. A load replaces the active scene: every object not kept with
/// DontDestroyOnLoad is destroyed, then the new scene's builder makes its objects, and only then
/// does every new component run Awake (and OnEnable); Start follows before its first update.
class SceneManager {
 public:
  /// Makes a scene loadable under `buildIndex`.
  static void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  /// Loads at once when called outside a frame; inside a frame, at the end of the frame.
  static void LoadScene(int buildIndex);
  /// Starts a load that is ready in the next frame and activated at the end of a frame in which
  /// `allowSceneActivation` is true.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene* GetActiveScene();
};

}  // namespace engine
