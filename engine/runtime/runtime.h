#pragma once

#include "engine/core/math.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class EngineSystem;
class GameObject;
class Scene;

/// The running engine: the active scene and the kept objects, the frame clock, routines, tweens,
/// the registered systems and the engine context they all live in. The static facades
/// (GameObject::Create, Time, SceneManager, Tweens) act on the runtime of the current context
/// (`EngineContext::Current().runtime()`); a runtime's context is current from its creation and
/// again whenever it runs a frame.
///
/// One frame, in order: pending Start steps; each due fixed step (FixedUpdate, then the systems'
/// FixedStep: physics and its reports); the systems' BeforeUpdate (input); the tasks other threads
/// posted to the main-thread queue; pending Start steps; Update; the routines that are due; tweens;
/// LateUpdate; the systems' Draw; end-of-frame routines; deferred destroys; a requested scene load.
/// Where the wall-clock time of one frame went (seconds), for benchmarks and profiling: the
/// fixed steps (components' FixedUpdate, the physics step and its reports), the updates (input,
/// Update, routines, tweens, LateUpdate) and the drawing (the systems' drawing, end-of-frame
/// routines, destroys).
struct FrameParts {
  double fixedSteps = 0;
  double updates = 0;
  double drawing = 0;
  /// Fixed steps the frame ran.
  int steps = 0;
};

class Runtime {
 public:
  explicit Runtime(std::unique_ptr<Clock> clock);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  /// Runs one frame that took `unscaledDelta` real seconds.
  void Frame(float unscaledDelta);
  /// Raises the app quit notification (components' OnApplicationQuit).
  void Quit();
  /// Destroys every object of every scene (their disable and destroy steps run) while the
  /// systems they use still exist; the destructor does it when it was not done before.
  void Shutdown();

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  EngineContext& context() { return _context; }
  Clock& clock() { return *_clock; }
  FrameTime& time() { return _time; }
  RoutineScheduler& routines() { return _routines; }
  TweenManager& tweens() { return _tweens; }
  /// Where background work (network replies, file reads) posts its results; drained once a frame.
  /// It outlives every object of the runtime's scenes.
  MainThreadQueue& mainThread() { return _mainThread; }
  Scene* activeScene() const { return _activeScene.get(); }
  /// The roots kept across scene loads.
  Scene* persistentScene() const { return _persistentScene.get(); }
  bool inFrame() const { return _inFrame; }
  /// The parts of the last frame run.
  const FrameParts& lastFrameParts() const { return _lastFrameParts; }

  /// The game's screen in pixels: what cameras and canvases lay out for when no drawing target
  /// gives its own size. The game sets it before it builds a scene; zero until then.
  Vector2 screenSize() const { return _screenSize; }
  void SetScreenSize(Vector2 pixels) { _screenSize = pixels; }

  // Scene management (SceneManager forwards here).
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

 private:
  friend class GameObject;
  friend class Component;

  // Lifecycle plumbing used by GameObject and Component.
  void Register(Component* component);
  void WakeTree(GameObject* root);  ///< Awake/OnEnable for a finished tree, hierarchy order
  void Activate(Component* component);
  void NotifyActivated(GameObject* object);
  void Deactivate(Component* component);
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);
  bool awakeningDeferred() const { return _deferAwake > 0; }
  void DeferAwake() { ++_deferAwake; }
  void ResumeAwake() { --_deferAwake; }

  void RunPendingStarts();
  void QueueStart(Component* component);
  template <class Step>
  void ForEachUpdatable(const std::vector<Component*>& list, Step step);
  void ProcessDestroys();
  void CallOnDestroy(Component* component);
  void TearDown(GameObject* object, std::vector<const Component*>& gone);
  void DoLoad(int buildIndex);
  void ProcessSceneRequests();
  void NotifyPause(bool paused);
  void NotifyQuit();

  EngineContext _context;  // first made, last gone: every other part may reach it
  MainThreadQueue _mainThread;
  std::unique_ptr<Clock> _clock;
  FrameTime _time;
  RoutineScheduler _routines;
  TweenManager _tweens;
  std::vector<EngineSystem*> _systems;

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::map<int, SceneEntry> _sceneBuilders;
  std::unique_ptr<Scene> _activeScene;
  std::unique_ptr<Scene> _persistentScene;
  int _pendingLoad = -1;
  std::vector<std::shared_ptr<AsyncOperation>> _asyncLoads;

  std::vector<Component*> _components;  ///< every live component, in creation order
  // The components whose class overrides each per-frame step, in creation order.
  std::vector<Component*> _fixedUpdaters;
  std::vector<Component*> _updaters;
  std::vector<Component*> _lateUpdaters;
  struct PendingStart {
    std::uint64_t sequence;
    Component* component;  ///< nullptr once started or asleep
  };
  /// Components waiting for Start that may run it now, in registration order. One that is not
  /// active and enabled when its turn comes sleeps outside the list until Activate wakes it.
  std::vector<PendingStart> _pendingStart;
  std::size_t _startCursor = 0;
  bool _inStartPass = false;
  std::uint64_t _nextSequence = 0;
  std::vector<Ref<GameObject>> _destroyObjects;
  std::vector<Ref<Component>> _destroyComponents;
  int _deferAwake = 0;
  FrameParts _lastFrameParts;
  bool _inFrame = false;
  Vector2 _screenSize;
  Subscription _pause, _quit;  ///< to the clock's app notifications
};

}  // namespace engine
