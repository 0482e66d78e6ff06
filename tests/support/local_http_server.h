#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvane::testing {

// One request as the server received it.
struct RecordedRequest {
  std::string method{};
  std::string path{};   // without the query string, e.g. "/classes/Spot"
  std::string query{};  // the text after '?', empty when there is none
  std::vector<std::pair<std::string, std::string>> headers{};  // as received
  std::string body{};

  // The first header of that name, compared without regard to case.
  std::optional<std::string> header(std::string_view name) const;
};

// An HTTP/1.1 server on 127.0.0.1 at an ephemeral port for tests of network
// code. It runs on the test's event loop (run the loop, e.g. with
// QCoro::waitFor, while a request is in flight), answers routed requests with
// canned or computed responses, 404 for anything else, and records every
// request. Keep-alive connections are served; request bodies must carry a
// Content-Length. Use on one thread. Made with Scheme::https it speaks TLS
// with the throw-away loopback certificate (loopback_tls.h), which a client
// trusts while a ScopedLoopbackTlsTrust lives.
//
//   LocalHttpServer server;
//   server.route("GET", "/forecast", {.headers = {{"Content-Type", "application/json"}},
//                                     .body = R"({"ok":true})"});
//   client.get(server.url("/forecast?lat=1"));
class LocalHttpServer {
 public:
  // Members carry `{}` so that designated initialisers may leave any of them
  // out without a warning.
  struct Response {
    int status = 200;
    // Sent as given; Content-Length is added unless listed here (list a wrong
    // one to test a client against it).
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    // Time before the answer is written; the loop keeps running meanwhile.
    std::chrono::milliseconds delay{0};
    // When set, these bytes are written instead of a formatted response and
    // the connection is closed: for answers that are not valid HTTP.
    std::optional<std::string> raw{};
  };
  using Handler = std::function<Response(const RecordedRequest&)>;

  enum class Scheme { http, https };

  // Starts listening; throws std::runtime_error when no port can be bound.
  explicit LocalHttpServer(Scheme scheme = Scheme::http);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // "http://127.0.0.1:PORT" (or "https://..."), without a trailing slash.
  std::string baseUrl() const;
  // baseUrl() followed by pathAndQuery ("/a?b=1").
  std::string url(std::string_view pathAndQuery) const;
  int port() const;

  // Answers method + path (exact match, query ignored) with response, or with
  // what handler returns for each request. A later route for the same method
  // and path replaces the earlier one.
  // The handler overload is a template, so that a braced Response never makes
  // the compiler try it through std::function's constructor (clang 16 fails
  // hard there on designated initialisers).
  void route(std::string method, std::string path, Response response);
  template <typename F>
    requires std::is_invocable_r_v<Response, F&, const RecordedRequest&>
  void route(std::string method, std::string path, F handler) {
    routeHandler(std::move(method), std::move(path), Handler(std::move(handler)));
  }
  void routeHandler(std::string method, std::string path, Handler handler);

  // Every complete request received so far, oldest first, routed or not.
  const std::vector<RecordedRequest>& requests() const;
  // How many requests have been received for that path (any method).
  std::size_t requestCount(std::string_view path) const;
  // How many client connections are open now: one a client closed (an
  // aborted request) is gone once the loop has seen it close.
  std::size_t openConnections() const;

  // A port on 127.0.0.1 that nothing listens on (bound, then released), for
  // tests of refused connections.
  static int unusedPort();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::testing
