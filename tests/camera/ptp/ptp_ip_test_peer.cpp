/*
 * Plays the camera end of PTP/IP on a loopback socket, so a client can be tested without hardware.
 * Bytes from a connection gather in its own buffer, are cut into packets by their length field and
 * go to a dispatcher that answers the inits itself and hands complete operations to the test's
 * handler. Answers go out on the socket of the latest command init, events on that of the latest
 * accepted event init. The work runs in Qt signal handlers, so an event loop must be turning for
 * the peer to accept or read.
 */
#include "ptp_ip_test_peer.h"

#include <QHostAddress>
#include <stdexcept>

namespace orvane::camera::testing {

namespace {

// Packet type numbers as they stand in the second header word. A type without a case in onPacket
// is dropped there.
constexpr std::uint32_t kInitCommandRequest = 1;
constexpr std::uint32_t kInitCommandAck = 2;
constexpr std::uint32_t kInitEventRequest = 3;
constexpr std::uint32_t kInitEventAck = 4;
constexpr std::uint32_t kInitFail = 5;
constexpr std::uint32_t kOperationRequest = 6;
constexpr std::uint32_t kOperationResponse = 7;
constexpr std::uint32_t kEvent = 8;
constexpr std::uint32_t kStartData = 9;
constexpr std::uint32_t kData = 10;
constexpr std::uint32_t kEndData = 12;
constexpr std::uint32_t kProbeRequest = 13;
constexpr std::uint32_t kProbeResponse = 14;

using Bytes = PtpIpTestPeer::Bytes;

// Reads low byte first: 0C 00 00 00 gives 12. The caller must make sure four bytes exist from this
// offset. The top byte is cast before its shift because it would otherwise be a signed int shifted
// into the sign bit.
std::uint32_t u32(const Bytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void put16(Bytes& out, std::uint16_t value) {
  out.push_back(value & 0xFF);
  out.push_back(value >> 8);
}

void put32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back((value >> (8 * i)) & 0xFF);
}

}  // namespace

// Port 0 lets the system pick a free port, so parallel runs do not collide; port() tells the test
// which one it got.
PtpIpTestPeer::PtpIpTestPeer() {
  if (!server_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("the PTP/IP test peer cannot listen");
  QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
}

PtpIpTestPeer::~PtpIpTestPeer() {
  server_.close();
  for (QTcpSocket* socket : sockets_) {
    // Disconnecting the signals comes first: abort() emits disconnected, and deleteLater() leaves
    // the socket alive after this object, whose pointer the handlers hold.
    socket->disconnect();
    socket->abort();
    socket->deleteLater();
  }
}

void PtpIpTestPeer::accept() {
  // One newConnection signal may stand for several waiting connections, so the queue is emptied.
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    ++connectionsSeen_;
    sockets_.push_back(socket);
    // The server is the parent of the sockets it hands out and would delete them with itself.
    // Without a parent they belong to this peer, which frees them in its destructor.
    socket->setParent(nullptr);
    QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { readFrom(socket); });
    // An abort() by dropSockets() raises this signal as well, so links dropped by the peer are
    // counted too.
    QObject::connect(socket, &QTcpSocket::disconnected, [this] { ++connectionsClosed_; });
  }
}

void PtpIpTestPeer::readFrom(QTcpSocket* socket) {
  const QByteArray chunk = socket->readAll();
  Bytes& buffer = buffers_[socket];
  buffer.insert(buffer.end(), chunk.begin(), chunk.end());
  // TCP keeps no packet borders: a read may bring half a packet or several. With 20 bytes buffered
  // and a length of 12, one packet is handled and 8 bytes stay for the next round. A length below
  // 8 stops parsing and leaves the buffer as it is.
  while (buffer.size() >= 8) {
    const std::uint32_t length = u32(buffer, 0);
    if (length < 8 || buffer.size() < length) return;
    const std::uint32_t type = u32(buffer, 4);
    const Bytes payload(buffer.begin() + 8, buffer.begin() + length);
    buffer.erase(buffer.begin(), buffer.begin() + length);
    onPacket(socket, type, payload);
  }
}

