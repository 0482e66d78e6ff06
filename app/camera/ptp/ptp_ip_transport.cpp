/*
 * Carries PTP over two TCP connections to the camera, one for operations with their data and
 * responses, the other for events. The command connection is set up first, because its
 * acknowledgement brings the number the event connection must quote; after that each channel feeds
 * its packets to a handler of the transport. The one waiting request sits in pending_, where
 * exchange puts it and the response, a fault or the time limit ends it. Ids of answers given up
 * stay in abandoned_ so that late packets are dropped. The remaining functions keep client GUIDs
 * in the preferences and retry vendor handshakes.
 */
#include "camera/ptp/ptp_ip_transport.h"

#include <QAbstractSocket>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <set>
#include <utility>

#include "camera/ptp/core/ptp_dataset.h"
#include "camera/ptp/core/ptp_ip_client_name.h"
#include "camera/ptp/core/ptp_wire_log.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

namespace {

// Bounds the wait for the CloseSession answer, so a camera that has gone silent delays close() by
// about two seconds at most.
constexpr std::chrono::milliseconds kCloseSessionLimit{2000};
// What a StartData reserves at most: a body may announce more than it sends.
constexpr std::uint64_t kMaxReservedDataPhase = std::uint64_t{64} << 20;
constexpr int kVendorAttempts = 5;

std::exception_ptr cameraFailure(CameraErrorKind kind, const std::string& message) {
  return std::make_exception_ptr(CameraError(kind, message));
}

std::string endpointOf(const std::string& host, std::uint16_t port) { return host + ":" + std::to_string(port); }

std::string packetName(PtpIpPacketType type) {
  switch (type) {
    case PtpIpPacketType::initCommandRequest:
      return "InitCommandRequest";
    case PtpIpPacketType::initCommandAck:
      return "InitCommandAck";
    case PtpIpPacketType::initEventRequest:
      return "InitEventRequest";
    case PtpIpPacketType::initEventAck:
      return "InitEventAck";
    case PtpIpPacketType::initFail:
      return "InitFail";
    case PtpIpPacketType::operationRequest:
      return "OperationRequest";
    case PtpIpPacketType::operationResponse:
      return "OperationResponse";
    case PtpIpPacketType::event:
      return "Event";
    case PtpIpPacketType::startData:
      return "StartData";
    case PtpIpPacketType::data:
      return "Data";
    case PtpIpPacketType::cancel:
      return "Cancel";
    case PtpIpPacketType::endData:
      return "EndData";
    case PtpIpPacketType::probeRequest:
      return "ProbeRequest";
    case PtpIpPacketType::probeResponse:
      return "ProbeResponse";
  }
  // Reached by a type value that the switch does not list; the result is used in log and error
  // texts, so a general word is enough.
  return "packet";
}

// A TCP connection to the camera within the limit.
QCoro::Task<std::unique_ptr<QIODevice>> openTcpChannel(std::string host, std::uint16_t port,
                                                       std::chrono::milliseconds limit) {
  // Success, socket error and timeout race for one completer. The lambdas hold copies of it that
  // share one state, and each checks isCompleted() first, so the earliest outcome wins and later
  // ones are ignored.
  auto socket = std::make_unique<QTcpSocket>();
  const platform::Completer<void> connected;
  QTcpSocket* raw = socket.get();
  QObject::connect(raw, &QTcpSocket::connected, [connected] {
    if (!connected.isCompleted()) connected.complete();
  });
  const std::string where = endpointOf(host, port);
  QObject::connect(raw, &QAbstractSocket::errorOccurred, [connected, raw, where] {
    if (connected.isCompleted()) return;
    connected.completeError(cameraFailure(CameraErrorKind::notConnected,
                                          "PTP/IP " + where + ": " + raw->errorString().toStdString()));
  });
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [connected, where, limit] {
    if (connected.isCompleted()) return;
    connected.completeError(cameraFailure(CameraErrorKind::timedOut, "PTP/IP " + where + ": no connection within " +
                                                                         std::to_string(limit.count()) + " ms"));
  });
  timer.start(limit);
  // Started only after the signals and the timer are connected, so that no outcome can come before
  // something listens for it.
  socket->connectToHost(QString::fromStdString(host), port);
  try {
    co_await connected;
  } catch (...) {
    // The failure may arrive inside the socket's own signal.
    socket->disconnect();
    socket->abort();
    // Deleting the socket here could destroy it while its own signal is still running, so
    // ownership is released and the event loop deletes it.
    socket.release()->deleteLater();
    throw;
  }
  // Removes the handlers used for connecting before the socket is handed over; Channel connects
  // its own.
  socket->disconnect();
  // Turns off the delay that TCP uses to gather small writes, as requests are short packets whose
  // answer is waited for.
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  co_return std::unique_ptr<QIODevice>(std::move(socket));
}

