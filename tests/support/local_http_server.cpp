#include "support/local_http_server.h"

#include "support/loopback_tls.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace orvane::testing {
namespace {

// A request head larger than this is refused; no test sends one.
constexpr std::size_t kMaxHeadBytes = 64 * 1024;

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool containsTokenIgnoringCase(std::string_view list, std::string_view token) {
  std::string lower(list);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find(token) != std::string::npos;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

const char* reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// Statuses whose responses never carry a body or a Content-Length.
bool hasNoBody(int status) { return (status >= 100 && status < 200) || status == 204 || status == 304; }

struct ParsedHead {
  RecordedRequest request;
  std::size_t contentLength = 0;
  bool closeAfter = false;
};

// Parses the request line and header fields. Returns none for a head that is
// not HTTP/1.x or carries a body this server cannot delimit (chunked).
std::optional<ParsedHead> parseHead(std::string_view head) {
  ParsedHead parsed;
  const auto lineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, lineEnd);
  const auto firstSpace = requestLine.find(' ');
  const auto lastSpace = requestLine.rfind(' ');
  if (firstSpace == std::string_view::npos || lastSpace == firstSpace) return std::nullopt;
  const std::string_view version = requestLine.substr(lastSpace + 1);
  if (!version.starts_with("HTTP/1.")) return std::nullopt;
  parsed.request.method = std::string(requestLine.substr(0, firstSpace));
  const std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
  const auto question = target.find('?');
  parsed.request.path = std::string(target.substr(0, question));
  if (question != std::string_view::npos) parsed.request.query = std::string(target.substr(question + 1));
  parsed.closeAfter = version == "HTTP/1.0";

  std::string_view rest = lineEnd == std::string_view::npos ? std::string_view{} : head.substr(lineEnd + 2);
  while (!rest.empty()) {
    const auto end = rest.find("\r\n");
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
    if (line.empty()) continue;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = trim(line.substr(colon + 1));
    if (equalsIgnoringCase(name, "Content-Length")) {
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed.contentLength);
      if (ec != std::errc{} || ptr != value.data() + value.size()) return std::nullopt;
    } else if (equalsIgnoringCase(name, "Transfer-Encoding")) {
      return std::nullopt;
    } else if (equalsIgnoringCase(name, "Connection")) {
      if (containsTokenIgnoringCase(value, "close")) parsed.closeAfter = true;
      if (containsTokenIgnoringCase(value, "keep-alive")) parsed.closeAfter = false;
    }
    parsed.request.headers.emplace_back(std::string(name), std::string(value));
  }
  return parsed;
}

QByteArray formatResponse(const LocalHttpServer::Response& response, bool headRequest, bool closeAfter) {
  if (response.raw) return QByteArray::fromStdString(*response.raw);
  std::string text =
      "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) + "\r\n";
  bool hasLength = false;
  for (const auto& [name, value] : response.headers) {
    if (equalsIgnoringCase(name, "Content-Length")) hasLength = true;
    text += name + ": " + value + "\r\n";
  }
  if (!hasLength && !hasNoBody(response.status)) {
    text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  }
  if (closeAfter) text += "Connection: close\r\n";
  text += "\r\n";
  if (!headRequest && !hasNoBody(response.status)) text += response.body;
  return QByteArray::fromStdString(text);
}

}  // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (equalsIgnoringCase(key, name)) return value;
  }
  return std::nullopt;
}

class LocalHttpServer::Impl {
 public:
  explicit Impl(Scheme scheme) : scheme_(scheme), server_(makeServer(scheme)) {
    if (!server_->listen(QHostAddress::LocalHost, 0)) {
      const std::string reason = server_->errorString().toStdString();
      delete server_;
      throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1: " + reason);
    }
    QObject::connect(server_, &QTcpServer::newConnection, server_, [this] { acceptPending(); });
    // A TLS connection becomes pending only once its handshake is done.
    QObject::connect(server_, &QTcpServer::pendingConnectionAvailable, server_, [this] { acceptPending(); });
  }

  ~Impl() {
    // Sockets go first with their signals cut, so that none reports into a
    // half-destroyed server; their pending delayed answers die with them.
    for (auto& [socket, connection] : connections_) {
      socket->disconnect();
      delete socket;
    }
    connections_.clear();
    delete server_;
  }

  int port() const { return server_->serverPort(); }
  std::size_t openConnections() const { return connections_.size(); }
  Scheme scheme() const { return scheme_; }

  void setRoute(std::string method, std::string path, Handler handler) {
    routes_[{std::move(method), std::move(path)}] = std::move(handler);
  }

  const std::vector<RecordedRequest>& requests() const { return requests_; }

 private:
  struct Connection {
    QByteArray buffer;
    bool answering = false;  // a delayed answer is pending; later requests wait
    bool closing = false;    // the last answer closes the connection
  };

  static QTcpServer* makeServer(Scheme scheme) {
    if (scheme == Scheme::http) return new QTcpServer;
    auto* server = new QSslServer;
    server->setSslConfiguration(loopbackTlsServerConfiguration());
    return server;
  }

