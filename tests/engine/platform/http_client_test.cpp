/*
 * Runs HttpClient against a scripted server on the local machine and checks what its callback is
 * given. Replies travel through a MainThreadQueue, so nothing arrives until a test pumps or drains
 * it. The fixture sends one request and pumps until its reply comes; a table of replies goes
 * through that path, while the tests of delivery and cancelling hold the call handles themselves.
 * The last test forks a child process with a client of its own, to see that destroying the client
 * does not wait for a hung request.
 */
#include "engine/platform/http_client.h"

#include "engine/platform/main_thread_queue.h"
#include "tests/support/local_http_server.h"
#include "tests/support/pump.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Kind = test::LocalHttpServer::Reply::Kind;
using Method = HttpRequest::Method;

class HttpClientTest : public testing::Test {
 protected:
  /// Sends the request and waits for its reply, as frames would.
  HttpResponse Exchange(HttpRequest request) {
    // Optional, so that a response with status 0, which is how a failure looks, can be told from
    // no callback at all.
    std::optional<HttpResponse> got;
    // The handle has to stay in a variable until the reply comes, because a dropped HttpCall is
    // cancelled and never calls back.
    HttpCall call = client.Send(std::move(request), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(test::PumpUntil(queue, [&] { return got.has_value(); }));
    EXPECT_FALSE(call.active());
    // If nothing came, the expectation above has already failed the test; the default response
    // lets the caller run on without reading an empty optional.
    return got.value_or(HttpResponse{});
  }

  test::LocalHttpServer server;
  MainThreadQueue queue;
  // Declared after the queue it is built on. Members are destroyed in reverse order, so the client
  // goes while its queue still exists.
  HttpClient client{queue};
};

struct ExchangeCase {
  const char* name;
  test::LocalHttpServer::Reply reply;
  HttpRequest::Method method;
  int status;         ///< expected; 0: no response
  std::string body;   ///< expected
  std::string error;  ///< a part of the expected error; empty: none
};

// GoogleTest finds this by argument lookup and prints a failing case by its name instead of
// dumping the struct's bytes.
void PrintTo(const ExchangeCase& exchange, std::ostream* out) { *out << exchange.name; }

class HttpClientExchange : public HttpClientTest,
                           public testing::WithParamInterface<ExchangeCase> {};

TEST_P(HttpClientExchange, EndsWithTheServersAnswerOrOneLineSayingWhatWentWrong) {
  const ExchangeCase& c = GetParam();
  server.Script({c.reply});
  // The limits sit between the cases of the table: 300 ms lets the reply delayed by 50 ms through
  // but ends the hang, and 1000 bytes admits the 200-byte body but not the 5000-byte one.
  const HttpResponse response = Exchange({.method = c.method,
                                          .url = server.Url("/probe"),
                                          .timeout = 300ms,
                                          .maxResponseBytes = 1000});
  EXPECT_EQ(response.status, c.status);
  EXPECT_EQ(response.body, c.body);
  if (c.error.empty()) {
    EXPECT_EQ(response.error, "");
  } else {
    // Only a part of the error is matched, but the whole of it must be a single line.
    EXPECT_NE(response.error.find(c.error), std::string::npos) << response.error;
    EXPECT_EQ(response.error.find('\n'), std::string::npos) << response.error;
  }
  // Integer division picks out the 2xx class: 200 / 100 is 2 and counts as ok, 404 / 100 is 4 and
  // does not, and a failure's 0 / 100 is 0.
  EXPECT_EQ(response.ok(), c.status / 100 == 2 && c.error.empty());
}

// A failed exchange is expected with status 0 and an empty body, even when part of the body had
// arrived, as in ClosedMidReply and BodyTooLarge. Garbage asks only for a space in the error,
// which leaves the wording open. The last argument turns each case's name into the test's suffix,
// so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpClientExchange,
    testing::Values(
        ExchangeCase{"Success", {.body = "hello"}, Method::Get, 200, "hello", ""},
        ExchangeCase{
            "NotFoundIsAnAnswer", {.status = 404, .body = "no"}, Method::Get, 404, "no", ""},
        ExchangeCase{"HeadHasNoBody", {.body = "page"}, Method::Head, 200, "", ""},
        ExchangeCase{
            "SlowButInTime", {.body = "late", .delay = 50ms}, Method::Get, 200, "late", ""},
        ExchangeCase{"HangTimesOut", {.kind = Kind::Hang}, Method::Get, 0, "", "timed out"},
        ExchangeCase{"ClosedMidReply",
                     {.kind = Kind::CloseMidReply, .body = std::string(200, 'b')},
                     Method::Get,
                     0,
                     "",
                     "100 bytes remaining"},
        ExchangeCase{"Garbage", {.kind = Kind::Garbage}, Method::Get, 0, "", " "},
        ExchangeCase{"BodyTooLarge",
                     {.body = std::string(5000, 'x')},
                     Method::Get,
                     0,
                     "",
                     "response body larger than 1000 bytes"},
        ExchangeCase{"EndlessBody",
                     {.kind = Kind::Endless},
                     Method::Get,
                     0,
                     "",
                     "response body larger than 1000 bytes"}),
    [](const testing::TestParamInfo<ExchangeCase>& info) { return info.param.name; });