// Waits for `done` with a limit; past it, `done` fails with CameraError
// timedOut carrying `message`.
template <typename T>
QCoro::Task<T> awaitWithin(platform::Completer<T> done, std::chrono::milliseconds limit, std::string message) {
  // The timer lives in the coroutine frame and goes with it, so it cannot fire once the wait is
  // over. A result that comes first leaves the completer completed, and one that comes too late
  // must check isCompleted() itself, as the handlers of nextPacket do.
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [done, message] {
    if (!done.isCompleted()) done.completeError(cameraFailure(CameraErrorKind::timedOut, message));
  });
  timer.start(limit);
  co_return co_await done;
}

}  // namespace

// One byte channel of the link: it cuts the incoming bytes into packets and
// reports a fault or the end of the channel once.
class PtpIpTransport::Channel {
 public:
  using PacketHandler = std::function<void(PtpIpPacket)>;
  using BrokenHandler = std::function<void(std::exception_ptr)>;

  // The text is copied into source_ and only then moved into reader_. Members are initialized in
  // declaration order, so source_ must stay declared before reader_, or it would copy an emptied
  // string. The device must not be null, since the body and the destructor use it unchecked.
  Channel(std::unique_ptr<QIODevice> device, std::string source)
      : device_(std::move(device)), source_(source), reader_(std::move(source)) {
    QObject::connect(device_.get(), &QIODevice::readyRead, [this] { readAvailable(); });
    QObject::connect(device_.get(), &QIODevice::readChannelFinished, [this] { endOfChannel(); });
    // Only sockets have these two signals. Another kind of device, which a caller's own opener may
    // supply, reports its end through readChannelFinished alone.
    if (auto* socket = qobject_cast<QAbstractSocket*>(device_.get())) {
      QObject::connect(socket, &QAbstractSocket::disconnected, [this] { endOfChannel(); });
      QObject::connect(socket, &QAbstractSocket::errorOccurred, [this, socket](QAbstractSocket::SocketError) {
        fail(cameraFailure(CameraErrorKind::notConnected, source_ + ": " + socket->errorString().toStdString()));
      });
    }
  }

  ~Channel() {
    *alive_ = false;
    // The signals are disconnected before abort() and close(), because both can emit signals whose
    // lambdas would call back into this half-destroyed channel.
    QIODevice* device = device_.release();
    device->disconnect();
    if (auto* socket = qobject_cast<QAbstractSocket*>(device)) socket->abort();
    device->close();
    // Deleted later: the channel may end inside one of the device's own signals.
    device->deleteLater();
  }

