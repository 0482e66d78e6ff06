/*
 * Turns bytes from loopback sockets into requests, runs the handler on them and writes the answers
 * back. accept ties an incoming socket to a Connection that gathers its bytes; readFrom waits
 * until a head and its body are complete, then hands them to serve, which awaits the handler and
 * calls readFrom again on a kept-alive connection. The busy flag holds a connection to one request
 * at a time, and the generation number tells a finished task whether close ran since its
 * connection was accepted.
 */
#include "platform/core/loopback_http_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <exception>

#include "platform/core/http_request_head.h"
#include "platform/core/log.h"

namespace orvane::platform {
namespace {

std::string_view reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 413: return "Content Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
  }
}

QByteArray formatted(const HttpServerResponse& response, bool keepAlive, bool withBody) {
  // An upstream status outside 100..999 cannot go on a status line.
  const int status = response.status >= 100 && response.status <= 999 ? response.status : 502;
  std::string out = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reasonPhrase(status)) + "\r\n";
  for (const auto& [name, value] : response.headers) {
    // A value holding a line break would split the answer: such a field is left out.
    if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) continue;
    out += name + ": " + value + "\r\n";
  }
  // Counts the body even when withBody is false, so a HEAD answer states the length a GET would
  // have. The reader finds the end of an answer on a kept-alive connection by this number.
  out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  if (withBody) out += response.body;
  return QByteArray::fromStdString(out);
}

// Where the head ends and how long its terminator is; npos when not yet.
std::pair<qsizetype, qsizetype> headEnd(const QByteArray& buffer) {
  // Bare line feeds are accepted too, and the earlier terminator wins: in "A\n\nB\r\n\r\n" the
  // head ends at 1 with a terminator of 2 bytes, and the rest counts as body.
  const qsizetype crlf = buffer.indexOf("\r\n\r\n");
  const qsizetype lf = buffer.indexOf("\n\n");
  if (crlf >= 0 && (lf < 0 || crlf <= lf)) return {crlf, 4};
  if (lf >= 0) return {lf, 2};
  return {-1, 0};
}

}  // namespace

// Shared by the socket's readyRead slot and a running serve task, so it can outlive the socket;
// the QPointer then reads null.
struct LoopbackHttpServer::Connection {
  QPointer<QTcpSocket> socket;
  QByteArray buffer;
  bool busy = false;
  std::uint64_t generation = 0;
};

std::optional<std::string> HttpServerRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key == name) return value;
  }
  return std::nullopt;
}

LoopbackHttpServer::LoopbackHttpServer(HttpServerHandler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {}

LoopbackHttpServer::~LoopbackHttpServer() { close(); }

bool LoopbackHttpServer::listen(std::uint16_t port) {
  if (listener_) return listener_->serverPort() == port || port == 0;
  auto* listener = new QTcpServer(this);
  if (!listener->listen(QHostAddress(QHostAddress::LocalHost), port)) {
    // The text is copied before the listener that owns it is deleted. listener_ stays null, so
    // listen can be tried again.
    error_ = listener->errorString().toStdString();
    delete listener;
    return false;
  }
  error_.clear();
  listener_ = listener;
  connect(listener, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
  return true;
}

bool LoopbackHttpServer::isListening() const { return listener_ != nullptr; }

std::uint16_t LoopbackHttpServer::port() const { return listener_ ? listener_->serverPort() : 0; }

std::string LoopbackHttpServer::errorString() const { return error_; }

void LoopbackHttpServer::close() {
  ++generation_;
  if (!listener_) return;
  QTcpServer* listener = listener_.data();
  // Cleared before the sockets are aborted, so that code run by their signals already sees a
  // server that is not listening.
  listener_.clear();
  listener->close();
  // The sockets are the listener's children: deleting it drops them.
  for (QTcpSocket* socket : listener->findChildren<QTcpSocket*>()) socket->abort();
  delete listener;
}

void LoopbackHttpServer::accept() {
  // One newConnection signal may stand for several waiting sockets, hence the loop.
  while (listener_ && listener_->hasPendingConnections()) {
    auto connection = std::make_shared<Connection>();
    connection->socket = listener_->nextPendingConnection();
    connection->generation = generation_;
    QTcpSocket* socket = connection->socket;
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, connection] {
      if (!connection->socket) return;
      connection->buffer += connection->socket->readAll();
      readFrom(connection);
    });
  }
}