TEST_F(HttpClientTest, PostsItsHeadersAndBodyAndDeliversTheReplyOnlyWhenTheQueueIsDrained) {
  server.Script({{.status = 201, .body = "stored"}});
  std::optional<HttpResponse> got;
  // Recorded inside the callback and compared below with the test's own thread, which is the one
  // that pumps the queue.
  std::thread::id deliveredOn;
  HttpCall call = client.Send({.method = Method::Post,
                               .url = server.Url("/collect?v=1"),
                               .headers = {{"Content-Type", "application/json"}},
                               .body = R"([{"id":"a"}])"},
                              [&](const HttpResponse& r) {
                                got = r;
                                deliveredOn = std::this_thread::get_id();
                              });
  // Once the server has the request, the short sleep gives its reply time to come back. The
  // callback must still not have run, since nobody has drained the queue.
  ASSERT_TRUE(server.WaitForRequests(1, 2s));
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(got.has_value()) << "delivered outside a drain";
  EXPECT_TRUE(call.active());
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return got.has_value(); }));
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_EQ(got->status, 201);
  EXPECT_EQ(got->body, "stored");

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/collect?v=1");
  // The name was sent as Content-Type but is looked up in lower case.
  EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
  EXPECT_EQ(requests[0].body, R"([{"id":"a"}])");
}

TEST_F(HttpClientTest, ReportsRefusedConnectionsAndAddressesItDoesNotSpeak) {
  // Three ways to get no response: a port where no server is expected to listen, a scheme other
  // than HTTP, and text that is no URL.
  for (const char* url : {"http://127.0.0.1:1/", "ftp://127.0.0.1/file", "not a url"}) {
    SCOPED_TRACE(url);
    const HttpResponse response = Exchange({.url = url, .timeout = 300ms});
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
  }
}

TEST_F(HttpClientTest, ADelayedRequestStartsAfterItsDelay) {
  // Taken before the request is sent, so the gap up to the server's own time stamp covers the
  // whole delay.
  const auto sent = std::chrono::steady_clock::now();
  EXPECT_TRUE(Exchange({.url = server.Url("/later"), .delay = 100ms}).ok());
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_GE(server.Requests()[0].at - sent, 100ms);
}

TEST_F(HttpClientTest, ACancelledOrDroppedCallNeverCallsBack) {
  // The 30 ms delay keeps the requests unanswered while one is cancelled and another dropped.
  server.SetDefault({.body = "too late", .delay = 30ms});
  int calls = 0;
  HttpCall cancelled =
      client.Send({.url = server.Url("/a")}, [&](const HttpResponse&) { ++calls; });
  (void)client.Send({.url = server.Url("/b")}, [&](const HttpResponse&) { ++calls; });  // dropped
  cancelled.Cancel();
  EXPECT_FALSE(cancelled.active());
  // The one request allowed to call back. Waiting for it shows that replies do get through, so the
  // silence of the other two means something.
  HttpCall kept = client.Send({.url = server.Url("/c")}, [&](const HttpResponse&) { ++calls; });
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return !kept.active(); }));
  // Pumps for longer than the server's 30 ms delay, so that a late callback of the other two would
  // be counted.
  test::PumpFor(queue, 50ms);
  EXPECT_EQ(calls, 1);
}

TEST(HttpClientShutdownTest, AProgramQuittingWithARequestToAHungServerEndsAtOnce) {
  test::LocalHttpServer server;
  server.SetDefault({.kind = Kind::Hang});
  // The child blocks reading this pipe until the parent has seen the request reach the server.
  // Without it the child could quit before the request was under way.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  // The program runs in a child process, so that a client that hangs cannot hang the tests.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Built after the fork, since a forked child keeps only the thread that called fork. The child
    // leaves through _exit, so it never returns into the test runner.
    MainThreadQueue queue;
    int calls = 0;
    {
      // Leaving this block destroys the call handle first and then the client, with the request
      // still hanging; that is the quit being tested.
      HttpClient client(queue);
      // The 60 s timeout is far beyond the parent's 2 s wait, so it cannot be what ends the
      // request.
      HttpCall hung = client.Send({.url = server.Url("/hang"), .timeout = 60s},
                                  [&](const HttpResponse&) { ++calls; });
      char byte;
      if (::read(go[0], &byte, 1) != 1) ::_exit(2);
    }
    // Runs whatever the client left in the queue; a callback queued in spite of the cancelling
    // would show up in the count and the exit code.
    queue.Drain();
    ::_exit(calls == 0 ? 0 : 1);
  }
  // However the test ends, the child ends with it: left waiting, it would hold the test's
  // output open.
  struct Reaper {
    pid_t pid;
    // Guards against signalling a process id that was already collected, which the system may have
    // given to another process.
    bool reaped = false;
    ~Reaper() {
      if (reaped) return;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  } reaper{child};
  ASSERT_TRUE(server.WaitForRequests(1, 2s));
  ASSERT_EQ(::write(go[1], "x", 1), 1);
  int status = -1;
  pid_t ended = 0;
  // Polls 200 times with 10 ms between, about 2 s. With WNOHANG, waitpid returns 0 while the child
  // is still running.
  for (int i = 0; i < 200 && ended == 0; ++i) {
    ended = ::waitpid(child, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(10ms);
  }
  ::close(go[0]);
  ::close(go[1]);
  // Set before FAIL, which returns from the test: on a timeout it stays false, and the Reaper then
  // kills and collects the child.
  reaper.reaped = ended != 0;
  if (ended == 0)
    FAIL() << "the client was still waiting on the hung server 2 s after the program quit";
  // False if a signal ended the child, in which case there is no exit code to read.
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a cancelled request called back";
}

}  // namespace
}  // namespace engine