  // The device's lambdas hold this object's address, so a copy or a move would leave them pointing
  // at the wrong channel.
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  // Who gets the packets and the fault from now on; a fault that already
  // happened is reported at once. Bytes that wait are delivered on the loop.
  void setHandlers(PacketHandler onPacket, BrokenHandler onBroken) {
    onPacket_ = std::move(onPacket);
    onBroken_ = std::move(onBroken);
    if (broken_) {
      // Called through a local copy, because the handler may destroy this channel or set new
      // handlers, either of which would destroy the function object while it runs.
      const BrokenHandler handler = onBroken_;
      if (handler) handler(brokenError_);
      return;
    }
    // readyRead announces newly arrived bytes only. Bytes that were already waiting would stay
    // unread until more came, so a read is scheduled for them.
    if (device_->bytesAvailable() > 0) {
      // The device outlives the channel until deleteLater takes effect, so having it as context
      // does not cancel this call. The weak pointer does: it no longer locks once the channel and
      // its alive_ are destroyed.
      QTimer::singleShot(0, device_.get(), [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) readAvailable();
      });
    }
  }

  // Throws to the caller instead of reporting through the broken handler, and leaves broken_ as it
  // was. A write that the device takes only in part counts as failed, since the rest of the packet
  // would be missing from the stream.
  void write(const std::vector<std::uint8_t>& bytes) {
    if (broken_ || !device_->isOpen()) {
      throw CameraError(CameraErrorKind::notConnected, source_ + ": the connection is closed");
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (device_->write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
      throw CameraError(CameraErrorKind::notConnected, source_ + ": " + device_->errorString().toStdString());
    }
  }

  bool usable() const { return !broken_ && device_->isOpen(); }
  const std::string& source() const { return source_; }

 private:
  // A handler may end the transport, and with it this channel: after each
  // call the channel checks that it still exists.
  void readAvailable() {
    // This copy keeps the flag readable after the channel is destroyed; the destructor sets the
    // shared value to false, and the checks below read it without touching any member.
    const std::shared_ptr<bool> alive = alive_;
    while (!broken_ && device_->bytesAvailable() > 0) {
      const QByteArray chunk = device_->readAll();
      try {
        reader_.append(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(chunk.constData()),
                                                     static_cast<std::size_t>(chunk.size())));
        // One chunk may hold several packets or only part of one. The loop takes packets until the
        // reader has no whole one left, and the remainder waits in reader_ for the next chunk. It
        // also stops once a handler has caused the channel to break.
        while (!broken_) {
          std::optional<PtpIpPacket> packet = reader_.take();
          if (!packet) break;
          const PacketHandler handler = onPacket_;
          if (handler) handler(std::move(*packet));
          if (!*alive) return;
        }
      } catch (const PtpIpPacketError& error) {
        fail(cameraFailure(CameraErrorKind::protocol, error.what()));
        // Where the next packet starts is lost, so nothing more of this
        // stream can be read: it is reset, not left filling up with the rest
        // of the answer, and the camera sees it end.
        if (*alive) resetStream();
        return;
      }
    }
  }

  void resetStream() {
    // Runs after fail() has set broken_, so signals raised by the abort or close find the channel
    // already broken and report nothing more.
    if (auto* socket = qobject_cast<QAbstractSocket*>(device_.get())) {
      socket->abort();
    } else {
      device_->close();
    }
  }

  void endOfChannel() {
    const std::shared_ptr<bool> alive = alive_;
    // Bytes that came before the end are delivered first, so an answer directly followed by a
    // disconnect still completes its request instead of failing it.
    readAvailable();
    if (!*alive) return;
    fail(cameraFailure(CameraErrorKind::notConnected, source_ + ": the camera closed the connection"));
  }

  void fail(std::exception_ptr error) {
    // One break can raise several signals, such as errorOccurred and then disconnected. The first
    // error is kept and reported, the others are ignored. broken_ is set before the handler runs,
    // so a fault raised from inside it cannot report again.
    if (broken_) return;
    broken_ = true;
    brokenError_ = error;
    const BrokenHandler handler = onBroken_;
    if (handler) handler(std::move(error));
  }

  std::unique_ptr<QIODevice> device_;
  std::string source_;
  PtpIpPacketReader reader_;
  PacketHandler onPacket_;
  BrokenHandler onBroken_;
  bool broken_ = false;
  std::exception_ptr brokenError_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

PtpIpInitRefused::PtpIpInitRefused(std::uint32_t reason)
    : CameraError(CameraErrorKind::refused, "PTP/IP init refused, reason " + ptpHex(reason)), reason_(reason) {}

PtpIpTransport::PtpIpTransport(std::string host, std::uint16_t port) : host_(std::move(host)), port_(port) {}

PtpIpTransport::~PtpIpTransport() {
  failPending(cameraFailure(CameraErrorKind::notConnected, label() + ": transport closed"));
}

std::string PtpIpTransport::label() const { return "PTP/IP " + endpointOf(host_, port_); }

// Both channels are required: a fault on either one makes the transport count as closed, although
// the other may still work. The pointers are null before the handshake and after close(), so they
// are tested first.
bool PtpIpTransport::isOpen() const { return command_ && event_ && command_->usable() && event_->usable(); }

namespace {

[[noreturn]] void throwUnexpected(const std::string& source, PtpIpPacketType type, const char* expected) {
  throw CameraError(CameraErrorKind::protocol, source + ": " + packetName(type) + " where " + expected + " belongs");
}

// Reads one init answer: the ack of `expected`, or InitFail (thrown as
// PtpIpInitRefused).
void checkInitAnswer(const PtpIpPacket& packet, PtpIpPacketType expected, const std::string& source) {
  if (packet.type == PtpIpPacketType::initFail) {
    std::uint32_t reason = 0;
    try {
      reason = readPtpIpInitFailReason(packet.payload, source);
    } catch (const PtpIpPacketError& error) {
      // Turns the packet reader's error into a CameraError of kind protocol, so that a malformed
      // init answer fails the handshake with the same type as its other failures.
      throw CameraError(CameraErrorKind::protocol, error.what());
    }
    logWireEntry("rx", "PTP/IP InitFail reason " + ptpHex(reason));
    throw PtpIpInitRefused(reason);
  }
  if (packet.type != expected) throwUnexpected(source, packet.type, packetName(expected).c_str());
}

PtpIpInitCommandAck readCommandAck(const PtpIpPacket& packet, const std::string& source) {
  checkInitAnswer(packet, PtpIpPacketType::initCommandAck, source);
  try {
    PtpIpInitCommandAck ack = readPtpIpInitCommandAck(packet.payload, source);
    logWireEntry("rx", "PTP/IP InitCommandAck connection " + std::to_string(ack.connectionNumber) + " \"" +
                           ack.responderName + "\"");
    return ack;
  } catch (const PtpIpPacketError& error) {
    throw CameraError(CameraErrorKind::protocol, error.what());
  }
}

void logEventAck(const PtpIpPacket& packet, const std::string& source) {
  checkInitAnswer(packet, PtpIpPacketType::initEventAck, source);
  logWireEntry("rx", "PTP/IP InitEventAck");
}

}  // namespace

