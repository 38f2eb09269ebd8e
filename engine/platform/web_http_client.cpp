// HttpClient in the browser: the page's own fetch runs each exchange, and its answer, which the
// browser hands back between frames, is delivered at the next drain of the main-thread queue as
// on the desktop. The page has no threads, so the worker and curl fields stay unused here.
#include "engine/platform/detail/http_transfer_state.h"
#include "engine/platform/http_client.h"
#include "engine/platform/main_thread_queue.h"

#include <cstring>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>
#include <utility>

namespace engine {
namespace detail {

/// One request; everything here runs on the page's one thread.
struct HttpTransfer : HttpTransferState {
  MainThreadQueue* mainThread = nullptr;
  /// "name", "value", ..., nullptr: the form fetch takes its headers in.
  std::vector<const char*> headerList;
};

}  // namespace detail

namespace {

using detail::HttpTransfer;

/// The transfer a fetch belongs to, kept alive until the fetch has answered.
using Holder = std::shared_ptr<HttpTransfer>;

void Deliver(emscripten_fetch_t* fetch) {
  std::unique_ptr<Holder> holder(static_cast<Holder*>(fetch->userData));
  const Holder& transfer = *holder;
  HttpResponse response;
  if (fetch->status == 0) {
    response.error = "no answer from " + transfer->request.url + " (refused, blocked or timed out)";
  } else if (static_cast<std::size_t>(fetch->numBytes) > transfer->request.maxResponseBytes) {
    response.error = "response body larger than " +
                     std::to_string(transfer->request.maxResponseBytes) + " bytes";
  } else {
    response.status = fetch->status;
    response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
  emscripten_fetch_close(fetch);
  transfer->mainThread->Post([transfer, response = std::move(response)] {
    if (transfer->cancelled) return;
    transfer->finished = true;
    auto callback = std::move(transfer->done);
    if (callback) callback(response);
  });
}

const char* MethodName(HttpRequest::Method method) {
  switch (method) {
    case HttpRequest::Method::Post:
      return "POST";
    case HttpRequest::Method::Head:
      return "HEAD";
    case HttpRequest::Method::Get:
      break;
  }
  return "GET";
}

void Start(void* user) {
  std::unique_ptr<Holder> holder(static_cast<Holder*>(user));
  HttpTransfer& t = **holder;
  if (t.cancelled) return;
  const HttpRequest& r = t.request;
  for (const auto& [name, value] : r.headers) {
    t.headerList.push_back(name.c_str());
    t.headerList.push_back(value.c_str());
  }
  t.headerList.push_back(nullptr);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, MethodName(r.method), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned>(r.timeout.count());
  attr.requestHeaders = t.headerList.data();
  if (r.method == HttpRequest::Method::Post) {
    attr.requestData = r.body.data();
    attr.requestDataSize = r.body.size();
  }
  attr.onsuccess = &Deliver;
  attr.onerror = &Deliver;
  attr.userData = holder.release();
  emscripten_fetch(&attr, r.url.c_str());
}

}  // namespace

HttpClient::HttpClient(MainThreadQueue& mainThread) : _mainThread(mainThread) {}

HttpClient::~HttpClient() {
  // A fetch still out answers into a cancelled transfer, which it holds until then.
  detail::CancelEvery(_issued);
}

HttpCall HttpClient::Send(HttpRequest request, Callback done) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  transfer->mainThread = &_mainThread;
  std::erase_if(_issued, [](const auto& weak) { return weak.expired(); });
  _issued.push_back(transfer);
  emscripten_set_timeout(&Start, static_cast<double>(transfer->request.delay.count()),
                         new Holder(transfer));
  return HttpCall(std::move(transfer));
}

}  // namespace engine
