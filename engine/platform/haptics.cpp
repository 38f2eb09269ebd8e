#include "engine/platform/haptics.h"

#include "engine/core/log.h"

namespace engine {
namespace {

int selectionCount = 0;

}  // namespace

void Haptics::Selection() {
  ++selectionCount;
  Log::Debug("haptics: selection tick");
}

int Haptics::SelectionCount() { return selectionCount; }

void Haptics::ResetCounts() { selectionCount = 0; }

}  // namespace engine
