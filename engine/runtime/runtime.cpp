/*
 * Drives components through their lifecycle and carries out destroys and scene loads at points
 * where no list is being walked. Components enter through Register, are woken by Activate, get
 * Start from RunPendingStarts and then take part in the per-frame lists. While _inFrame is set,
 * destroys and loads are queued; Frame works them off at its end, whereas outside a frame they
 * happen at once. The scenes own the objects and the lists hold raw pointers, so ProcessDestroys
 * takes a component out of the lists before it frees it.
 */
#include "engine/runtime/runtime.h"

#include "engine/core/log.h"
#include "engine/runtime/engine_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>

namespace engine {

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : _clock(std::move(clock)),
      _activeScene(std::make_unique<Scene>(-1, "Untitled")),
      _persistentScene(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {
  // The context must know this runtime before anything looks it up through
  // EngineContext::Current().
  _context.Enter(this);
  _context.SetTweens(&_tweens);
  _pause = _clock->onApplicationPause.Subscribe([this](bool paused) { NotifyPause(paused); });
  _quit = _clock->onApplicationQuit.Subscribe([this] { NotifyQuit(); });
}

Runtime::~Runtime() {
  // The subscriptions go first, so a pause or quit raised during teardown can't reach components
  // that are being destroyed. Tweens are killed only after Shutdown, because OnDisable and
  // OnDestroy may still use them.
  _pause.Reset();
  _quit.Reset();
  Shutdown();
  _tweens.KillAll(false);
  _context.SetTweens(nullptr);
}

void Runtime::Shutdown() {
  // Components still get their disable and destroy steps, while the runtime is current.
  _context.MakeCurrent();
  // TearDown fills this list, but it isn't needed here, because the component lists are cleared
  // whole below.
  std::vector<const Component*> gone;
  for (Scene* scene : {_activeScene.get(), _persistentScene.get()}) {
    for (auto& root : scene->_roots) TearDown(root.get(), gone);
    // Objects are freed only after the steps of the whole scene ran, so an OnDestroy can still
    // reach the scene's other objects.
    scene->_roots.clear();
  }
  // These raw pointers refer to components freed with their scenes. With roots and lists empty,
  // the destructor's second call to Shutdown has nothing left to do.
  _components.clear();
  _fixedUpdaters.clear();
  _updaters.clear();
  _lateUpdaters.clear();
  _pendingStart.clear();
}

void Runtime::AddSystem(EngineSystem* system) { _systems.push_back(system); }

void Runtime::RemoveSystem(EngineSystem* system) { std::erase(_systems, system); }

// ---- lifecycle ----

void Runtime::Register(Component* component) {
  _components.push_back(component);
  if (component->_phases & Component::kFixedUpdatePhase) _fixedUpdaters.push_back(component);
  if (component->_phases & Component::kUpdatePhase) _updaters.push_back(component);
  if (component->_phases & Component::kLateUpdatePhase) _lateUpdaters.push_back(component);
  // Sequence numbers only grow, so appending keeps _pendingStart sorted, which the binary search
  // in QueueStart relies on.
  component->_sequence = _nextSequence++;
  _pendingStart.push_back({component->_sequence, component});
}

void Runtime::QueueStart(Component* c) {
  // Back at its place in registration order, as if it had waited in the list all along.
  c->_startDormant = false;
  // Waking sequence 5 in a list of 3, 7, 9 gives index 1. If the pass stands at index 1 or later,
  // its cursor moves up by one to stay on the same entry; otherwise that entry would be visited
  // twice.
  auto at = std::upper_bound(
      _pendingStart.begin(), _pendingStart.end(), c->_sequence,
      [](std::uint64_t sequence, const PendingStart& p) { return sequence < p.sequence; });
  const auto index = static_cast<std::size_t>(at - _pendingStart.begin());
  _pendingStart.insert(at, {c->_sequence, c});
  // One the running pass already went by starts in the next pass.
  if (_inStartPass && index <= _startCursor) ++_startCursor;
}

// Brings a component as far as its state allows: Awake once, then OnEnable. Calling it again is
// harmless, since _awake and _enableCalled record what already ran.
void Runtime::Activate(Component* c) {
  GameObject* o = c->_gameObject;
  if (c->_destroyPending || !o->activeInHierarchy()) return;
  if (!c->_awake) {
    if (awakeningDeferred()) return;  // the finished tree wakes it
    c->_awake = true;
    const Ref<Component> life(c);
    c->Awake();
    if (!life.get()) return;  // its Awake destroyed it (at once, outside a frame)
  }
  // All conditions are tested again, because Awake may have disabled the component, deactivated
  // its object or asked for its destruction.
  if (c->_enabled && !c->_enableCalled && o->activeInHierarchy() && !c->_destroyPending) {
    // Set before the call, so an OnEnable that disables its own component gets the matching
    // OnDisable.
    c->_enableCalled = true;
    c->OnEnable();
  }
  if (c->_startDormant && c->isActiveAndEnabled()) QueueStart(c);
}

void Runtime::NotifyActivated(GameObject* object) {
  // A system's callback may destroy the object, so the reference is checked before each further
  // system is told.
  const Ref<GameObject> alive(object);
  for (std::size_t i = 0; i < _systems.size() && alive.get(); ++i) {
    _systems[i]->ObjectActivated(*object);
  }
}

// Unlike Component::SetEnabled(false), this also stops the component's routines. They are stopped
// after OnDisable, which catches a routine started there.
void Runtime::Deactivate(Component* c) {
  if (c->_enableCalled) {
    c->_enableCalled = false;
    c->OnDisable();
  }
  _routines.StopAll(c);
}

void Runtime::WakeTree(GameObject* root) {
  // Snapshot first: an Awake may create objects, which then wake on their own.
  std::vector<Ref<Component>> order;
  auto collect = [&](auto&& self, GameObject* o) -> void {
    // An inactive branch is left out whole; its components wake when SetActive turns it on.
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->_components) order.emplace_back(c.get());
    for (auto& child : o->_children) self(self, child.get());
  };
  collect(collect, root);
  for (auto& ref : order) {
    if (Component* c = ref.get()) Activate(c);
  }
}

void Runtime::RunPendingStarts() {
  _inStartPass = true;
  // The size is read anew each time, so a component created and woken inside a Start gets its own
  // Start in the same pass.
  for (_startCursor = 0; _startCursor < _pendingStart.size(); ++_startCursor) {
    PendingStart& entry = _pendingStart[_startCursor];
    Component* c = entry.component;
    // The entry stays for now; ProcessDestroys removes it together with the component.
    if (!c || c->_destroyPending) continue;
    // Cleared rather than erased, so indexes hold during the pass. `entry` must not be used after
    // Start(), which can add components and reallocate the vector.
    entry.component = nullptr;
    if (!c->isActiveAndEnabled()) {
      // The entry is dropped, and Activate puts the component back through QueueStart once it is
      // active and enabled.
      c->_startDormant = true;
      continue;
    }
    c->_started = true;
    c->Start();
  }
  _inStartPass = false;
  std::erase_if(_pendingStart, [](const PendingStart& p) { return !p.component; });
}

template <class Step>
void Runtime::ForEachUpdatable(const std::vector<Component*>& list, Step step) {
  // Indexes are used because a step may append to the list and reallocate it. The list doesn't
  // shrink meanwhile, since destroys requested in a frame wait for its end.
  const std::size_t count = list.size();  // components added meanwhile wait for Start
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // _started implies that Awake ran, as RunPendingStarts starts only components that are awake,
    // enabled and active.
    if (c->_started && c->_enabled && !c->_destroyPending && c->_gameObject->activeInHierarchy()) {
      step(c);
    }
  }
}

