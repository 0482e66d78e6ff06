#include "support/devices/tcp_endpoint.h"

#include <QHostAddress>
#include <stdexcept>

namespace orvane::testing::devices {

TcpEndpoint::TcpEndpoint() {
  if (!server_.listen(QHostAddress::LocalHost, 0)) {
    throw std::runtime_error("TCP endpoint cannot listen: " + server_.errorString().toStdString());
  }
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
}

TcpEndpoint::~TcpEndpoint() {
  if (peer_) peer_->abort();
}

bool TcpEndpoint::connected() const { return peer_ && peer_->state() == QAbstractSocket::ConnectedState; }

void TcpEndpoint::accept() {
  while (QTcpSocket* next = server_.nextPendingConnection()) {
    if (peer_) peer_->abort();
    peer_ = next;
    ++connections_;
    QObject::connect(next, &QTcpSocket::readyRead, next, [this, next] { deliver(next->readAll()); });
    QObject::connect(next, &QTcpSocket::disconnected, next, &QObject::deleteLater);
  }
}

void TcpEndpoint::writeRaw(const QByteArray& bytes) {
  if (peer_) peer_->write(bytes);
}

void TcpEndpoint::closeLink() {
  if (peer_) peer_->abort();
}

}  // namespace orvane::testing::devices
