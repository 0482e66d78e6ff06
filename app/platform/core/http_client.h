#pragma once

#include <qcoro/qcorotask.h>

#include <QNetworkReply>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/http_error.h"

namespace orvane::platform {

// Header fields in order; a name may repeat.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The time limit of a request when the caller names none.
inline constexpr std::chrono::milliseconds kDefaultHttpTimeout{20000};

// The largest answer body a request accepts when the caller names no limit:
// far above any reply or picture the application asks for, far below what
// would strain the memory of the machine.
inline constexpr std::size_t kDefaultMaxResponseBytes = 16u << 20;  // 16 MiB

// Ends the requests that carry it, for an owner that may go before their
// answers (a page): cancel() aborts each one in flight, which fails with
// HttpCancelledError with its awaiting task run on before cancel() returns,
// and a request sent with it afterwards fails so before anything is sent.
// Copies share one state. Use on the thread the requests are sent on.
class HttpCancelToken {
 public:
  HttpCancelToken();

  void cancel() const;
  bool cancelled() const;
  // HttpClient's own: lists a reply of a request that carries the token.
  void attach(QNetworkReply* reply) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// Members carry `{}` so designated initialisers may leave any out without a
// warning: send({.method = "PATCH", .url = u, .body = b}).
struct HttpRequest {
  std::string method = "GET";
  std::string url{};  // absolute http:// or https:// URL, query included
  HttpHeaders headers{};
  std::string body{};
  // Limit for the whole request: connecting, sending, waiting and reading,
  // redirects included.
  std::chrono::milliseconds timeout = kDefaultHttpTimeout;
  // The largest body accepted, counted after decoding; the download of a
  // longer one is aborted (see HttpClient).
  std::size_t maxResponseBytes = kDefaultMaxResponseBytes;
  // Shared with the owner that may end the request early; a request's own
  // token when none is named.
  HttpCancelToken cancelToken{};
};

struct HttpResponse {
  int status = 0;
  HttpHeaders headers{};  // as received, names spelt as the server sent them
  std::string body{};     // decoded when the client asked for gzip/deflate itself
  std::string url{};      // the final URL, after redirects

  // The first header of that name, compared without regard to case.
  std::optional<std::string> header(std::string_view name) const;
  // Whether the status is 2xx.
  bool ok() const { return status >= 200 && status < 300; }
  // Returns the response when ok(); otherwise throws HttpError of kind
  // notFound for 404 and server for any other status, carrying the status.
  const HttpResponse& ensureSuccess() const&;
  HttpResponse ensureSuccess() &&;
};

// HTTP/1.1 and HTTP/2 requests over Qt's network stack, as coroutines. Every
// answer with an HTTP status is a response (a 404 too); a request that gets
// none throws HttpError with the kind of failure. A body longer than the
// request's maxResponseBytes (by its Content-Length or as it arrives) aborts
// the download and fails with kind badData.
//
// Redirects (301, 302, 303, 307, 308) are followed up to 50 times unless they
// step down from https to http; a redirect that is not followed (that step,
// a loop, no usable Location) fails with kind unknown and the redirect's
// status. 303, and 301 or 302 after a POST, go on as a GET without body; the
// others repeat the method and body. Credentials never cross to another
// origin (scheme, host and port): a redirect there carries only the header
// fields that hold none (Accept, Accept-Encoding, Accept-Language,
// Cache-Control, Content-Language, Content-Type, Pragma, User-Agent), since
// any other field (Authorization, Cookie, a service's key or session field)
// may. No cookies are kept between requests. Use on a thread with a running
// event loop (the UI loop); the requests of one thread share one connection
// pool, which closes when the application object (for a worker thread: the
// thread) goes.
class HttpClient {
 public:
  // Sends the request and waits for the whole answer or the time limit. An
  // invalid URL, a scheme other than http/https, a malformed method or a
  // header with line breaks fails with kind unknown before anything is sent.
  QCoro::Task<HttpResponse> send(HttpRequest request) const;

  QCoro::Task<HttpResponse> get(std::string url, HttpHeaders headers = {},
                                std::chrono::milliseconds timeout = kDefaultHttpTimeout) const;
  QCoro::Task<HttpResponse> post(std::string url, std::string body, HttpHeaders headers = {},
                                 std::chrono::milliseconds timeout = kDefaultHttpTimeout) const;
  QCoro::Task<HttpResponse> put(std::string url, std::string body, HttpHeaders headers = {},
                                std::chrono::milliseconds timeout = kDefaultHttpTimeout) const;
  // DELETE without a body; send() takes one when a server wants it.
  QCoro::Task<HttpResponse> del(std::string url, HttpHeaders headers = {},
                                std::chrono::milliseconds timeout = kDefaultHttpTimeout) const;
};

// How many requests sent on the calling thread have not ended yet, redirects
// they follow included.
std::size_t httpRequestsInFlight();

// Ends every request in flight on the calling thread at once: each fails with
// HttpCancelledError, and the task awaiting it runs on before this returns.
// Requests sent meanwhile (a caller trying its next source) are left to a
// later call. For the end of the application, when no answer may be awaited.
void cancelHttpRequests();

// Deletes the calling thread's network manager now, and with it the network
// thread it runs encrypted connections on; the next request makes a new one.
// For the very end of a process: a network thread still closing a connection
// when the process's exit handlers free the TLS library's state frees it twice.
void releaseHttpManager();

// The kind of a request that ended without an HTTP status: ownTimeoutFired
// when the request's time limit aborted it, machineOffline when the system
// reports no network (never for loopback hosts). Public so the table can be
// checked without provoking each failure.
HttpErrorKind classifyNetworkFailure(QNetworkReply::NetworkError error, bool ownTimeoutFired,
                                     bool machineOffline);

}  // namespace orvane::platform