  void acceptPending() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
      connections_.emplace(socket, Connection{});
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        auto it = connections_.find(socket);
        if (it == connections_.end()) return;
        it->second.buffer.append(socket->readAll());
        serveBuffered(socket);
      });
      // A client may go away at any time, e.g. when it gives up waiting.
      QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] { drop(socket); });
      // A request may have arrived with the end of the TLS handshake, before
      // the connection was taken.
      if (socket->bytesAvailable() > 0) {
        connections_[socket].buffer.append(socket->readAll());
        serveBuffered(socket);
      }
    }
  }

  void drop(QTcpSocket* socket) {
    if (connections_.erase(socket) == 0) return;
    socket->disconnect();
    socket->deleteLater();
  }

  // Answers every complete request in the buffer, one at a time.
  void serveBuffered(QTcpSocket* socket) {
    while (true) {
      auto it = connections_.find(socket);
      if (it == connections_.end() || it->second.answering || it->second.closing) return;
      QByteArray& buffer = it->second.buffer;
      const auto headEnd = buffer.indexOf("\r\n\r\n");
      if (headEnd < 0) {
        if (static_cast<std::size_t>(buffer.size()) > kMaxHeadBytes) refuse(socket, it->second);
        return;
      }
      auto parsed = parseHead(std::string_view(buffer.constData(), static_cast<std::size_t>(headEnd)));
      if (!parsed) {
        refuse(socket, it->second);
        return;
      }
      const auto bodyStart = static_cast<std::size_t>(headEnd) + 4;
      if (static_cast<std::size_t>(buffer.size()) < bodyStart + parsed->contentLength) return;
      parsed->request.body.assign(buffer.constData() + bodyStart, parsed->contentLength);
      buffer.remove(0, static_cast<qsizetype>(bodyStart + parsed->contentLength));

      requests_.push_back(parsed->request);
      const Response response = answerFor(parsed->request);
      const bool headRequest = parsed->request.method == "HEAD";
      const bool closeAfter = parsed->closeAfter || response.raw.has_value();
      const QByteArray bytes = formatResponse(response, headRequest, closeAfter);
      it->second.closing = closeAfter;
      if (response.delay.count() > 0) {
        it->second.answering = true;
        // The socket is the timer's context: if the client leaves first, the
        // answer is dropped with the socket.
        QTimer::singleShot(response.delay, socket, [this, socket, bytes, closeAfter] {
          auto pending = connections_.find(socket);
          if (pending == connections_.end()) return;
          pending->second.answering = false;
          write(socket, bytes, closeAfter);
          serveBuffered(socket);
        });
        return;
      }
      write(socket, bytes, closeAfter);
    }
  }

  Response answerFor(const RecordedRequest& request) {
    const auto route = routes_.find({request.method, request.path});
    if (route == routes_.end()) return Response{.status = 404, .body = "no route for " + request.path};
    try {
      return route->second(request);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "LocalHttpServer handler for " << request.method << " " << request.path
                    << " threw: " << error.what();
      return Response{.status = 500, .body = error.what()};
    }
  }

  void write(QTcpSocket* socket, const QByteArray& bytes, bool closeAfter) {
    socket->write(bytes);
    // Closing waits for the written bytes to go out; it may report the
    // disconnection (and drop the socket) before returning.
    if (closeAfter) socket->disconnectFromHost();
  }

  // Answers 400 to a request this server cannot read and ends the connection.
  void refuse(QTcpSocket* socket, Connection& connection) {
    connection.buffer.clear();
    connection.closing = true;
    write(socket, formatResponse(Response{.status = 400}, false, true), true);
  }

  Scheme scheme_;
  QTcpServer* server_;
  std::unordered_map<QTcpSocket*, Connection> connections_;
  std::map<std::pair<std::string, std::string>, Handler> routes_;
  std::vector<RecordedRequest> requests_;
};

LocalHttpServer::LocalHttpServer(Scheme scheme) : impl_(std::make_unique<Impl>(scheme)) {}

LocalHttpServer::~LocalHttpServer() = default;

std::string LocalHttpServer::baseUrl() const {
  return (impl_->scheme() == Scheme::https ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port());
}

std::string LocalHttpServer::url(std::string_view pathAndQuery) const {
  return baseUrl() + std::string(pathAndQuery);
}

int LocalHttpServer::port() const { return impl_->port(); }

void LocalHttpServer::route(std::string method, std::string path, Response response) {
  impl_->setRoute(std::move(method), std::move(path),
                  [response](const RecordedRequest&) { return response; });
}

void LocalHttpServer::routeHandler(std::string method, std::string path, Handler handler) {
  impl_->setRoute(std::move(method), std::move(path), std::move(handler));
}

const std::vector<RecordedRequest>& LocalHttpServer::requests() const { return impl_->requests(); }

std::size_t LocalHttpServer::openConnections() const { return impl_->openConnections(); }

std::size_t LocalHttpServer::requestCount(std::string_view path) const {
  const auto& all = impl_->requests();
  return static_cast<std::size_t>(
      std::count_if(all.begin(), all.end(), [path](const RecordedRequest& r) { return r.path == path; }));
}

int LocalHttpServer::unusedPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) {
    throw std::runtime_error("LocalHttpServer: cannot bind a probe port: " +
                             probe.errorString().toStdString());
  }
  const int port = probe.serverPort();
  probe.close();
  return port;
}

}  // namespace orvane::testing
