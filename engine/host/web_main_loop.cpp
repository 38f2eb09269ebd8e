#include "engine/host/web_main_loop.h"

#include <emscripten/emscripten.h>
#include <utility>

namespace engine {

namespace {

void CallFrame(void* user) {
  auto& frame = *static_cast<std::function<bool()>*>(user);
  if (!frame()) emscripten_cancel_main_loop();
}

}  // namespace

void RunBrowserMainLoop(std::function<bool()> frame) {
  // Kept for the page's life: the browser calls into it after this call has unwound.
  auto* kept = new std::function<bool()>(std::move(frame));
  // Paced by requestAnimationFrame (rate 0); the simulated endless loop stops the caller here.
  emscripten_set_main_loop_arg(&CallFrame, kept, 0, true);
}

}  // namespace engine
