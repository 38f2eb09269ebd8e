#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class MainThreadQueue;

/// One HTTP or HTTPS exchange to make.
struct HttpRequest {
  enum class Method { Get, Post, Head };

  Method method = Method::Get;
  std::string url{};  ///< http:// or https:// only; up to 5 redirects are followed
  std::vector<std::pair<std::string, std::string>> headers{};  ///< name, value
  std::string body{};                                          ///< sent with Post
  /// The whole exchange, connecting included, ends with a time-out error after this long.
  std::chrono::milliseconds timeout{10'000};
  std::chrono::milliseconds connectTimeout{5'000};
  /// A longer response body ends the exchange with an error.
  std::size_t maxResponseBytes = 1 << 20;
  /// The exchange starts this long after Send (a retry's back-off).
  std::chrono::milliseconds delay{0};
};

/// How an exchange ended.
struct HttpResponse {
  /// The server's status; 0 when no complete response came.
  int status = 0;
  std::string body;
  /// Empty when a complete response came (whatever its status); else one line saying what went
  /// wrong (refused connection, time-out, malformed or truncated response, body too large).
  std::string error;

  /// A complete response with a 2xx status.
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

namespace detail {
struct HttpTransferState;
struct HttpTransfer;
}  // namespace detail

/// A request in flight. Dropping or cancelling it stops the exchange and its callback is never
/// called; so an owner that keeps the call as a member can never be reached by a late reply.
/// Main thread only.
class HttpCall {
 public:
  HttpCall() = default;
  HttpCall(HttpCall&& other) noexcept = default;
  HttpCall& operator=(HttpCall&& other) noexcept;
  ~HttpCall() { Cancel(); }

  void Cancel();
  /// True from Send until the callback has run or the call (or its client) was cancelled.
  bool active() const;

 private:
  friend class HttpClient;
  explicit HttpCall(std::shared_ptr<detail::HttpTransferState> transfer)
      : _transfer(std::move(transfer)) {}
  std::shared_ptr<detail::HttpTransferState> _transfer;
};

/// HTTP through libcurl, off the main thread: one worker runs every exchange at once and the
/// replies are delivered on the main thread through a main-thread queue, so no frame waits for
/// the network. Destroying the client cancels every request at once, hung servers included, and
/// none of their callbacks runs. Main thread only; the queue must outlive the client. In the page
/// (web_http_client.cpp) the browser's fetch runs the exchanges instead, with no worker.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  explicit HttpClient(MainThreadQueue& mainThread);
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient();

  /// Starts the exchange; `done` runs on the main thread when it ends (an invalid request ends
  /// with an error at the next drain), unless the returned call was dropped or cancelled first.
  [[nodiscard]] HttpCall Send(HttpRequest request, Callback done);

  MainThreadQueue& mainThread() { return _mainThread; }

 private:
  void Run();

  MainThreadQueue& _mainThread;
  void* _multi = nullptr;  ///< the CURLM handle, used by the worker only (and to wake it)
  std::mutex _mutex;
  std::vector<std::shared_ptr<detail::HttpTransfer>> _incoming;   ///< sent, not yet taken
  std::vector<std::weak_ptr<detail::HttpTransferState>> _issued;  ///< main thread: to cancel
  std::atomic<bool> _stopping{false};
  std::thread _worker;
};

}  // namespace engine
