/*
 * Serves scripted HTTP replies over loopback sockets, with one thread accepting connections and a
 * further thread for each connection. A connection thread parses a request, records it, picks its
 * reply and sends it, then reads the next request from the same socket unless the reply kind ends
 * the connection. The script, the recorded requests, the lists of connections and threads and the
 * stop flag are shared under `_mutex`, and `_changed` announces both new requests and the stop.
 * Shutdown has to wake every blocked thread before it joins them, the accepting one first.
 */
#include "tests/support/local_http_server.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace test {
namespace {

// One send may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL turns
// a closed peer into a false result instead of a SIGPIPE that would end the test process.
bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The parameter is an unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

/// Reads one request from `pending` plus what the socket brings; false when the peer is gone.
bool ReadRequest(int fd, std::string& pending, LocalHttpServer::Request& request) {
  char chunk[4096];
  auto fill = [&] {
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    pending.append(chunk, static_cast<std::size_t>(n));
    return true;
  };
  // A head may arrive in several pieces, so the search for the blank line is repeated after each
  // read.
  std::size_t headEnd;
  while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos) {
    if (!fill()) return false;
  }
  const std::string head = pending.substr(0, headEnd);
  pending.erase(0, headEnd + 4);

  std::size_t lineEnd = head.find("\r\n");
  const std::string first = head.substr(0, lineEnd);
  const std::size_t space = first.find(' ');
  request.method = first.substr(0, space);
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2 characters
  // from 4 on: "/a".
  request.path = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
  while (lineEnd != std::string::npos) {
    const std::size_t start = lineEnd + 2;
    // `head` stops before the blank line, so the last header has no line end: find gives npos,
    // substr takes the rest and the loop ends.
    lineEnd = head.find("\r\n", start);
    const std::string line = head.substr(start, lineEnd - start);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    request.headers[Lower(line.substr(0, colon))] = value;
  }
  const auto length = request.headers.find("content-length");
  const std::size_t bodySize = length == request.headers.end() ? 0 : std::stoul(length->second);
  while (pending.size() < bodySize) {
    if (!fill()) return false;
  }
  // Bytes beyond the body stay in `pending`, as they belong to the next request on this
  // connection.
  request.body = pending.substr(0, bodySize);
  pending.erase(0, bodySize);
  request.at = std::chrono::steady_clock::now();
  return true;
}

std::string Head(int status, std::size_t length) {
  return "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Type: text/plain\r\n" +
         "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, which lets the system choose a free one; getsockname reads it back below.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::listen(_listener, 16) != 0 ||
      ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
      ::pipe2(_wake, O_CLOEXEC) != 0) {
    throw std::runtime_error("the local HTTP server cannot listen on 127.0.0.1");
  }
  _port = ntohs(address.sin_port);
  _acceptor = std::thread([this] { Accept(); });
}

LocalHttpServer::~LocalHttpServer() {
  {
    const std::lock_guard lock(_mutex);
    _stopping = true;
    // Shutting the sockets down ends any recv or send that a connection thread is blocked in. The
    // lock keeps Serve from closing a descriptor during this loop.
    for (int connection : _connections) ::shutdown(connection, SHUT_RDWR);
  }
  _changed.notify_all();
  (void)!::write(_wake[1], "x", 1);
  // The acceptor is joined first because it appends to `_servers`, which the next loop walks
  // without the lock.
  _acceptor.join();
  for (auto& server : _servers) server.join();
  ::close(_listener);
  ::close(_wake[0]);
  ::close(_wake[1]);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LocalHttpServer::Script(std::vector<Reply> replies) {
  const std::lock_guard lock(_mutex);
  _script.insert(_script.end(), replies.begin(), replies.end());
}

void LocalHttpServer::SetDefault(Reply reply) {
  const std::lock_guard lock(_mutex);
  _default = std::move(reply);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests() const {
  const std::lock_guard lock(_mutex);
  return _requests;
}

bool LocalHttpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(_mutex);
  return _changed.wait_for(lock, limit, [&] { return _requests.size() >= count; });
}

void LocalHttpServer::Accept() {
  pollfd watched[2] = {{_listener, POLLIN, 0}, {_wake[0], POLLIN, 0}};
  while (::poll(watched, 2, -1) > 0 && !(watched[1].revents & POLLIN)) {
    const int connection = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    const std::lock_guard lock(_mutex);
    // This connection came after the destructor's shutdown pass, so nothing would wake a thread
    // serving it and the join would hang.
    if (_stopping) {
      ::close(connection);
      break;
    }
    _connections.push_back(connection);
    _servers.emplace_back([this, connection] { Serve(connection); });
  }
}

// Needs `_mutex` held by the caller. A scripted reply is used up, while the default is copied and
// stays.
LocalHttpServer::Reply LocalHttpServer::Next() {
  if (_script.empty()) return _default;
  Reply reply = std::move(_script.front());
  _script.pop_front();
  return reply;
}

bool LocalHttpServer::Pause(std::chrono::milliseconds duration) {
  std::unique_lock lock(_mutex);
  // New requests notify `_changed` too; the predicate keeps them from cutting the pause short.
  return !_changed.wait_for(lock, duration, [&] { return _stopping; });
}

void LocalHttpServer::Serve(int connection) {
  std::string pending;
  for (;;) {
    Request request;
    if (!ReadRequest(connection, pending, request)) break;
    Reply reply;
    {
      // Recording and choosing under one lock keeps the n-th recorded request paired with the n-th
      // reply, even across connections.
      const std::lock_guard lock(_mutex);
      _requests.push_back(request);
      reply = Next();
    }
    // Announced before any delay or hang, so WaitForRequests can return while the answer is still
    // held back.
    _changed.notify_all();
    if (reply.delay.count() > 0 && !Pause(reply.delay)) break;
    using Kind = Reply::Kind;
    if (reply.kind == Kind::Hang) {
      std::unique_lock lock(_mutex);
      _changed.wait(lock, [&] { return _stopping; });
      break;
    }
    if (reply.kind == Kind::Garbage) {
      SendAll(connection, "\x01\x02 this is no HTTP at all \xff\r\n\r\n");
      break;
    }
    if (reply.kind == Kind::Endless) {
      SendAll(connection, "HTTP/1.1 200 Streaming\r\nConnection: close\r\n\r\n");
      const std::string chunk(4096, 'e');
      while (SendAll(connection, chunk)) {  // until the client or the server's end closes it
      }
      break;
    }
    const std::string head = Head(reply.status, reply.body.size());
    if (reply.kind == Kind::CloseMidReply) {
      // The head announces the full length: for a body of 10 bytes the client gets 5 and then the
      // close.
      SendAll(connection, head + reply.body.substr(0, reply.body.size() / 2));
      break;
    }
    // A HEAD reply keeps its Content-Length but carries no body, which the client would otherwise
    // read as the start of the next reply.
    const bool withBody = request.method != "HEAD";
    if (!SendAll(connection, head + (withBody ? reply.body : ""))) break;
  }
  const std::lock_guard lock(_mutex);
  // Taken off the list before the close, under the same lock, so the destructor cannot shut down a
  // descriptor number that has been reused.
  std::erase(_connections, connection);
  ::close(connection);
}

}  // namespace test