// ---- frame ----

void Runtime::Frame(float unscaledDelta) {
  using Wall = std::chrono::steady_clock;
  const auto seconds = [](Wall::time_point from, Wall::time_point to) {
    return std::chrono::duration<double>(to - from).count();
  };
  _context.MakeCurrent();
  // From here on, Destroy and LoadScene only queue their work, so the loops below can hold raw
  // pointers.
  _inFrame = true;
  _time.BeginFrame(unscaledDelta);
  FrameParts parts;

  const Wall::time_point start = Wall::now();
  RunPendingStarts();
  while (_time.NextFixedStep()) {
    _time.inFixedStep = true;
    ForEachUpdatable(_fixedUpdaters, [](Component* c) { c->FixedUpdate(); });
    for (EngineSystem* s : _systems) s->FixedStep(Time::kFixedDeltaTime);
    _time.inFixedStep = false;
    ++parts.steps;
  }
  const Wall::time_point stepped = Wall::now();
  for (EngineSystem* s : _systems) s->BeforeUpdate();
  _mainThread.Drain();
  // This second pass serves components created by fixed steps, physics reports or drained tasks,
  // so they have their Start before this frame's Update.
  RunPendingStarts();
  ForEachUpdatable(_updaters, [](Component* c) { c->Update(); });
  _routines.ResumeDue(_time.frameCount, _time.time, _clock->RealSeconds());
  _tweens.Update(_time.deltaTime, _time.unscaledDeltaTime);
  ForEachUpdatable(_lateUpdaters, [](Component* c) { c->LateUpdate(); });
  const Wall::time_point updated = Wall::now();
  for (EngineSystem* s : _systems) s->Draw();
  _routines.ResumeEndOfFrame(_time.frameCount);

  ProcessDestroys();
  const Wall::time_point drawn = Wall::now();
  parts.fixedSteps = seconds(start, stepped);
  parts.updates = seconds(stepped, updated);
  parts.drawing = seconds(updated, drawn);
  _lastFrameParts = parts;
  // Cleared before scene requests are handled, and after the parts are stored, so the cost of a
  // scene load isn't counted in lastFrameParts.
  _inFrame = false;
  ProcessSceneRequests();
}