QCoro::Task<PtpIpPacket> PtpIpTransport::nextPacket(Channel& channel, std::chrono::milliseconds limit,
                                                    std::string missing) {
  // Replaces the channel's handlers for one wait, and the caller must set its own afterwards. A
  // channel that is already broken calls the error handler at once, so the wait fails without
  // using up its limit.
  const platform::Completer<PtpIpPacket> next;
  channel.setHandlers(
      [next](PtpIpPacket packet) {
        if (!next.isCompleted()) next.complete(std::move(packet));
      },
      [next](std::exception_ptr error) {
        if (!next.isCompleted()) next.completeError(error);
      });
  co_return co_await awaitWithin(next, limit, std::move(missing));
}

QCoro::Task<std::shared_ptr<PtpIpTransport>> PtpIpTransport::connect(PtpIpConnectOptions options) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + options.timeLimit;
  // One deadline covers both connections and both answers. With a limit of 8000 ms and 3000 ms
  // already used, the next step gets 5000 ms. Past the deadline the result is 1 ms instead of zero
  // or less, so the step still runs and fails with its own timeout message.
  const auto remaining = [deadline] {
    return std::max(std::chrono::milliseconds(1),
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
  };
  PtpIpChannelOpener open = options.openChannel;
  if (!open) {
    open = [host = options.host, port = options.port](std::chrono::milliseconds limit) {
      return openTcpChannel(host, port, limit);
    };
  }
  std::shared_ptr<PtpIpTransport> transport(new PtpIpTransport(options.host, options.port));
  const std::string where = transport->label();
  const std::string within = " within " + std::to_string(options.timeLimit.count()) + " ms";

  transport->command_ = std::make_unique<Channel>(co_await open(remaining()), where + " command channel");
  logWireEntry("tx", "PTP/IP InitCommandRequest \"" + options.friendlyName + "\"");
  transport->command_->write(ptpIpInitCommandRequest(options.guid, options.friendlyName));
  const PtpIpPacket commandAnswer =
      co_await transport->nextPacket(*transport->command_, remaining(), where + ": no InitCommandAck" + within);
  const PtpIpInitCommandAck ack = readCommandAck(commandAnswer, transport->command_->source());
  transport->responderName_ = ack.responderName;

  // Opened only after the command answer, because the event request must carry the connection
  // number from that acknowledgement; the camera uses it to pair the two connections.
  transport->event_ = std::make_unique<Channel>(co_await open(remaining()), where + " event channel");
  logWireEntry("tx", "PTP/IP InitEventRequest connection " + std::to_string(ack.connectionNumber));
  transport->event_->write(ptpIpInitEventRequest(ack.connectionNumber));
  const PtpIpPacket eventAnswer =
      co_await transport->nextPacket(*transport->event_, remaining(), where + ": no InitEventAck" + within);
  logEventAck(eventAnswer, transport->event_->source());

  // The transport owns the channels and the channels own these handlers. A shared pointer captured
  // here would form a cycle and the transport would never be destroyed, so each handler locks a
  // weak one for the length of its call.
  const std::weak_ptr<PtpIpTransport> weak = transport;
  const auto broken = [weak](std::exception_ptr error) {
    if (const auto self = weak.lock()) self->failPending(error);
  };
  // From here on the channels no longer serve nextPacket. A channel that broke in between reports
  // at once; with no request waiting failPending does nothing, and isOpen() then returns false.
  transport->command_->setHandlers(
      [weak](PtpIpPacket packet) {
        if (const auto self = weak.lock()) self->onCommandPacket(std::move(packet));
      },
      broken);
  transport->event_->setHandlers(
      [weak](PtpIpPacket packet) {
        if (const auto self = weak.lock()) self->onEventPacket(std::move(packet));
      },
      broken);
  co_return transport;
}

