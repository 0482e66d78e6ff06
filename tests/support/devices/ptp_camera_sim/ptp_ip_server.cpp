/*
 * Carries the camera over PTP/IP on a loopback TCP port, for one host at a time with a command and
 * an event connection. Each socket's bytes pass through its own framer, and packet() sorts the
 * resulting packets by type. The host must send Init Command first, then Init Event with the
 * connection number it was given. An operation, once its data phase has been gathered in
 * incoming_, goes through run() to the engine, and the reply returns on the command connection
 * with the pending faults applied.
 */
#include "support/devices/ptp_camera_sim/ptp_ip_server.h"

#include <QHostAddress>
#include <cstdio>
#include <utility>

#include "support/devices/ptp_camera_sim/ptp_dataset_writer.h"
#include "support/devices/ptp_camera_sim/ptp_sim_codes.h"

namespace orvane::testing::devices {

using namespace ptp_sim;

namespace {

// The length field counts its own header: an empty payload gives 8, a response of a code and a
// transaction id gives 14.
QByteArray packetOf(std::uint32_t type, const QByteArray& payload) {
  PtpDatasetWriter out;
  out.u32(static_cast<std::uint32_t>(8 + payload.size())).u32(type).bytes(payload);
  return out.data();
}

// A PTP/IP name: UTF-16LE units up to and with a terminating zero unit.
QByteArray nameOf(const std::string& text) {
  PtpDatasetWriter out;
  for (char16_t unit : QString::fromStdString(text).toStdU16String()) out.u16(unit);
  out.u16(0);
  return out.data();
}

// The header of a Data or EndData packet of `length` data bytes.
QByteArray dataHeaderOf(std::uint32_t type, std::uint32_t txid, qsizetype length) {
  PtpDatasetWriter head;
  // The 12 bytes of length, type and transaction id count too, so 100 data bytes give a length of
  // 112.
  head.u32(static_cast<std::uint32_t>(8 + 4 + length)).u32(type).u32(txid);
  return head.data();
}

// A data phase on the wire: `data` in Data packets of one chunk each, the
// rest in an EndData, or in one more Data packet when the phase goes on.
QByteArray dataPacketsOf(std::uint32_t txid, const QByteArray& data, bool ends) {
  QByteArray wire;
  // Room for the data and 12 header bytes per full chunk; the 64 cover the last packet's header.
  wire.reserve(data.size() + 64 + (data.size() / PtpIpServer::kDataChunk) * 12);
  qsizetype at = 0;
  // Strictly greater, so data of exactly two chunks goes as one Data packet and a full last
  // packet, not an empty one. Empty data skips the loop and still gets its closing packet.
  for (; data.size() - at > PtpIpServer::kDataChunk; at += PtpIpServer::kDataChunk) {
    wire += dataHeaderOf(kDataPacket, txid, PtpIpServer::kDataChunk);
    wire.append(data.constData() + at, PtpIpServer::kDataChunk);
  }
  wire += dataHeaderOf(ends ? kEndData : kDataPacket, txid, data.size() - at);
  wire.append(data.constData() + at, data.size() - at);
  return wire;
}

std::uint64_t readUint64Le(const QByteArray& bytes, qsizetype offset) {
  return static_cast<std::uint64_t>(readUint32Le(bytes, offset)) |
         static_cast<std::uint64_t>(readUint32Le(bytes, offset + 4)) << 32;
}

}  // namespace

QByteArray PtpIpServer::responderGuid() { return QByteArray::fromHex("0badcafe5eed4a11b0d1e5c0ffee0001"); }

PtpIpServer::PtpIpServer(PtpCameraEngine& camera, quint16 port) : camera_(camera) {
  // With port 0 the system picks a free one, which port() then reports.
  if (!server_.listen(QHostAddress::LocalHost, port)) {
    throw std::runtime_error("PTP/IP responder cannot listen: " + server_.errorString().toStdString());
  }
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
  eventSink_ = camera_.addEventSink([this](const PtpSimEvent& event) { sendEvent(event); });
  // Held replies go to the command connection of the moment of release; without one,
  // writeCommand() discards them.
  camera_.setReleaseHandler([this](std::vector<QByteArray> held) {
    for (const QByteArray& reply : held) writeCommand(reply);
  });
}

PtpIpServer::~PtpIpServer() {
  // The sink and the release handler capture this object, so both leave the camera before the
  // members go.
  camera_.removeEventSink(eventSink_);
  camera_.setReleaseHandler(nullptr);
  for (auto& [socket, framer] : framers_) {
    // abort() emits disconnected, and its handler erases from framers_, which would break this
    // loop; the handlers are therefore cut off first.
    QObject::disconnect(socket, nullptr, &server_, nullptr);
    socket->abort();
  }
}

void PtpIpServer::accept() {
  // One signal may stand for several waiting connections, so the queue is emptied.
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    // Small packets go out at once instead of waiting to be merged with later ones.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    framers_[socket] = std::make_unique<LengthPrefixedFramer>(kLargestPacket);
    QObject::connect(socket, &QTcpSocket::readyRead, &server_, [this, socket] { received(socket); });
    // Written bytes make room in the socket's buffer, which keeps an endless data phase running
    // without blocking the loop.
    QObject::connect(socket, &QTcpSocket::bytesWritten, &server_, [this, socket] {
      if (socket == command_) feedEndlessData();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, &server_, [this, socket] {
      // After dropHost() the socket is in neither framers_ nor command_, so deleteLater() is all
      // that has an effect here.
      framers_.erase(socket);
      if (socket == command_) {
        // The host left: its session ends with the command connection.
        camera_.setSessionOpen(false);
        // A half-received data phase or a running endless one must not carry over to the next
        // host.
        incoming_.reset();
        endlessTransaction_.reset();
        if (event_) event_->disconnectFromHost();
      }
      socket->deleteLater();
    });
  }
}

void PtpIpServer::received(QTcpSocket* socket) {
  const auto it = framers_.find(socket);
  // A socket without a framer has been dropped already, so its remaining bytes are ignored.
  if (it == framers_.end()) return;
  // Kept apart from the framer, because handling one packet may erase the framer while others
  // still wait.
  std::vector<QByteArray> packets;
  try {
    packets = it->second->feed(socket->readAll());
  } catch (const FramingError& error) {
    protocolError(socket, error.what());
    return;
  }
  for (const QByteArray& one : packets) {
    // A packet may have closed the connection (a drop fault).
    if (!framers_.contains(socket)) return;
    packet(socket, one);
  }
}

void PtpIpServer::packet(QTcpSocket* socket, const QByteArray& bytes) {
  // The length and the type take four bytes each; the type is read at offset 4.
  if (bytes.size() < 8) {
    protocolError(socket, "packet of " + std::to_string(bytes.size()) + " bytes has no type");
    return;
  }
  const std::uint32_t type = readUint32Le(bytes, 4);
  // Handlers may throw FramingError on a short packet, as initCommand() does. It is turned into a
  // closed connection here and does not escape into the Qt event loop.
  try {
    switch (type) {
      case kInitCommandRequest:
        initCommand(socket, bytes);
        return;
      case kInitEventRequest:
        initEvent(socket, bytes);
        return;
      case kProbeRequest:
        // Answered on whichever connection asks, even before a handshake.
        socket->write(packetOf(kProbeResponse, {}));
        return;
      case kOperationRequest:
      case kStartData:
      case kDataPacket:
      case kEndData:
      case kCancelPacket:
        // Before the first handshake command_ is null, so these types are refused then as well.
        if (socket != command_) {
          protocolError(socket, "packet type " + std::to_string(type) + " outside the command connection");
          return;
        }
        if (type == kOperationRequest) {
          operationRequest(bytes);
        } else if (type == kCancelPacket) {
          // Forgets the operation whose data was coming in; it never reaches the camera and no
          // response is written.
          incoming_.reset();
        } else {
          dataPacket(type, bytes);
        }
        return;
      default:
        protocolError(socket, "unknown packet type " + std::to_string(type));
    }
  } catch (const FramingError& error) {
    protocolError(socket, "packet type " + std::to_string(type) + " too short: " + error.what());
  }
}

void PtpIpServer::initCommand(QTcpSocket* socket, const QByteArray& bytes) {
  // GUID, a zero-terminated UTF-16LE name, the protocol version.
  if (bytes.size() < 8 + 16 + 2 + 4) throw FramingError("Init Command Request without GUID, name and version");
  std::u16string name;
  // 8 header bytes and 16 GUID bytes come before the name.
  qsizetype at = 24;
  for (;; at += 2) {
    // The last four bytes belong to the version. In the smallest packet, 30 bytes, the terminator
    // sits at 24 and the version at 26.
    if (at + 2 > bytes.size() - 4) throw FramingError("Init Command Request name is not terminated");
    const std::uint16_t unit = readUint16Le(bytes, at);
    if (unit == 0) break;
    name.push_back(static_cast<char16_t>(unit));
  }
  const std::uint32_t version = readUint32Le(bytes, at + 2);
  PtpSimFaults& faults = camera_.faults();
  // The upper 16 bits of the version must match; a difference in the lower 16 is accepted. The
  // refusal count goes down only while it is above zero, so a version mismatch cannot make it
  // negative.
  if (faults.refusedInits > 0 || version >> 16 != kPtpIpProtocolVersion >> 16) {
    if (faults.refusedInits > 0) --faults.refusedInits;
    socket->write(packetOf(kInitFail, PtpDatasetWriter().u32(1).data()));
    socket->disconnectFromHost();
    return;
  }
  // A new host replaces the present one and closes its session. A repeated request on the same
  // socket keeps the connections.
  if (command_ && command_ != socket) dropHost();
  command_ = socket;
  hostGuid_ = bytes.mid(8, 16);
  hostName_ = QString::fromStdU16String(name).toStdString();
  ++handshakes_;
  // The new number makes initEvent() refuse an event request that still carries the number of an
  // earlier handshake.
  ++connectionNumber_;
  const PtpSimIdentity& id = camera_.identity();
  PtpDatasetWriter ack;
  ack.u32(connectionNumber_).bytes(responderGuid()).bytes(nameOf(id.friendlyName.empty() ? id.model : id.friendlyName)).u32(kPtpIpProtocolVersion);
  socket->write(packetOf(kInitCommandAck, ack.data()));
}

void PtpIpServer::initEvent(QTcpSocket* socket, const QByteArray& bytes) {
  const std::uint32_t number = readUint32Le(bytes, 8);
  // The number from the Init Command Ack ties the event connection to the current command
  // connection.
  if (!command_ || number != connectionNumber_) {
    socket->write(packetOf(kInitFail, PtpDatasetWriter().u32(1).data()));
    socket->disconnectFromHost();
    return;
  }
  // A later event connection takes the place of the earlier one, so events go to a single socket.
  if (event_ && event_ != socket) event_->abort();
  event_ = socket;
  socket->write(packetOf(kInitEventAck, {}));
}

void PtpIpServer::operationRequest(const QByteArray& bytes) {
  // Until EndData or a cancel, the open operation owns the connection; a second request would
  // overwrite it.
  if (incoming_) {
    protocolError(command_, "operation request while a data phase is open");
    return;
  }
  PtpSimOperation operation;
  const std::uint32_t dataPhase = readUint32Le(bytes, 8);
  operation.code = readUint16Le(bytes, 12);
  operation.transactionId = readUint32Le(bytes, 14);
  // Parameters fill the rest of the packet: 18 bytes hold none, 26 hold two. A remainder of fewer
  // than four bytes is ignored.
  for (qsizetype at = 18; at + 4 <= bytes.size(); at += 4) operation.parameters.push_back(readUint32Le(bytes, at));
  // The operation waits here and runs when dataPacket() sees the EndData.
  if (dataPhase == kDataPhaseOut) {
    incoming_ = Incoming{std::move(operation), std::nullopt, {}};
    return;
  }
  run(operation);
}

void PtpIpServer::dataPacket(std::uint32_t type, const QByteArray& bytes) {
  const std::uint32_t transaction = readUint32Le(bytes, 8);
  if (!incoming_ || transaction != incoming_->operation.transactionId) {
    // Data of no open data phase: the operation it belongs to fails.
    const std::uint32_t txid = incoming_ ? incoming_->operation.transactionId : transaction;
    // The open phase is lost as well. With operation 7 open, data for 9 drops 7 and the response
    // names 7; with none open, it names 9.
    incoming_.reset();
    PtpDatasetWriter response;
    response.u16(kIncompleteTransfer).u32(txid);
    writeCommand(packetOf(kOperationResponse, response.data()));
    return;
  }
  if (type == kStartData) {
    incoming_->announced = readUint64Le(bytes, 12);
    return;
  }
  // EndData can carry data too, so the bytes are added before the type is tested.
  incoming_->data.append(bytes.mid(12));
  if (type != kEndData) return;
  Incoming done = std::move(*incoming_);
  // Cleared before either outcome below, so the next operation request is accepted.
  incoming_.reset();
  // The lengths are compared only if a StartData came. If 10 bytes were announced and 8 arrived,
  // the operation fails without reaching the camera.
  if (done.announced && *done.announced != static_cast<std::uint64_t>(done.data.size())) {
    PtpDatasetWriter response;
    response.u16(kIncompleteTransfer).u32(done.operation.transactionId);
    writeCommand(packetOf(kOperationResponse, response.data()));
    return;
  }
  done.operation.dataOut = std::move(done.data);
  run(done.operation);
}

void PtpIpServer::run(const PtpSimOperation& operation) {
  // The engine acts first and the faults below shape just the answer, so the operation takes
  // effect even when its reply is then spoiled or lost.
  const PtpSimReply reply = camera_.handle(operation);
  PtpSimFaults& faults = camera_.faults();
  std::uint32_t txid = operation.transactionId;
  // Works once and covers the whole reply: request 5 gets its data packets and its response under
  // 6.
  if (faults.wrongTransactionId) {
    faults.wrongTransactionId = false;
    ++txid;
  }
  QByteArray wire;
  if (reply.dataIn) {
    const QByteArray& data = *reply.dataIn;
    // Both data faults are read and cleared together, and only by a reply with data; one without
    // leaves them set.
    const PtpSimFaults::EndlessData endless = std::exchange(faults.endlessData, PtpSimFaults::EndlessData::off);
    // Changes the figure in StartData alone. With 1000 announced and 10 bytes of data, 10 bytes
    // are sent and EndData still follows.
    const std::uint64_t announced = faults.announcedDataLength.value_or(static_cast<std::uint64_t>(data.size()));
    faults.announcedDataLength.reset();
    if (endless != PtpSimFaults::EndlessData::withoutStart) {
      wire += packetOf(kStartData, PtpDatasetWriter().u32(txid).u64(announced).data());
    }
    if (endless != PtpSimFaults::EndlessData::off) {
      // No EndData and no response: the body sends on until the host leaves.
      if (endless == PtpSimFaults::EndlessData::beyondAnnounced) wire += dataPacketsOf(txid, data, false);
      // An empty `wire`, as in the case without StartData, writes nothing. This path returns
      // before faults.link.pass(), so a pending link fault waits for a later reply.
      writeCommand(wire);
      endlessTransaction_ = txid;
      feedEndlessData();
      return;
    }
    wire += dataPacketsOf(txid, data, true);
  }
  PtpDatasetWriter response;
  response.u16(reply.response).u32(txid);
  for (std::uint32_t p : reply.parameters) response.u32(p);
  wire += packetOf(kOperationResponse, response.data());
  // Data phase and response pass as one block, so a link fault meets the whole reply and not a
  // part of it.
  const FaultSwitches::Outcome outcome = faults.link.pass(wire);
  if (outcome.dropLink) {
    dropHost();
    return;
  }
  writeCommand(outcome.send);
}

void PtpIpServer::sendEvent(const PtpSimEvent& event) {
  // Events sent while no event connection exists are lost, not queued.
  if (!event_) return;
  PtpDatasetWriter payload;
  payload.u16(event.code).u32(0xFFFFFFFF);
  for (std::uint32_t p : event.parameters) payload.u32(p);
  event_->write(packetOf(kEventPacket, payload.data()));
}

void PtpIpServer::writeCommand(const QByteArray& bytes) {
  if (command_ && !bytes.isEmpty()) command_->write(bytes);
}

void PtpIpServer::feedEndlessData() {
  // Called after writes of ordinary replies too, where no endless phase is set and it returns at
  // once.
  if (!endlessTransaction_ || !command_) return;
  static const QByteArray filler(kDataChunk, '\x5a');
  // Tops the socket's buffer up to about four chunks, which bounds the memory used when the host
  // reads slowly; bytesWritten calls again as it drains.
  while (command_->bytesToWrite() < 4 * kDataChunk) {
    command_->write(dataHeaderOf(kDataPacket, *endlessTransaction_, filler.size()) + filler);
  }
}

void PtpIpServer::dropHost() {
  camera_.setSessionOpen(false);
  incoming_.reset();
  endlessTransaction_.reset();
  for (QPointer<QTcpSocket>* link : {&command_, &event_}) {
    // The pointer and the framer are cleared before abort(), whose disconnected signal runs the
    // handler from accept() straight away; that handler then no longer takes the socket for the
    // current host's.
    if (QTcpSocket* socket = link->data()) {
      *link = nullptr;
      framers_.erase(socket);
      socket->abort();
    }
  }
}

void PtpIpServer::protocolError(QTcpSocket* socket, const std::string& what) {
  std::fprintf(stderr, "ptp-camera-sim: %s; closing the connection\n", what.c_str());
  // An error on either connection of the current host ends both. A stray connection is closed
  // alone and leaves that host undisturbed.
  if (socket == command_ || socket == event_) {
    dropHost();
    return;
  }
  framers_.erase(socket);
  socket->abort();
}

}  // namespace orvane::testing::devices
