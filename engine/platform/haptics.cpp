/*
 * Counts selection ticks in the current engine context, so engines do not share a count.
 */
#include "engine/platform/haptics.h"

#include "engine/core/log.h"
#include "engine/runtime/engine_context.h"

namespace engine {
namespace {

/// The ticks an engine has played.
struct Ticks {
  int selection = 0;
};

// Returns a reference so that callers can increment or reset the count in place.
int& SelectionTicks() { return EngineContext::Current().Get<Ticks>().selection; }

}  // namespace

void Haptics::Selection() {
  ++SelectionTicks();
  Log::Debug("haptics: selection tick");
}

int Haptics::SelectionCount() { return SelectionTicks(); }

void Haptics::ResetCounts() { SelectionTicks() = 0; }

}  // namespace engine
