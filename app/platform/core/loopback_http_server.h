#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/http_client.h"

class QTcpServer;
class QTcpSocket;

namespace orvane::platform {

// One request as the loopback server hands it to its handler.
struct HttpServerRequest {
  std::string method{};
  std::string target{};  // "/path?query" as received
  std::string path{};    // not decoded
  std::string query{};   // raw, without the "?"
  HttpHeaders headers{};  // names in lower case
  std::string body{};

  // The first value of a header (name in lower case), or none.
  std::optional<std::string> header(std::string_view name) const;
};

// The answer a handler gives. Content-Length and Connection are added by the
// server; list no others of those.
struct HttpServerResponse {
  int status = 200;
  HttpHeaders headers{};
  std::string body{};
};

// Answers one request. Each request runs as its own task on the loop, so
// requests of several connections interleave. A handler that throws is
// answered with 500 and an empty body.
using HttpServerHandler = std::function<QCoro::Task<HttpServerResponse>(HttpServerRequest)>;

// The largest request body the server reads, in bytes.
inline constexpr std::size_t kMaxHttpServerRequestBody = 1u << 20;

// An HTTP/1.1 server bound to the IPv4 loopback interface only, for pages
// and tools on this machine. Keep-alive connections are served one request
// after the other; request bodies need a Content-Length. A head that cannot
// be read is answered 400 (431 when too long, 413 for a body over the limit)
// and the connection closed. Use on one thread with a running event loop.
class LoopbackHttpServer : public QObject {
 public:
  explicit LoopbackHttpServer(HttpServerHandler handler, QObject* parent = nullptr);
  ~LoopbackHttpServer() override;

  // Listens on 127.0.0.1 at `port` (0: a free port). False when the port
  // cannot be bound (taken, not permitted); errorString() says why. While
  // listening already, true only for its own port (or 0).
  bool listen(std::uint16_t port);
  bool isListening() const;
  // The port listened on, 0 when not listening.
  std::uint16_t port() const;
  std::string errorString() const;
  // Stops listening and drops every open connection at once; answers still
  // being computed are not sent. The server may listen again afterwards.
  void close();

 private:
  struct Connection;
  void accept();
  void readFrom(const std::shared_ptr<Connection>& connection);
  QCoro::Task<> serve(std::shared_ptr<Connection> connection, HttpServerRequest request, bool keepAlive);

  HttpServerHandler handler_;
  QPointer<QTcpServer> listener_;
  std::string error_;
  // Grows with every close, so a task whose connection belongs to an earlier
  // listen writes nothing.
  std::uint64_t generation_ = 0;
};

}  // namespace orvane::platform