// ---- destroying ----

void Runtime::QueueDestroy(GameObject* object) {
  // The whole subtree is marked at once, so Find skips it and a second Destroy of a child is
  // ignored. The components' own flags stay clear; they report the state through their object.
  auto mark = [](auto&& self, GameObject* o) -> void {
    o->_destroyPending = true;
    for (auto& child : o->_children) self(self, child.get());
  };
  mark(mark, object);
  _destroyObjects.emplace_back(object);
  // Outside a frame the object is gone when this returns, so callers must not use the pointer
  // afterwards.
  if (!_inFrame) ProcessDestroys();
}

void Runtime::QueueDestroy(Component* component) {
  component->_destroyPending = true;
  // The counters move at the request, not just at the removal, because the component counts as
  // pending from now on.
  component->_gameObject->TouchStructure();
  GameObject::AdvanceHierarchyEpoch();
  _destroyComponents.emplace_back(component);
  if (!_inFrame) ProcessDestroys();
}

void Runtime::CallOnDestroy(Component* c) {
  Deactivate(c);
  // A component that never woke gets no OnDestroy. _destroyed prevents a second call when a
  // component and its object are queued in the same round.
  if (c->_awake && !c->_destroyed) {
    c->_destroyed = true;
    c->OnDestroy();
  }
}

// Runs the destroy steps from parent to children and records the components in `gone`, but frees
// nothing; the caller does that once all steps are done.
void Runtime::TearDown(GameObject* object, std::vector<const Component*>& gone) {
  object->_destroyPending = true;
  for (std::size_t i = 0; i < object->_components.size(); ++i) {
    Component* c = object->_components[i].get();
    CallOnDestroy(c);
    gone.push_back(c);
  }
  for (auto& child : object->_children) TearDown(child.get(), gone);
}

void Runtime::ProcessDestroys() {
  // Destroy steps may destroy more; loop until nothing is queued.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    std::vector<const Component*> gone;
    // The queues are moved out first, so a destroy requested by an OnDestroy lands in a fresh
    // queue and not in the one being walked.
    auto components = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      CallOnDestroy(c);
      gone.push_back(c);
    }
    auto objects = std::move(_destroyObjects);
    _destroyObjects.clear();
    std::unordered_set<const GameObject*> queued;
    for (auto& ref : objects) queued.insert(ref.get());
    // If a parent and its child are both queued, the parent's TearDown already covers the child,
    // so the child isn't torn down separately.
    auto ancestorQueued = [&](const GameObject* o) {
      for (const GameObject* p = o->parent(); p; p = p->parent()) {
        if (queued.count(p)) return true;
      }
      return false;
    };
    for (auto& ref : objects) {
      GameObject* o = ref.get();
      if (o && !ancestorQueued(o)) TearDown(o, gone);
    }

    // Every list must forget these components before the erasures below free them.
    std::unordered_set<const Component*> goneSet(gone.begin(), gone.end());
    auto isGone = [&](Component* c) { return c && goneSet.count(c) > 0; };
    std::erase_if(_components, isGone);
    std::erase_if(_fixedUpdaters, isGone);
    std::erase_if(_updaters, isGone);
    std::erase_if(_lateUpdaters, isGone);
    std::erase_if(_pendingStart, [&](const PendingStart& p) { return isGone(p.component); });

    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      GameObject* owner = c->_gameObject;
      std::erase_if(owner->_components, [&](const auto& p) { return p.get() == c; });
      owner->TouchStructure();
    }
    for (auto& ref : objects) {
      GameObject* o = ref.get();
      // Freeing a queued ancestor earlier in this loop also freed this object, and its reference
      // is then null.
      if (!o) continue;
      if (o->_parent) o->_parent->TouchStructure();
      auto& list = o->_parent ? o->_parent->_children : o->_scene->_roots;
      std::erase_if(list, [&](const auto& p) { return p.get() == o; });
    }
  }
}