QCoro::Task<std::string> PtpIpTransport::requestCameraName(PtpIpConnectOptions options) {
  // Makes only the first half of the handshake: the command acknowledgement already holds the
  // name, so no event channel or session is opened. Opening the channel and waiting for the answer
  // each get the full time limit, so the two together can take up to twice that.
  PtpIpChannelOpener open = options.openChannel;
  if (!open) {
    open = [host = options.host, port = options.port](std::chrono::milliseconds limit) {
      return openTcpChannel(host, port, limit);
    };
  }
  // Dropping the transport at the end closes its channel, also on a failure.
  std::shared_ptr<PtpIpTransport> transport(new PtpIpTransport(options.host, options.port));
  const std::string where = transport->label();
  transport->command_ = std::make_unique<Channel>(co_await open(options.timeLimit), where + " command channel");
  logWireEntry("tx", "PTP/IP InitCommandRequest \"" + options.friendlyName + "\"");
  transport->command_->write(ptpIpInitCommandRequest(options.guid, options.friendlyName));
  const PtpIpPacket answer = co_await transport->nextPacket(
      *transport->command_, options.timeLimit,
      where + ": no InitCommandAck within " + std::to_string(options.timeLimit.count()) + " ms");
  co_return readCommandAck(answer, transport->command_->source()).responderName;
}

QCoro::Task<PtpContainer> PtpIpTransport::exchange(Request request) {
  if (!isOpen()) throw CameraError(CameraErrorKind::notConnected, label() + ": not connected");
  const std::uint32_t transactionId = request.transactionId;
  const platform::Completer<PtpContainer> reply;
  // Registered before anything is written, so that the answer finds its request. There is a single
  // slot, so the caller must wait for one exchange to end before it starts the next.
  pending_ = Pending{.transactionId = transactionId, .reply = reply};
  try {
    command_->write(
        ptpIpOperationRequest(request.dataOut.has_value(), request.operation, transactionId, request.parameters));
    // The outgoing data phase is sent as a StartData with the total size and one EndData that
    // carries all the bytes. An empty but present dataOut still sends both, matching the flag
    // given in the operation request.
    if (request.dataOut) {
      command_->write(ptpIpStartData(transactionId, request.dataOut->size()));
      command_->write(ptpIpEndData(transactionId, *request.dataOut));
    }
  } catch (...) {
    // A request that could not be written gets no answer, so the slot is freed before the error
    // goes on to the caller.
    pending_.reset();
    throw;
  }
  const std::string missing = label() + ": no answer to " + ptpHex(request.operation) + " within " +
                              std::to_string(request.timeout.count()) + " ms";
  // The error is carried out of the handler and dealt with below, and the cleanup depends on
  // whether the request still occupies the slot.
  std::exception_ptr error;
  PtpContainer answer;
  try {
    answer = co_await awaitWithin(reply, request.timeout, missing);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    // After a timeout the request is still in the slot, and its id is remembered because the
    // camera may yet answer. failPending empties the slot before it reports, so errors that come
    // through it skip this step.
    if (pending_ && pending_->transactionId == transactionId) {
      abandoned_.insert(transactionId);
      pending_.reset();
    }
    std::rethrow_exception(error);
  }
  co_return answer;
}

bool PtpIpTransport::belongsToPending(std::uint32_t transactionId, const char* what, bool ends) {
  if (pending_ && pending_->transactionId == transactionId) return true;
  // Say request 7 timed out and request 8 waits. Data packets of 7 return false silently, and its
  // OperationResponse, passed with `ends` true, also removes 7 from the set. Request 8 is not
  // disturbed.
  if (abandoned_.count(transactionId) > 0) {
    if (ends) {
      abandoned_.erase(transactionId);
      logWireEntry("note", label() + ": late answer of txid " + std::to_string(transactionId) + " dropped");
    }
    return false;
  }
  // An id that is neither waiting nor given up means that both sides disagree about the current
  // transaction, so the waiting request fails rather than risk taking a foreign answer. With
  // nothing waiting it is only logged.
  if (pending_) {
    failPending(cameraFailure(CameraErrorKind::protocol,
                              command_->source() + ": " + what + " of txid " + std::to_string(transactionId) +
                                  " while txid " + std::to_string(pending_->transactionId) + " waits"));
  } else {
    logWireEntry("note", label() + ": " + what + " of txid " + std::to_string(transactionId) + " with nothing asked");
  }
  return false;
}

