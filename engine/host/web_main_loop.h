#pragma once

#include <functional>

namespace engine {

/// Hands the frame loop to the browser (the page's build only): the browser calls `frame` at each
/// of its animation frames until it returns false, then calls it no more. Never returns to its
/// caller; the caller's objects are left in place (not destroyed), so the frame may use them.
void RunBrowserMainLoop(std::function<bool()> frame);

}  // namespace engine
