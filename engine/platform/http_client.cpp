/*
 * Runs HTTP exchanges through one curl multi handle on a worker thread. Send puts a shared
 * transfer in `_incoming` under the mutex and wakes the worker, whose loop holds it until its
 * delay has passed, gives it a curl handle and drives it alongside the others. A finished exchange
 * is turned into an HttpResponse, its curl fields are freed, and a task posted to the main-thread
 * queue runs the callback. Cancelling only sets a flag, which the worker reads on its next pass
 * and the posted task reads again before calling back.
 */
#include "engine/platform/http_client.h"

#include "engine/platform/detail/http_transfer_state.h"
#include "engine/platform/main_thread_queue.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace engine {
namespace detail {

/// One request: made on the main thread, run by the worker, its reply delivered on the main
/// thread. `done` and `finished` belong to the main thread; the curl fields to the worker, which
/// frees them when the exchange ends.
struct HttpTransfer : HttpTransferState {
  std::chrono::steady_clock::time_point startAt;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  bool tooLarge = false;
  // curl writes its message here during the exchange, so the buffer must outlive the easy handle.
  // It starts zeroed, which lets Outcome see that no message was written.
  char errorText[CURL_ERROR_SIZE] = {};
};

}  // namespace detail

namespace {

using detail::HttpTransfer;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// How long the worker sleeps at most between looks at cancelled requests while some are
/// pending; with none, only a new request or the client's end wakes it.
constexpr milliseconds kPendingPoll{50};
constexpr milliseconds kIdlePoll{60'000};

// curl's write callback, called for each piece of the body. The size is checked before appending,
// so `body` stays within the limit even when the server announces no length: with a limit of 1000,
// 900 bytes held and 200 arriving, 1100 is too many and the exchange ends. `tooLarge` then tells
// Outcome why curl reports a write error.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<HttpTransfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->request.maxResponseBytes) {
    transfer->tooLarge = true;
    return 0;  // anything but `bytes` ends the exchange
  }
  transfer->body.append(data, bytes);
  return bytes;
}

void Prepare(HttpTransfer& t) {
  const HttpRequest& r = t.request;
  CURL* easy = t.easy = curl_easy_init();
  // Lets Run get from a finished easy handle back to its transfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals for its time-outs, which is not sound in a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A resolver still waiting on a dead name server must not hold up cancelling.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout.count()));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
  for (const auto& [name, value] : r.headers) {
    t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
  }
  switch (r.method) {
    case HttpRequest::Method::Get:
      break;
    case HttpRequest::Method::Head:
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
      break;
    case HttpRequest::Method::Post:
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // curl keeps this pointer and does not copy the body, so `t.request` must stay unchanged
      // until the handle is cleaned up.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      // The body goes at once, without waiting for a "100 Continue" first.
      t.headers = curl_slist_append(t.headers, "Expect:");
      break;
  }
  // The list is not copied either; it is freed in Run's `stop`, after the handle that uses it.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
}

// Turns curl's result into a response. Any status counts as a complete response, so a 404 arrives
// with `status` 404 and an empty `error`. It must run before the easy handle is cleaned up, since
// the status is read from it.
HttpResponse Outcome(HttpTransfer& t, CURLcode code) {
  HttpResponse response;
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    response.body = std::move(t.body);
  } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.error =
        "response body larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
  } else {
    // curl does not fill the buffer for every failure; the general text for the code stands in
    // when it is empty.
    response.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
  }
  return response;
}

}  // namespace

HttpClient::HttpClient(MainThreadQueue& mainThread) : _mainThread(mainThread) {
  static std::once_flag initialised;
  // curl's global setup must come before its other calls and is done once, however many clients
  // are made.
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _multi = curl_multi_init();
  // Started last, because Run uses `_multi` from its first pass.
  _worker = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
  // Also silences replies already posted to the queue but not yet drained: their tasks hold the
  // transfer and find it cancelled.
  detail::CancelEvery(_issued);
  // Set before the wake-up; in the other order the worker could wake, see no stop and go back to
  // sleep for up to a minute. The multi handle is cleaned up only after the join, when nothing
  // else uses it.
  _stopping = true;
  curl_multi_wakeup(_multi);
  _worker.join();
  curl_multi_cleanup(_multi);
}