void PtpIpTransport::onCommandPacket(PtpIpPacket packet) {
  // Completing a reply can lead the caller to drop its last reference to the transport. This one
  // keeps the object alive until the packet is handled.
  const std::shared_ptr<PtpTransport> keep = weak_from_this().lock();
  const std::string& source = command_->source();
  try {
    switch (packet.type) {
      case PtpIpPacketType::startData: {
        const PtpIpDataHeader head = readPtpIpStartData(packet.payload, source);
        // A late transaction's data is dropped with its response.
        if (!belongsToPending(head.transactionId, "StartData", false)) return;
        if (pending_->announcedLength) {
          throw PtpIpPacketError(source + ": a second StartData of txid " + std::to_string(head.transactionId));
        }
        if (head.totalLength > kMaxDataPhase) {
          throw PtpIpPacketError(source + ": a data phase of " + std::to_string(head.totalLength) +
                                 " bytes announced, more than the " + std::to_string(kMaxDataPhase) +
                                 " a transaction may hold");
        }
        pending_->announcedLength = head.totalLength;
        // Creates the data even for an announced length of 0, so the reply tells an empty data
        // phase from an answer without any.
        pending_->data.emplace();
        // The announced length only guides the reservation. An announcement of 200 MiB, if
        // accepted above, reserves 64 MiB, and the vector grows further only as bytes really
        // arrive.
        pending_->data->reserve(static_cast<std::size_t>(std::min(head.totalLength, kMaxReservedDataPhase)));
        return;
      }
      case PtpIpPacketType::data:
      case PtpIpPacketType::endData:
        takeData(packet, source);
        return;
      case PtpIpPacketType::operationResponse: {
        const PtpIpCodeParams response = readPtpIpCodeParams(packet.payload, source);
        if (!belongsToPending(response.transactionId, "OperationResponse", true)) return;
        // Compared only when a StartData came, since many operations answer without data. With 100
        // bytes announced and 60 received, the request fails even if the response code reports
        // success.
        if (pending_->announcedLength && pending_->data->size() != *pending_->announcedLength) {
          // The whole answer is in: nothing of it is left to drop.
          failPending(cameraFailure(CameraErrorKind::protocol,
                                    source + ": " + std::to_string(pending_->data->size()) + " data bytes where " +
                                        std::to_string(*pending_->announcedLength) + " were announced"));
          return;
        }
        // Taken out of the slot before the reply completes, so that code resumed by the reply
        // finds the slot free for its next request.
        Pending done = std::move(*pending_);
        pending_.reset();
        done.reply.complete(PtpContainer{response.code, response.parameters, std::move(done.data)});
        return;
      }
      case PtpIpPacketType::probeRequest:
        command_->write(encodePtpIpPacket(PtpIpPacketType::probeResponse));
        return;
      default:
        logWireEntry("note", source + ": unexpected " + packetName(packet.type) + " ignored");
        return;
    }
  } catch (const PtpIpPacketError& error) {
    // The packet could not be accepted, but the stream is still cut correctly, so the connection
    // stays in use and the rest of this answer is dropped by its id. A CameraError, as from
    // writing a probe response, fails the request without remembering the id.
    refusePendingAnswer(cameraFailure(CameraErrorKind::protocol, error.what()));
  } catch (const CameraError&) {
    failPending(std::current_exception());
  }
}

void PtpIpTransport::takeData(const PtpIpPacket& packet, const std::string& source) {
  const std::uint32_t transactionId = readPtpIpDataTransactionId(packet.payload, source);
  const std::string what = packetName(packet.type);
  if (!belongsToPending(transactionId, what.c_str(), false)) return;
  const std::string where = source + ": " + what + " of txid " + std::to_string(transactionId);
  // A data packet is valid only between a StartData and the EndData of the same transaction; out
  // of that order its bytes could not be checked against an announced length.
  if (!pending_->announcedLength) throw PtpIpPacketError(where + " without a StartData");
  if (pending_->dataEnded) throw PtpIpPacketError(where + " after its EndData");
  // Checked before the bytes are held: a body that sends on is refused at
  // the first packet past its announcement.
  const std::size_t bytes = packet.payload.size() - 4;
  if (pending_->data->size() + bytes > *pending_->announcedLength) {
    throw PtpIpPacketError(where + " brings more data than the " + std::to_string(*pending_->announcedLength) +
                           " bytes announced");
  }
  pending_->data->insert(pending_->data->end(), packet.payload.begin() + 4, packet.payload.end());
  if (packet.type == PtpIpPacketType::endData) pending_->dataEnded = true;
}

