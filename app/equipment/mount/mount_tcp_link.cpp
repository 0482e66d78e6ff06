/*
 * Opens a TCP connection with a time limit and wraps the socket as a mount link. openMountTcpLink
 * waits on one completer that success, a socket error or the timer may finish, then hands the
 * connected socket to the link. From listen() on, the link passes data, errors and the end of the
 * stream to its listener.
 */
#include "equipment/mount/mount_tcp_link.h"

#include <QTcpSocket>
#include <QTimer>
#include <stdexcept>

#include "platform/core/completer.h"

namespace orvane::equipment {
namespace {

class MountTcpLink final : public MountLink {
 public:
  MountTcpLink(std::unique_ptr<QTcpSocket> socket, std::string description)
      : socket_(std::move(socket)), description_(std::move(description)) {}

  // Deleted later: the link may end inside one of the socket's own signals.
  ~MountTcpLink() override {
    // Released from the unique_ptr, which would delete it at once. Signals are cut before abort(),
    // so that its disconnected signal cannot call into a link being destroyed.
    QTcpSocket* socket = socket_.release();
    socket->disconnect();
    socket->abort();
    socket->deleteLater();
  }

  void listen(Listener listener) override {
    listener_ = std::move(listener);
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] {
      const QByteArray bytes = socket_->readAll();
      if (!bytes.isEmpty() && listener_.onData) listener_.onData(bytes);
    });
    QObject::connect(socket_.get(), &QTcpSocket::disconnected, [this] { end(); });
    QObject::connect(socket_.get(), &QAbstractSocket::errorOccurred, [this](QAbstractSocket::SocketError error) {
      // A remote close is an end, not an error. The disconnected signal reports it too, and ended_
      // keeps onEnd to a single call.
      if (error == QAbstractSocket::RemoteHostClosedError) return end();
      if (listener_.onError) {
        listener_.onError(std::make_exception_ptr(std::runtime_error(socket_->errorString().toStdString())));
      }
    });
  }

  void write(const QByteArray& bytes) override {
    if (closed_) return;
    if (socket_->write(bytes) < 0) throw std::runtime_error(socket_->errorString().toStdString());
  }

  QCoro::Task<> close() override {
    if (closed_) co_return;
    closed_ = true;
    // Cut before abort(), so closing from this side does not reach the listener as an end.
    socket_->disconnect();
    socket_->abort();
    co_return;
  }

  std::string description() const override { return description_; }

 private:
  void end() {
    if (ended_) return;
    ended_ = true;
    if (listener_.onEnd) listener_.onEnd();
  }

  std::unique_ptr<QTcpSocket> socket_;
  std::string description_;
  Listener listener_;
  bool closed_ = false;
  bool ended_ = false;
};

}  // namespace

QCoro::Task<std::unique_ptr<MountLink>> openMountTcpLink(std::string host, int port,
                                                         std::chrono::milliseconds connectTimeout) {
  auto socket = std::make_unique<QTcpSocket>();
  platform::Completer<void> connected;
  QObject::connect(socket.get(), &QTcpSocket::connected, [connected] {
    if (!connected.isCompleted()) connected.complete();
  });
  QTcpSocket* raw = socket.get();
  QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, [connected, raw] {
    // The first outcome wins: an error after the time-out, or the reverse, finds the completer
    // already finished and is ignored.
    if (connected.isCompleted()) return;
    connected.completeError(std::make_exception_ptr(std::runtime_error(raw->errorString().toStdString())));
  });
  QTimer timer;
  timer.setSingleShot(true);
  const std::string where = host + ":" + std::to_string(port);
  QObject::connect(&timer, &QTimer::timeout, [connected, where] {
    if (connected.isCompleted()) return;
    connected.completeError(std::make_exception_ptr(std::runtime_error("No connection to " + where)));
  });
  timer.start(connectTimeout);
  socket->connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
  try {
    co_await connected;
  } catch (...) {
    // The failure may arrive inside the socket's own signal.
    socket->disconnect();
    socket->abort();
    socket.release()->deleteLater();
    throw;
  }
  // Drops the handlers of the connect phase before the link takes the socket and sets its own in
  // listen().
  socket->disconnect();
  co_return std::make_unique<MountTcpLink>(std::move(socket), where);
}

}  // namespace orvane::equipment
