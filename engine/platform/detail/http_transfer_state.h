#pragma once

#include "engine/platform/http_client.h"

#include <atomic>
#include <memory>
#include <vector>

namespace engine::detail {

/// What a request in flight shares with its HttpCall, whatever runs the exchange (curl's worker,
/// the browser's fetch); each client's own transfer adds the fields its exchange needs. Main
/// thread only, but for `cancelled`, which a worker may read.
struct HttpTransferState {
  HttpRequest request;
  HttpClient::Callback done;
  std::atomic<bool> cancelled{false};
  bool finished = false;
};

/// Cancels every transfer still alive in `issued`: none of their callbacks will run.
void CancelEvery(const std::vector<std::weak_ptr<HttpTransferState>>& issued);

}  // namespace engine::detail