void PtpIpTransport::refusePendingAnswer(const std::exception_ptr& error) {
  // The id must be saved before failPending empties the slot. More packets of this answer may
  // follow, and without the entry they would fail the next request as an unknown transaction.
  if (pending_) abandoned_.insert(pending_->transactionId);
  failPending(error);
}

void PtpIpTransport::onEventPacket(PtpIpPacket packet) {
  const std::shared_ptr<PtpTransport> keep = weak_from_this().lock();
  const std::string& source = event_->source();
  // Problems with a single event packet are logged and go no further: an unreadable event or an
  // unsent probe response does not fail a request waiting on the command channel.
  try {
    if (packet.type == PtpIpPacketType::probeRequest) {
      event_->write(encodePtpIpPacket(PtpIpPacketType::probeResponse));
      return;
    }
    if (packet.type != PtpIpPacketType::event) {
      logWireEntry("note", source + ": unexpected " + packetName(packet.type) + " ignored");
      return;
    }
    const PtpIpCodeParams event = readPtpIpCodeParams(packet.payload, source);
    std::string text = "event " + ptpHex(event.code) + " params ";
    for (std::size_t i = 0; i < event.parameters.size(); ++i) text += (i > 0 ? "," : "") + ptpHex(event.parameters[i]);
    logWireEntry("evt", text, packet.payload);
    // The payload is moved away here, so it has to be logged before this line.
    events_.add(PtpEvent{event.code, event.parameters, std::move(packet.payload)});
  } catch (const PtpIpPacketError& error) {
    logWireEntry("note", std::string(error.what()) + "; event dropped");
  } catch (const CameraError& error) {
    logWireEntry("note", std::string(error.what()) + "; probe not answered");
  }
}

void PtpIpTransport::failPending(const std::exception_ptr& error) {
  // Does nothing when no request waits, so close(), the destructor and both channels' fault
  // handlers can call it at any time. The slot is emptied before the error is delivered, for the
  // same reason as with a successful reply.
  if (!pending_) return;
  Pending failed = std::move(*pending_);
  pending_.reset();
  failed.reply.completeError(error);
}

QCoro::Task<> PtpIpTransport::close() {
  // CloseSession needs working channels, so it is skipped on a broken or closed transport, and its
  // failure does not stop the teardown. The channels are destroyed last. A second call finds
  // nothing open or waiting and has no effect.
  if (isOpen()) {
    try {
      co_await send(kPtpCloseSession, {}, kCloseSessionLimit);
    } catch (const std::exception& error) {
      platform::logLine(label() + ": CloseSession failed (closing anyway): " + error.what());
    }
  }
  failPending(cameraFailure(CameraErrorKind::notConnected, label() + ": transport closed"));
  command_.reset();
  event_.reset();
}

namespace {

// The GUID kept under `key` as 32 lowercase hex digits; none when missing or
// unreadable (logged).
std::optional<PtpIpGuid> readStoredGuid(const std::string& key) {
  const std::optional<std::string> stored = platform::Preferences::instance().getString(key);
  if (!stored) return std::nullopt;
  PtpIpGuid guid{};
  bool readable = stored->size() == 32;
  // Stops at the first bad pair. A text starting with "0aff" gives the bytes 10 and 255, while
  // "0AFF" is refused because only lowercase digits are accepted. The check runs before
  // std::stoul, which therefore gets two valid digits and cannot throw.
  for (std::size_t i = 0; i < guid.size() && readable; ++i) {
    const std::string pair = stored->substr(2 * i, 2);
    readable = pair.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (readable) guid[i] = static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16));
  }
  if (readable) return guid;
  platform::logLine("ridizu[wifi]: stored client id under " + key + " is not 32 hex digits; making a new one");
  return std::nullopt;
}

PtpIpGuid storeNewGuid(const std::string& key) {
  PtpIpGuid guid{};
  // bounded(256) yields 0 to 255, so each byte value can occur and the cast loses nothing.
  for (std::uint8_t& byte : guid) byte = static_cast<std::uint8_t>(QRandomGenerator::global()->bounded(256));
  platform::Preferences::instance().setString(key, hexBytes(guid));
  return guid;
}

}  // namespace

PtpIpGuid storedPtpIpGuid(const std::string& vendorWord) {
  // Each vendor word has its own key, so a word "x" is stored under "ridizu_x_wifi_guid". The
  // first call creates the GUID and later calls return the same one, so the camera meets a
  // constant client id.
  const std::string key = "ridizu_" + vendorWord + "_wifi_guid";
  if (const std::optional<PtpIpGuid> guid = readStoredGuid(key)) return *guid;
  return storeNewGuid(key);
}

