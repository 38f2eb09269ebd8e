#pragma once

#include "engine/core/random.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class InputSystem;
class PhysicsWorld;
class RenderSystem;
class Runtime;
class TweenManager;
class UISystem;

/// Everything a running engine owns that its parts reach without a wire, behind one door. Each
/// runtime owns one context; the systems put themselves in it when they are made and take
/// themselves out when they go, and the static facades (Time, Input, Tweens, PlayerPrefs,
/// Physics2D, SceneManager, GameObject::Create, PlayerPrefs, AudioListener) act on the current
/// one. Engine parts keep their own per-engine state in it too (`Get<State>()`: the saved-state
/// store, the audio backend with its pause and volume, the camera, renderer, mask and canvas
/// lists, the sprite and font caches, the particle seeds…), so two runtimes in one process share
/// nothing.
///
/// The current context is the one of the runtime made, or run a frame, last among those alive;
/// with no runtime alive it is the idle context, for code outside a game (content checks, tests
/// of single parts).
class EngineContext {
 public:
  EngineContext() = default;
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;
  ~EngineContext();

  /// The one door: the current context.
  static EngineContext& Current();

  /// The runtime owning this context; nullptr for the idle context.
  Runtime* runtime() const { return _runtime; }
  PhysicsWorld* physics() const { return _physics; }
  RenderSystem* render() const { return _render; }
  InputSystem* input() const { return _input; }
  UISystem* ui() const { return _ui; }
  /// Where new tweens go; the runtime's own, or one a test sets on the idle context.
  TweenManager* tweens() const { return _tweens; }
  /// The game's random source (seed 1 until seeded).
  Random& random() { return _random; }

  void SetPhysics(PhysicsWorld* physics) { _physics = physics; }
  void SetRender(RenderSystem* render) { _render = render; }
  void SetInput(InputSystem* input) { _input = input; }
  void SetUI(UISystem* ui) { _ui = ui; }
  void SetTweens(TweenManager* tweens) { _tweens = tweens; }

  /// An engine part's own state for this engine, made (default-constructed) on first use and
  /// destroyed with the context, the last made first.
  template <class State>
  State& Get() {
    static const std::size_t slot = NewSlot();
    if (slot >= _states.size()) _states.resize(slot + 1);
    std::unique_ptr<Held>& held = _states[slot];
    if (!held) {
      held = std::make_unique<HeldState<State>>();
      _made.push_back(slot);
    }
    return static_cast<HeldState<State>*>(held.get())->value;
  }

 private:
  friend class Runtime;

  struct Held {
    virtual ~Held() = default;
  };
  template <class State>
  struct HeldState final : Held {
    State value;
  };
  static std::size_t NewSlot();

  /// The runtime's context joins the live ones as the current one; `Leave` takes it out.
  void Enter(Runtime* runtime);
  void Leave();
  /// Makes this live context the current one.
  void MakeCurrent();

  Runtime* _runtime = nullptr;
  PhysicsWorld* _physics = nullptr;
  RenderSystem* _render = nullptr;
  InputSystem* _input = nullptr;
  UISystem* _ui = nullptr;
  TweenManager* _tweens = nullptr;
  Random _random;
  std::vector<std::unique_ptr<Held>> _states;  ///< by slot
  std::vector<std::size_t> _made;              ///< slots in the order their state was made
};

}  // namespace engine
