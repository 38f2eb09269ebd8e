/*
 * Tracks the live contexts in a list whose last element is current, falling back to a static idle
 * context when the list is empty.
 */
#include "engine/runtime/engine_context.h"

#include <algorithm>

namespace engine {

namespace {
/// The contexts of the live runtimes; the last is the current one.
std::vector<EngineContext*>& Live() {
  static std::vector<EngineContext*> live;
  return live;
}
}  // namespace

EngineContext::~EngineContext() {
  // Newest first, so a state can still use those made before it while it is destroyed.
  for (auto slot = _made.rbegin(); slot != _made.rend(); ++slot) _states[*slot].reset();
  Leave();
}

EngineContext& EngineContext::Current() {
  static EngineContext idle;
  std::vector<EngineContext*>& live = Live();
  return live.empty() ? idle : *live.back();
}

std::size_t EngineContext::NewSlot() {
  // One process-wide count, so a state type has the same slot in every context.
  static std::size_t count = 0;
  return count++;
}

void EngineContext::Enter(Runtime* runtime) {
  _runtime = runtime;
  Live().push_back(this);
}

void EngineContext::Leave() { std::erase(Live(), this); }

void EngineContext::MakeCurrent() {
  std::vector<EngineContext*>& live = Live();
  if (!live.empty() && live.back() == this) return;
  // Removed before being appended, so it is listed once: A in [A, B] gives [B, A].
  std::erase(live, this);
  live.push_back(this);
}

}  // namespace engine