PtpIpGuid ptpIpClientGuid() {
  constexpr const char* kKey = "ridizu_wifi_ptpip_guid";
  if (const std::optional<PtpIpGuid> guid = readStoredGuid(kKey)) return *guid;
  // Without a GUID under the general key, one already stored under this vendor key is taken over
  // before a new one is made. It is copied to the general key, so the next call finds it at the
  // first lookup.
  if (const std::optional<PtpIpGuid> earlier = readStoredGuid("ridizu_sony_wifi_guid")) {
    platform::Preferences::instance().setString(kKey, hexBytes(*earlier));
    return *earlier;
  }
  return storeNewGuid(kKey);
}

std::string ptpIpClientName() { return ptpIpClientNameFor(QHostInfo::localHostName().toStdString()); }

QCoro::Task<std::shared_ptr<PtpIpTransport>> connectPtpIp(std::string host, std::chrono::milliseconds timeLimit,
                                                          std::uint16_t port) {
  // Makes a single attempt with the general client GUID and opens no session; the caller does
  // that. openVendorPtpIp differs in both, and uses a GUID stored per vendor.
  PtpIpConnectOptions options;
  options.host = std::move(host);
  options.port = port;
  options.guid = ptpIpClientGuid();
  options.friendlyName = ptpIpClientName();
  options.timeLimit = timeLimit;
  co_return co_await PtpIpTransport::connect(std::move(options));
}

namespace {

void noteAttempt(const std::string& vendor, int attempt, const std::string& host) {
  logWireEntry("note", vendor + " Wi-Fi handshake attempt " + std::to_string(attempt) + "/" +
                           std::to_string(kVendorAttempts) + " at " + host);
}

void noteFailedAttempt(const std::string& vendor, int attempt, const std::exception_ptr& error) {
  logWireEntry("note", vendor + " Wi-Fi handshake attempt " + std::to_string(attempt) + " failed: " + platform::describeError(error));
}

void logAccepted(const std::string& vendor, int attempt) {
  platform::logLine("ridizu[" + vendor + "-wifi]: PTP/IP handshake accepted (" + std::to_string(attempt) + "/" +
                    std::to_string(kVendorAttempts) + ")");
}

[[noreturn]] void throwVendorFailure(const std::string& vendor, const std::exception_ptr& last) {
  // Keeps the type and message of the last failure, so a caller can still tell a refusal from a
  // timeout. The general error serves only a null pointer.
  if (last) std::rethrow_exception(last);
  throw CameraError(CameraErrorKind::state, vendor + " Wi-Fi connection failed");
}

}  // namespace

QCoro::Task<std::shared_ptr<PtpIpTransport>> openVendorPtpIp(std::string host, std::string vendorWord,
                                                             VendorPtpIpOptions options) {
  const auto wait = options.wait ? options.wait : [](std::chrono::milliseconds pause) { return platform::delay(pause); };
  PtpIpConnectOptions connect;
  connect.host = host;
  connect.port = options.port;
  connect.guid = options.guid ? *options.guid : storedPtpIpGuid(vendorWord);
  connect.friendlyName = options.friendlyName ? *options.friendlyName : ptpIpClientName();
  // Applies to each handshake attempt anew and covers connecting and both init answers, but not
  // openSession().
  connect.timeLimit = std::chrono::milliseconds(8000);
  std::exception_ptr last;
  for (int attempt = 1; attempt <= kVendorAttempts; ++attempt) {
    noteAttempt(vendorWord, attempt, host);
    std::shared_ptr<PtpIpTransport> transport;
    std::exception_ptr error;
    try {
      transport = co_await PtpIpTransport::connect(connect);
      co_await transport->openSession();
    } catch (...) {
      // co_await is not allowed inside a catch handler, so the error is stored and the close and
      // the pause follow after it.
      error = std::current_exception();
    }
    if (!error) {
      logAccepted(vendorWord, attempt);
      co_return transport;
    }
    noteFailedAttempt(vendorWord, attempt, error);
    // Null when connect itself failed. Set when the handshake passed but the session did not open;
    // that connection is closed before the next attempt makes a new one.
    if (transport) co_await transport->close();
    last = error;
    // The pause grows with the attempt and is capped at three steps: 400, 800, 1200 and 1200 ms
    // after attempts 1 to 4. None follows the fifth, as its error is thrown at once.
    if (attempt < kVendorAttempts) co_await wait(std::chrono::milliseconds(400) * std::clamp(attempt, 1, 3));
  }
  throwVendorFailure(vendorWord, last);
}

}  // namespace orvane::camera
