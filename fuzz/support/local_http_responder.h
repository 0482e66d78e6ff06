#pragma once

// An HTTP/1.1 server on 127.0.0.1 for the fuzz targets of readers that fetch:
// it answers every request with the current reply and closes the connection,
// so that the input reaches the reader through the application's own client.
// Runs on the Qt loop of runTask.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/finding.h"

namespace orvane::fuzz {

struct HttpReply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body{};
};

class LocalHttpResponder {
 public:
  LocalHttpResponder() {
    if (!server_.listen(QHostAddress::LocalHost, 0)) finding("cannot listen on 127.0.0.1");
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
    });
  }
  LocalHttpResponder(const LocalHttpResponder&) = delete;
  LocalHttpResponder& operator=(const LocalHttpResponder&) = delete;

  // "http://127.0.0.1:PORT" followed by `pathAndQuery`.
  std::string url(std::string_view pathAndQuery = {}) const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + std::string(pathAndQuery);
  }

  void setReply(HttpReply reply) { reply_ = std::move(reply); }

 private:
  // Answers once the request's head and its Content-Length of body are in.
  void serve(QTcpSocket* socket) {
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
      received->append(socket->readAll());
      const qsizetype headEnd = received->indexOf("\r\n\r\n");
      if (headEnd < 0) return;
      if (received->size() < headEnd + 4 + bodyLength(received->left(headEnd))) return;
      socket->write(formatted());
      socket->disconnectFromHost();
    });
  }

  static qsizetype bodyLength(const QByteArray& head) {
    for (const QByteArray& line : head.split('\n')) {
      const qsizetype colon = line.indexOf(':');
      if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
        return line.mid(colon + 1).trimmed().toLongLong();
      }
    }
    return 0;
  }

  QByteArray formatted() const {
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply_.status) + " Fuzz\r\n";
    if (!reply_.contentType.empty()) {
      answer += "Content-Type: " + QByteArray::fromStdString(reply_.contentType) + "\r\n";
    }
    answer += "Content-Length: " + QByteArray::number(static_cast<qsizetype>(reply_.body.size())) + "\r\n";
    answer += "Connection: close\r\n\r\n";
    answer += QByteArray::fromStdString(reply_.body);
    return answer;
  }

  QTcpServer server_;
  HttpReply reply_;
};

// The process's responder, made at the first call (after startQtEnvironment).
inline LocalHttpResponder& responder() {
  static LocalHttpResponder server;
  return server;
}

// Makes the responder, at `path`, the cloud backend of the run.
inline void serveTheBackend(std::string_view path = {}) {
  platform::Preferences::instance().setString(common::kBackendEndpointKey, responder().url(path));
}

// Serves the reply the fuzz targets build from an input: the first byte picks
// the status (200 + byte, so 200 to 455), the rest is the body. Answers that
// reply, or none (and serves nothing new) for an empty input.
inline std::optional<HttpReply> serveInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return std::nullopt;
  HttpReply reply{.status = 200 + data[0], .body = std::string(reinterpret_cast<const char*>(data) + 1, size - 1)};
  responder().setReply(reply);
  return reply;
}

}  // namespace orvane::fuzz
