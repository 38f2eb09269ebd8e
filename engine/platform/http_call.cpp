/*
 * Stops requests by setting a flag in state shared with whoever runs the exchange, and by clearing
 * the callback at once, which releases what it captured on the main thread.
 */
#include "engine/platform/detail/http_transfer_state.h"

#include <utility>

namespace engine {

HttpCall& HttpCall::operator=(HttpCall&& other) noexcept {
  if (this != &other) {
    // The exchange this handle held is stopped before the new one takes its place, so its callback
    // cannot run later.
    Cancel();
    _transfer = std::move(other._transfer);
  }
  return *this;
}

void HttpCall::Cancel() {
  if (!_transfer) return;
  _transfer->cancelled = true;
  _transfer->done = nullptr;
  _transfer.reset();
}

bool HttpCall::active() const { return _transfer && !_transfer->finished && !_transfer->cancelled; }

void detail::CancelEvery(const std::vector<std::weak_ptr<HttpTransferState>>& issued) {
  for (const auto& weak : issued) {
    if (auto transfer = weak.lock()) {
      transfer->cancelled = true;
      transfer->done = nullptr;
    }
  }
}

}  // namespace engine
