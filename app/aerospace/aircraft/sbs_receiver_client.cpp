/*
 * Keeps one TCP connection per SBS receiver open between polls and turns its line stream into
 * aircraft lists. A poll finds the client, connects through a shared attempt and reads a snapshot,
 * while socket signals push bytes through the decoder into the client's states on their own. Polls
 * and signal handlers share the client without locks, so they must run on one thread's event loop.
 * Closing the socket leaves the states and line counts in place for the next connection.
 */
#include "aerospace/aircraft/sbs_receiver_client.h"

#include <QTcpSocket>
#include <QTimer>
#include <cctype>
#include <unordered_map>

#include "base/date_time.h"
#include "platform/core/log.h"

namespace orvane::aerospace {
namespace {

// A close can start inside one of the socket's own signals, so deletion waits for the event loop.
void deleteSocketLater(QTcpSocket* socket) {
  if (socket) socket->deleteLater();
}

std::string receiverName(const SbsReceiverClient& client) {
  return client.host + ":" + std::to_string(client.port);
}

void logReceiver(const SbsReceiverClient& client, std::string_view text) {
  platform::logLine("SBS receiver " + receiverName(client) + ": " + std::string(text));
}

// Wakes the polls waiting in waitForFirstLine. The local shared pointer keeps the signal alive
// even if a resumed poll puts a new one in the client.
void completeFirstLine(SbsReceiverClient& client) {
  const std::shared_ptr<SbsFirstLineSignal> signal = client.firstLine;
  if (!signal || signal->completed) return;
  signal->completed = true;
  for (const auto& waiter : std::exchange(signal->waiters, {})) {
    // A waiter whose time limit has passed is still in the list but already completed with false.
    if (!waiter.isCompleted()) waiter.complete(true);
  }
}

void takeLines(SbsReceiverClient& client, std::vector<std::string> lines) {
  for (const std::string& line : lines) onSbsLine(client, line);
}

// Everything that has arrived, line by line; bytes that are not UTF-8 end the
// stream like a socket error, recorded as the receiver's fault.
void readAvailable(SbsReceiverClient& client, QTcpSocket* socket) {
  const QByteArray bytes = socket->readAll();
  try {
    takeLines(client, client.decoder.push(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  } catch (const SbsStreamError& error) {
    onSbsSocketError(client, FetchOutcome::server, error.what());
  }
}

void endOfStream(SbsReceiverClient& client, QTcpSocket* socket) {
  readAvailable(client, socket);
  if (client.socket.get() != socket) return;  // the rest was not text: already closed
  try {
    takeLines(client, client.decoder.finish());
  } catch (const SbsStreamError& error) {
    onSbsSocketError(client, FetchOutcome::server, error.what());
    return;
  }
  // Closing also drops the subscription, so a disconnected signal after a remote close does not
  // end the same stream twice.
  closeSbsSocket(client);
}

// Catches whatever the attempt throws and hands it to every waiter, so polls that joined late see
// the same outcome as the one that started it.
QCoro::Task<> runConnectAttempt(SbsReceiverClient& client, std::shared_ptr<SbsConnectAttempt> attempt) {
  std::exception_ptr error;
  try {
    co_await connectSbsReceiver(client);
  } catch (...) {
    error = std::current_exception();
  }
  // Cleared before the waiters resume, so a poll that connects again starts a new attempt instead
  // of joining a finished one.
  if (client.connecting == attempt) client.connecting.reset();
  for (const auto& waiter : std::exchange(attempt->waiters, {})) {
    if (error) {
      waiter.completeError(error);
    } else {
      waiter.complete();
    }
  }
}

// Waits for the signal or `limit`, whichever comes first; true for the signal.
QCoro::Task<bool> waitForFirstLine(std::shared_ptr<SbsFirstLineSignal> signal, std::chrono::milliseconds limit) {
  platform::Completer<bool> done;
  if (signal->completed) co_return true;
  // The signal and the timer share this completer and the first one wins. With a limit of 1200 ms,
  // a line after 300 ms gives true, and silence gives false at 1200 ms.
  signal->waiters.push_back(done);
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [done] {
    if (!done.isCompleted()) done.complete(false);
  });
  timer.start(limit);
  co_return co_await done;
}

FetchOutcome outcomeOfConnectionError(SbsConnectionFailureKind kind) {
  switch (kind) {
    case SbsConnectionFailureKind::timeout:
      return FetchOutcome::timeout;
    case SbsConnectionFailureKind::socket:
      return FetchOutcome::unreachable;
    case SbsConnectionFailureKind::other:
      break;
  }
  return FetchOutcome::server;
}

}  // namespace

SbsReceiverClient::SbsReceiverClient(std::string host, int port)
    : host(std::move(host)), port(port), socket(nullptr, deleteSocketLater) {}

SbsReceiverClient::~SbsReceiverClient() { closeSbsSocket(*this); }

SbsReceiverClient& sbsClientFor(const std::string& host, int port) {
  // Lives as long as the process and is never destroyed: the clients hold Qt
  // objects that must not outlive the application object at exit.
  static auto* clients = new std::unordered_map<std::string, std::unique_ptr<SbsReceiverClient>>();
  std::string key = host;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  key += ":" + std::to_string(port);
  // "MyHost" and "myhost" on port 5002 share the key "myhost:5002", and the client keeps the
  // spelling of the first call. The map holds pointers, so references handed out stay valid when
  // it grows.
  auto& client = (*clients)[key];
  if (!client) client = std::make_unique<SbsReceiverClient>(host, port);
  return *client;
}

QCoro::Task<> ensureSbsConnected(SbsReceiverClient& client) {
  if (client.socket) co_return;
  platform::Completer<void> done;
  if (client.connecting) {
    client.connecting->waiters.push_back(done);
  } else {
    auto attempt = std::make_shared<SbsConnectAttempt>();
    attempt->waiters.push_back(done);  // before the start, which may end at once
    client.connecting = attempt;
    // Not awaited: the task starts at once and runs on its own, and the starter waits on its
    // completer like any poll that joined.
    runConnectAttempt(client, attempt);
  }
  co_await done;
}

QCoro::Task<> connectSbsReceiver(SbsReceiverClient& client) {
  client.failure.reset();
  auto* socket = new QTcpSocket();
  platform::Completer<void> connected;
  std::vector<QMetaObject::Connection> waits;
  // Connection, socket error and time-out compete for one completer, so each handler first checks
  // that it is still open.
  waits.push_back(QObject::connect(socket, &QTcpSocket::connected, [connected] {
    if (!connected.isCompleted()) connected.complete();
  }));
  const std::string name = receiverName(client);
  waits.push_back(QObject::connect(socket, &QAbstractSocket::errorOccurred, [connected, socket, name] {
    if (connected.isCompleted()) return;
    connected.completeError(std::make_exception_ptr(SbsConnectionError(
        SbsConnectionFailureKind::socket, "sbs: " + name + ": " + socket->errorString().toStdString())));
  }));
  QTimer timer;
  timer.setSingleShot(true);
  const auto limit = client.timings.connectTimeout;
  QObject::connect(&timer, &QTimer::timeout, [connected, name, limit] {
    if (connected.isCompleted()) return;
    connected.completeError(std::make_exception_ptr(SbsConnectionError(
        SbsConnectionFailureKind::timeout,
        "sbs: " + name + ": no connection within " + std::to_string(limit.count()) + " ms")));
  });
  timer.start(limit);
  socket->connectToHost(QString::fromStdString(client.host), static_cast<quint16>(client.port));

  std::exception_ptr error;
  try {
    co_await connected;
  } catch (...) {
    error = std::current_exception();
  }
  // These handlers serve only the connecting phase; the line stream gets its own below.
  for (const auto& wait : waits) QObject::disconnect(wait);
  if (error) {
    // The client does not own the socket yet, so a failure has to dispose of it here.
    socket->abort();
    socket->deleteLater();
    std::rethrow_exception(error);
  }

  closeSbsSocket(client);  // a socket left from before is replaced
  client.socket.reset(socket);
  // A fresh decoder keeps a half line from the previous connection from being joined to the first
  // bytes of this one.
  client.decoder = SbsLineDecoder();
  client.subscription.push_back(
      QObject::connect(socket, &QIODevice::readyRead, [&client, socket] { readAvailable(client, socket); }));
  client.subscription.push_back(QObject::connect(socket, &QAbstractSocket::errorOccurred,
                                                 [&client, socket](QAbstractSocket::SocketError kind) {
                                                   if (client.socket.get() != socket) return;
                                                   // The receiver closing its end is the end of the stream.
                                                   if (kind == QAbstractSocket::RemoteHostClosedError) {
                                                     endOfStream(client, socket);
                                                   } else {
                                                     onSbsSocketError(client, FetchOutcome::unreachable,
                                                                      socket->errorString().toStdString());
                                                   }
                                                 }));
  client.subscription.push_back(QObject::connect(socket, &QAbstractSocket::disconnected, [&client, socket] {
    if (client.socket.get() == socket) endOfStream(client, socket);
  }));
  // Bytes may have come with the connection already.
  if (socket->bytesAvailable() > 0) readAvailable(client, socket);
}

void onSbsLine(SbsReceiverClient& client, std::string_view line) {
  ++client.totalLines;
  // A line that does not apply counts in totalLines only; pollSbsReceiver uses the difference to
  // recognise a stream that holds no messages.
  if (!applySbsLine(line, client.states, base::DateTime::now())) return;
  ++client.goodLines;
  client.failure.reset();
  completeFirstLine(client);
}

void onSbsSocketError(SbsReceiverClient& client, FetchOutcome failure, std::string_view reason) {
  // The failure outlives the close, so a poll still in progress can report it; the next connection
  // attempt or good line clears it.
  client.failure = failure;
  logReceiver(client, reason);
  closeSbsSocket(client);
}

void closeSbsSocket(SbsReceiverClient& client) {
  // Disconnected before the abort, which can itself emit disconnected and would lead back into
  // endOfStream. Without a socket or subscription the call does nothing.
  for (const auto& connection : std::exchange(client.subscription, {})) QObject::disconnect(connection);
  if (client.socket) {
    client.socket->abort();
    client.socket.reset();
  }
}

std::vector<LiveAircraft> sbsSnapshot(SbsReceiverClient& client) {
  return takeSbsSnapshot(client.states, base::DateTime::now());
}

void sbsIdleDisconnect(SbsReceiverClient& client) {
  // Stopped but not destroyed, since this can run from the timer's own timeout; the next poll
  // starts it again.
  if (client.idleTimer) client.idleTimer->stop();
  closeSbsSocket(client);
}

QCoro::Task<SbsPollResult> pollSbsReceiver(std::string addressText, double latitude, double longitude,
                                           double radiusNm) {
  const std::optional<SbsAddress> address = parseSbsAddress(addressText);
  if (!address) {
    platform::logLine("SBS receiver: the address \"" + addressText + "\" does not read as host and port");
    co_return SbsPollResult{.failure = FetchOutcome::badData};
  }
  SbsReceiverClient& client = sbsClientFor(address->host, address->port);
  if (!client.idleTimer) {
    client.idleTimer = std::make_unique<QTimer>();
    client.idleTimer->setSingleShot(true);
    QObject::connect(client.idleTimer.get(), &QTimer::timeout, [&client] { sbsIdleDisconnect(client); });
  }
  // Each poll restarts the countdown. With the default of 30 s, polls every 10 s keep the
  // connection open, and it closes 30 s after the last poll began.
  client.idleTimer->start(client.timings.idleTimeout);

  std::optional<FetchOutcome> connectFailure;
  try {
    co_await ensureSbsConnected(client);
  } catch (const SbsConnectionError& error) {
    platform::logLine(error.what());  // names the receiver
    connectFailure = outcomeOfConnectionError(error.kind());
  } catch (const std::exception& error) {
    logReceiver(client, error.what());
    connectFailure = FetchOutcome::server;
  }
  if (connectFailure) co_return SbsPollResult{.failure = connectFailure};

  std::vector<LiveAircraft> snapshot = sbsSnapshot(client);
  if (snapshot.empty()) {
    // A completed signal would end the wait at once, so it is replaced; one still pending is
    // shared with the other waiting polls.
    if (!client.firstLine || client.firstLine->completed) client.firstLine = std::make_shared<SbsFirstLineSignal>();
    co_await waitForFirstLine(client.firstLine, client.timings.firstLineWait);
    // Any applied line ends the wait, even one that gives no aircraft with a position yet, so this
    // second snapshot can be empty too.
    snapshot = sbsSnapshot(client);
  }
  // The counts cover the client's whole life, not one connection. Five lines with none good give
  // badData; no lines and a recorded failure give that failure; no lines and no failure give an
  // empty list. After one good line, neither test applies again.
  if (client.goodLines == 0 && client.totalLines > 0) co_return SbsPollResult{.failure = FetchOutcome::badData};
  if (client.goodLines == 0 && client.failure) co_return SbsPollResult{.failure = client.failure};
  co_return SbsPollResult{.aircraft = filterByRangeNm(snapshot, latitude, longitude, radiusNm)};
}

}  // namespace orvane::aerospace
