#pragma once

#include <functional>

namespace engine {

/// Hands the frame loop to the browser (the page's build only): the browser calls `frame` at each
/// of its animation frames until it returns false, then calls it no more. Never returns to its
/// caller, whose stack the browser then reuses: whatever `frame` uses must be static or on the
/// heap.
void RunBrowserMainLoop(std::function<bool()> frame);

}  // namespace engine
