#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

/// A small HTTP/1.1 server on 127.0.0.1 at a free port, for tests of the network services. It
/// answers each request with the next scripted reply (then with the default one) and records
/// every request it got. Its threads stop, hung replies included, when it is destroyed.
class LocalHttpServer {
 public:
  /// What the server does with one request.
  struct Reply {
    enum class Kind {
      Normal,         ///< the status and body
      Hang,           ///< never answers, until the server goes
      CloseMidReply,  ///< the head and half the body it announced, then the connection closes
      Garbage,        ///< bytes that are not HTTP, then the connection closes
      Endless,        ///< a 200 head without a length, then body bytes until the client goes
    };
    Kind kind = Kind::Normal;
    int status = 200;
    std::string body{};
    /// Waited before answering.
    std::chrono::milliseconds delay{0};
  };

  /// A request as received.
  struct Request {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  ///< names in lower case
    std::string body;
    std::chrono::steady_clock::time_point at;
  };

  LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;
  ~LocalHttpServer();

  /// "http://127.0.0.1:<port><path>".
  std::string Url(const std::string& path) const;

  /// Queues replies for the next requests, in order.
  void Script(std::vector<Reply> replies);
  /// The reply once the script ran out (200 with an empty body at first).
  void SetDefault(Reply reply);

  std::vector<Request> Requests() const;
  /// Waits until `count` requests came or `limit` passed; true when they came.
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const;

 private:
  void Accept();
  void Serve(int connection);
  Reply Next();
  /// Waits for `duration` or until the server stops; false when it stops.
  bool Pause(std::chrono::milliseconds duration);

  int _listener = -1;
  int _wake[2] = {-1, -1};  ///< written to stop the accepting thread
  int _port = 0;
  mutable std::mutex _mutex;
  mutable std::condition_variable _changed;
  bool _stopping = false;
  std::deque<Reply> _script;
  Reply _default;
  std::vector<Request> _requests;
  std::vector<int> _connections;
  std::vector<std::thread> _servers;
  std::thread _acceptor;
};

}  // namespace test