void PtpIpTestPeer::onPacket(QTcpSocket* socket, std::uint32_t type, const Bytes& payload) {
  switch (type) {
    case kInitCommandRequest: {
      // Set before the hold and refusal checks, and a later init replaces it, so a reconnecting
      // client gets the answers on its new socket.
      command_ = socket;
      std::copy_n(payload.begin(), 16, clientGuid_.begin());
      clientName_.clear();
      std::size_t at = 16;
      // The name follows the 16 GUID bytes as 16-bit units, low byte first, and ends at a zero
      // unit or at the end of the payload.
      for (; at + 1 < payload.size(); at += 2) {
        const char16_t unit = static_cast<char16_t>(payload[at] | payload[at + 1] << 8);
        if (unit == 0) break;
        clientName_ += unit;
      }
      if (holdInit_) return;
      if (commandInitFail_) {
        Bytes reason;
        put32(reason, *commandInitFail_);
        send(socket, kInitFail, reason);
        return;
      }
      Bytes ack;
      put32(ack, 1);
      for (int i = 0; i < 16; ++i) ack.push_back(0xC0 + i);
      for (const char16_t unit : std::u16string(u"TestCam \u00c9")) put16(ack, unit);
      put16(ack, 0);
      put32(ack, 0x00010000);
      send(socket, kInitCommandAck, ack);
      return;
    }
    case kInitEventRequest:
      // A refusal returns before event_ is set, so eventChannelOpen() stays as it was.
      if (eventInitFail_) {
        Bytes reason;
        put32(reason, *eventInitFail_);
        send(socket, kInitFail, reason);
        return;
      }
      event_ = socket;
      send(socket, kInitEventAck, {});
      return;
    case kOperationRequest: {
      Operation operation;
      operation.dataPhase = u32(payload, 0);
      operation.code = static_cast<std::uint16_t>(payload[4] | payload[5] << 8);
      operation.transactionId = u32(payload, 6);
      // Parameters start after the data phase (4 bytes), code (2) and transaction id (4). A
      // payload of 18 bytes thus yields two, at 10 and 14.
      for (std::size_t at = 10; at + 4 <= payload.size(); at += 4) operation.parameters.push_back(u32(payload, at));
      // Parked until EndData, so the handler sees the operation together with its data.
      if (operation.dataPhase == 2) {
        receivingData_ = operation;
        return;
      }
      onOperation(operation);
      return;
    }
    case kStartData:
      if (receivingData_) {
        receivingData_->announcedOut = u32(payload, 4) | static_cast<std::uint64_t>(u32(payload, 8)) << 32;
        receivingData_->dataOut.emplace();
      }
      return;
    case kData:
    case kEndData:
      if (!receivingData_) return;
      if (!receivingData_->dataOut) receivingData_->dataOut.emplace();
      // The first four bytes are the transaction id, not data.
      receivingData_->dataOut->insert(receivingData_->dataOut->end(), payload.begin() + 4, payload.end());
      if (type == kEndData) {
        // Copied out because the reset destroys the parked operation before it is handled.
        const Operation operation = *receivingData_;
        receivingData_.reset();
        onOperation(operation);
      }
      return;
    case kProbeResponse:
      ++probeResponses_;
      return;
    default:
      return;
  }
}

void PtpIpTestPeer::onOperation(const Operation& operation) {
  // Recorded before the handler runs, so stalled and dropped operations are listed as well.
  // Without a handler the default answer is a bare 0x2001.
  operations_.push_back(operation);
  const Answer answer = handler_ ? handler_(operation) : Answer{};
  switch (answer.fault) {
    case Fault::stall:
      stalledTransaction_ = operation.transactionId;
      return;
    case Fault::dropSocket:
      dropSockets();
      return;
    case Fault::wrongTransactionId:
      sendAnswer(operation.transactionId + 100, answer);
      return;
    case Fault::none:
      sendAnswer(operation.transactionId, answer);
      return;
    case Fault::unframedPacket:
      sendAnswer(operation.transactionId, answer, true);
      return;
  }
}

void PtpIpTestPeer::answerStalled(const Answer& answer) {
  if (!stalledTransaction_) return;
  sendAnswer(*stalledTransaction_, answer);
  stalledTransaction_.reset();
}

void PtpIpTestPeer::sendAnswer(std::uint32_t transactionId, const Answer& answer, bool unframed) {
  if (answer.data) {
    Bytes start;
    put32(start, transactionId);
    put32(start, static_cast<std::uint32_t>(answer.data->size()));
    put32(start, 0);
    send(command_, kStartData, start);
    std::size_t at = 0;
    if (answer.chunk > 0) {
      // The comparison is strict, so the remainder goes in EndData: 10 bytes in chunks of 4 become
      // 4, 4 and 2, and 32 in chunks of 16 become 16 and 16.
      for (; answer.data->size() - at > answer.chunk; at += answer.chunk) {
        Bytes data;
        put32(data, transactionId);
        data.insert(data.end(), answer.data->begin() + at, answer.data->begin() + at + answer.chunk);
        send(command_, kData, data);
        // Needs data longer than one chunk, or the loop body never runs. It writes directly
        // because send() would fill in a true length, and so it checks the socket itself.
        if (unframed && at == 0 && command_ != nullptr) {
          // Length 4, type Data: no reader can tell where the next packet starts.
          Bytes broken;
          put32(broken, 4);
          put32(broken, kData);
          command_->write(reinterpret_cast<const char*>(broken.data()), static_cast<qint64>(broken.size()));
        }
      }
    }
    Bytes end;
    put32(end, transactionId);
    end.insert(end.end(), answer.data->begin() + at, answer.data->end());
    send(command_, kEndData, end);
  }
  Bytes response;
  put16(response, answer.code);
  put32(response, transactionId);
  for (const std::uint32_t parameter : answer.parameters) put32(response, parameter);
  send(command_, kOperationResponse, response);
}

void PtpIpTestPeer::sendEvent(std::uint16_t code, std::uint32_t transactionId,
                              const std::vector<std::uint32_t>& parameters) {
  Bytes event;
  put16(event, code);
  put32(event, transactionId);
  for (const std::uint32_t parameter : parameters) put32(event, parameter);
  send(event_, kEvent, event);
}

void PtpIpTestPeer::sendProbeRequest() { send(command_, kProbeRequest, {}); }

void PtpIpTestPeer::dropSockets() {
  // The sockets stay in the list for the destructor, and event_ keeps its value, so
  // eventChannelOpen() still says true after a drop.
  for (QTcpSocket* socket : sockets_) socket->abort();
}

void PtpIpTestPeer::send(QTcpSocket* socket, std::uint32_t type, const Bytes& payload) {
  if (!socket) return;
  Bytes packet;
  // The length counts the 8 header bytes too: a payload of 4 makes a packet of 12.
  put32(packet, static_cast<std::uint32_t>(8 + payload.size()));
  put32(packet, type);
  packet.insert(packet.end(), payload.begin(), payload.end());
  socket->write(reinterpret_cast<const char*>(packet.data()), static_cast<qint64>(packet.size()));
}

}  // namespace orvane::camera::testing