void LoopbackHttpServer::readFrom(const std::shared_ptr<Connection>& connection) {
  QTcpSocket* socket = connection->socket;
  if (socket == nullptr || connection->busy) return;
  const auto refuse = [&](int status) {
    socket->write(formatted({.status = status}, false, true));
    socket->disconnectFromHost();
    connection->buffer.clear();
    connection->busy = true;  // nothing more is read from this connection
  };
  const auto [end, terminator] = headEnd(connection->buffer);
  if (end < 0) {
    // Without a terminator the buffer would grow for as long as the peer sends; this bounds it.
    if (static_cast<std::size_t>(connection->buffer.size()) > kMaxHttpRequestHead) refuse(431);
    return;
  }
  HttpRequestHead head;
  try {
    head = parseHttpRequestHead(std::string_view(connection->buffer.constData(), static_cast<std::size_t>(end)));
  } catch (const HttpRequestHeadError& error) {
    logLine(std::string("[http-server] refused a request: ") + error.what());
    // An overlong head can also arrive complete with its terminator, so the length decides here
    // between 431 and 400.
    refuse(static_cast<std::size_t>(end) > kMaxHttpRequestHead ? 431 : 400);
    return;
  }
  if (head.contentLength > kMaxHttpServerRequestBody) {
    refuse(413);
    return;
  }
  const qsizetype bodyStart = end + terminator;
  const auto bodyLength = static_cast<qsizetype>(head.contentLength);
  // With a head of 50 bytes, a terminator of 4 and a Content-Length of 10, this returns until 64
  // bytes are buffered. Nothing is consumed before that, so the head is parsed again on the next
  // readyRead.
  if (connection->buffer.size() - bodyStart < bodyLength) return;  // the rest of the body is still on its way
  HttpServerRequest request{.method = std::move(head.method),
                            .target = std::move(head.target),
                            .path = std::move(head.path),
                            .query = std::move(head.query),
                            .headers = std::move(head.headers),
                            .body = connection->buffer.mid(bodyStart, bodyLength).toStdString()};
  // Takes away just this request; bytes of a following one stay buffered until serve calls
  // readFrom again.
  connection->buffer.remove(0, bodyStart + bodyLength);
  connection->busy = true;
  serve(connection, std::move(request), head.keepAlive);
}

QCoro::Task<> LoopbackHttpServer::serve(std::shared_ptr<Connection> connection, HttpServerRequest request,
                                        bool keepAlive) {
  // A copy in this frame: the handler's captures live as long as its task.
  const HttpServerHandler handler = handler_;
  // Read now, because the request is moved into the handler below.
  const bool head = request.method == "HEAD";
  HttpServerResponse response;
  try {
    response = co_await handler(std::move(request));
  } catch (const std::exception& error) {
    logLine(std::string("[http-server] a request failed: ") + error.what());
    response = {.status = 500};
  }
  // The server may have closed (or gone) meanwhile: then the socket is gone too.
  QTcpSocket* socket = connection->socket;
  // The null test must come first: once the server is destroyed its sockets are gone, and
  // generation_ may no longer be read.
  if (socket == nullptr || connection->generation != generation_) co_return;
  socket->write(formatted(response, keepAlive, !head));
  if (!keepAlive) {
    socket->disconnectFromHost();
    co_return;
  }
  // Cleared only after the answer is written, which keeps answers in request order. The direct
  // readFrom is needed because a request that arrived meanwhile may cause no further readyRead.
  connection->busy = false;
  readFrom(connection);
}

}  // namespace orvane::platform