// ---- scenes ----

void Runtime::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  // Registering a build index again replaces its earlier entry.
  _sceneBuilders[buildIndex] = {std::move(name), std::move(builder)};
}

void Runtime::LoadScene(int buildIndex) {
  if (!_sceneBuilders.count(buildIndex)) {
    Log::Error("no scene has build index " + std::to_string(buildIndex));
    return;
  }
  if (_inFrame) {
    // Only one request is kept: of several LoadScene calls in a frame, the last one wins.
    _pendingLoad = buildIndex;
  } else {
    DoLoad(buildIndex);
  }
}

// Returns null for an unknown index, so callers must check before they wait on the operation.
std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int buildIndex) {
  if (!_sceneBuilders.count(buildIndex)) {
    Log::Error("no scene has build index " + std::to_string(buildIndex));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->_buildIndex = buildIndex;
  op->_requestedFrame = _time.frameCount;
  _asyncLoads.push_back(op);
  return op;
}

void Runtime::ProcessSceneRequests() {
  if (_pendingLoad >= 0) {
    // Reset before loading, so a request made by an OnDestroy of the old scene survives and is
    // served after the next frame.
    const int index = std::exchange(_pendingLoad, -1);
    DoLoad(index);
  }
  for (std::size_t i = 0; i < _asyncLoads.size(); ++i) {
    auto op = _asyncLoads[i];
    // An operation requested while frameCount is 10 is passed over at the end of that frame and
    // can load at the end of frame 11.
    if (op->_requestedFrame >= _time.frameCount) continue;  // loaded during the next frame
    op->_progress = 0.9f;
    // A held operation stays at 0.9 and does not block those queued after it.
    if (!op->allowSceneActivation) continue;
    DoLoad(op->_buildIndex);
    op->_progress = 1.0f;
    op->_done = true;
    _asyncLoads.erase(_asyncLoads.begin() + static_cast<long>(i));
    break;  // one activation a frame; the rest wait (the new scene replaced this one)
  }
}

void Runtime::DoLoad(int buildIndex) {
  const SceneEntry& entry = _sceneBuilders.at(buildIndex);
  // With the flag set, QueueDestroy only marks and queues, so _roots doesn't change under the
  // loop.
  const bool wasInFrame = std::exchange(_inFrame, true);  // queue every root, then destroy
  for (auto& root : _activeScene->_roots) {
    if (!root->_destroyPending) QueueDestroy(root.get());
  }
  ProcessDestroys();
  _inFrame = wasInFrame;
  _activeScene = std::make_unique<Scene>(buildIndex, entry.name);

  // Awake is held back until the builder has finished, so the first Awake already finds every
  // object the builder made.
  DeferAwake();
  entry.builder(*_activeScene);
  ResumeAwake();
  std::vector<GameObject*> roots;
  for (auto& root : _activeScene->_roots) roots.push_back(root.get());
  for (GameObject* root : roots) WakeTree(root);
}

// ---- app notifications ----

void Runtime::NotifyPause(bool paused) {
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i];
    if (c->isActiveAndEnabled() && !c->_destroyPending) c->OnApplicationPause(paused);
  }
}

void Runtime::NotifyQuit() {
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i];
    if (c->isActiveAndEnabled() && !c->_destroyPending) c->OnApplicationQuit();
  }
}

// Raised through the clock's event, which reaches NotifyQuit by the constructor's subscription
// along with any other subscriber.
void Runtime::Quit() { _clock->onApplicationQuit.Raise(); }

}  // namespace engine