HttpCall HttpClient::Send(HttpRequest request, Callback done) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->startAt = Clock::now() + request.delay;
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  // Forgets transfers that nobody holds any more, so the list does not grow with each request
  // made.
  std::erase_if(_issued, [](const auto& weak) { return weak.expired(); });
  _issued.push_back(transfer);
  {
    const std::lock_guard lock(_mutex);
    _incoming.push_back(transfer);
  }
  // A wake-up sent while the worker is not polling makes its next poll return at once, so the new
  // request is not left waiting.
  curl_multi_wakeup(_multi);
  return HttpCall(std::move(transfer));
}

void HttpClient::Run() {
  CURLM* multi = static_cast<CURLM*>(_multi);
  std::vector<std::shared_ptr<HttpTransfer>> waiting;  // not started yet (delayed)
  std::vector<std::shared_ptr<HttpTransfer>> running;
  // Frees the curl side of a transfer. The easy handle has to leave the multi handle before it is
  // cleaned up, and the headers go last because the handle refers to them.
  auto stop = [&](const std::shared_ptr<HttpTransfer>& t) {
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(std::exchange(t->easy, nullptr));
    curl_slist_free_all(std::exchange(t->headers, nullptr));
  };

  while (!_stopping) {
    {
      const std::lock_guard lock(_mutex);
      for (auto& t : _incoming) waiting.push_back(std::move(t));
      _incoming.clear();
    }
    const auto now = Clock::now();
    const bool pending = !waiting.empty() || !running.empty();
    // The latest moment to wake; a delayed request can only bring it forward. With one due in 20
    // ms the sleep is about 20 ms, with one due in 1000 ms it stays at 50 ms so that cancelling is
    // noticed.
    auto nextStart = now + (pending ? kPendingPoll : kIdlePoll);
    std::erase_if(waiting, [&](const std::shared_ptr<HttpTransfer>& t) {
      if (t->cancelled) return true;
      if (t->startAt > now) {
        nextStart = std::min(nextStart, t->startAt);
        return false;
      }
      Prepare(*t);
      curl_multi_add_handle(multi, t->easy);
      running.push_back(t);
      return true;
    });
    std::erase_if(running, [&](const std::shared_ptr<HttpTransfer>& t) {
      if (!t->cancelled) return false;
      stop(t);
      return true;
    });

    int stillRunning = 0;
    // Moves each running exchange as far as it can go without blocking; the waiting is done by the
    // poll at the end of the loop.
    curl_multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      HttpTransfer* done = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
      // Copied out now, because the message is no longer valid once `stop` removes its handle.
      const CURLcode code = message->data.result;
      auto at = std::find_if(running.begin(), running.end(),
                             [&](const auto& t) { return t.get() == done; });
      // Takes over the worker's reference before the entry is erased, so the transfer outlives its
      // place in the list.
      std::shared_ptr<HttpTransfer> transfer = std::move(*at);
      running.erase(at);
      HttpResponse response = Outcome(*transfer, code);
      stop(transfer);
      _mainThread.Post([transfer, response = std::move(response)] {
        // The call may have been cancelled between the post and this drain.
        if (transfer->cancelled) return;
        // Set before the callback runs, so `active()` is already false inside it and the callback
        // can start a follow-up request.
        transfer->finished = true;
        // Moved out first: a callback that cancels or replaces its own HttpCall clears `done`,
        // which would otherwise destroy the function while it runs.
        auto callback = std::move(transfer->done);
        if (callback) callback(response);
      });
    }

    const auto wait = std::chrono::duration_cast<milliseconds>(nextStart - Clock::now());
    // The cast to milliseconds rounds down, so one is added to avoid waking just before a start is
    // due: 20.7 ms left becomes 20, then a wait of 21.
    curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::max<long>(wait.count(), 0) + 1),
                    nullptr);
  }
  // Running transfers still own curl handles, which must be detached before the destructor cleans
  // up the multi handle; waiting ones have none yet.
  for (auto& t : running) stop(t);
}

}  // namespace engine
