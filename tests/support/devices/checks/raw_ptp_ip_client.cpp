/*
 * Speaks the host side of PTP/IP with hand-built packets over two TCP sockets, one for commands
 * and one for events. The handshake comes first: the command connection yields a connection
 * number, which the event connection must then present. After that, requests go out under a
 * running transaction id, and replies are gathered packet by packet until the response arrives.
 * Each socket has its own buffer, because one read may bring part of a packet or several. Waiting
 * runs the event loop, and failure shows as false or an empty optional.
 */
#include "support/devices/checks/raw_ptp_ip_client.h"

#include <QHostAddress>
#include <algorithm>

#include "support/async_test_helpers.h"
#include "support/devices/framing.h"

namespace orvane::testing::devices {

namespace {

// Writes the low word first, so 5 << 30 goes out as 0x40000000 and then 1.
void appendUint64Le(QByteArray& out, std::uint64_t value) {
  appendUint32Le(out, static_cast<std::uint32_t>(value));
  appendUint32Le(out, static_cast<std::uint32_t>(value >> 32));
}

bool connectTo(QTcpSocket& socket, quint16 port) {
  socket.connectToHost(QHostAddress::LocalHost, port);
  return runLoopUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; });
}

}  // namespace

// The length field counts its own 8-byte header, so a 4-byte payload gives a length of 12.
QByteArray RawPtpIpClient::packet(std::uint32_t type, const QByteArray& payload) {
  QByteArray out;
  appendUint32Le(out, static_cast<std::uint32_t>(8 + payload.size()));
  appendUint32Le(out, type);
  return out + payload;
}

std::optional<RawPtpIpClient::Packet> RawPtpIpClient::nextPacket(QTcpSocket& socket, QByteArray& buffer,
                                                                 std::chrono::milliseconds limit) {
  const auto complete = [&] {
    buffer += socket.readAll();
    // The size test comes first, because the length cannot be read from an empty buffer. A timeout
    // leaves partial bytes in the buffer, where the next call continues with them.
    return buffer.size() >= 8 && buffer.size() >= static_cast<qsizetype>(readUint32Le(buffer, 0));
  };
  if (!runLoopUntil(complete, limit)) return std::nullopt;
  const std::uint32_t length = readUint32Le(buffer, 0);
  Packet packet{readUint32Le(buffer, 4), buffer.mid(8, length - 8)};
  // Removes one packet only; any that arrived in the same read stay for the next call.
  buffer.remove(0, length);
  return packet;
}

std::optional<RawPtpIpClient::Packet> RawPtpIpClient::initCommand(const std::string& name, std::uint32_t version) {
  if (!connectTo(command_, port_)) return std::nullopt;
  QByteArray payload = QByteArray::fromHex("00112233445566778899aabbccddeeff");
  for (char16_t unit : QString::fromStdString(name).toStdU16String()) appendUint16Le(payload, unit);
  appendUint16Le(payload, 0);
  appendUint32Le(payload, version);
  command_.write(packet(1, payload));
  std::optional<Packet> answer = nextPacket(command_, commandBuffer_);
  // A refusal is returned to the caller as well, but only an ack (type 2) updates the stored
  // connection number.
  if (answer && answer->type == 2) {
    connectionNumber_ = readUint32Le(answer->payload, 0);
    ackPayload_ = answer->payload;
  }
  return answer;
}

bool RawPtpIpClient::handshake(const std::string& name) {
  const std::optional<Packet> ack = initCommand(name);
  if (!ack || ack->type != 2) return false;
  // Must follow the ack, since the event request carries the number it granted.
  if (!connectTo(event_, port_)) return false;
  QByteArray payload;
  appendUint32Le(payload, connectionNumber_);
  event_.write(packet(3, payload));
  const std::optional<Packet> eventAck = nextPacket(event_, eventBuffer_);
  return eventAck && eventAck->type == 4;
}

std::uint32_t RawPtpIpClient::send(std::uint16_t code, const std::vector<std::uint32_t>& parameters) {
  const std::uint32_t txid = nextTransaction_++;
  QByteArray payload;
  // This word describes the data phase: 1 when the host sends no data, 2 in transact() when it
  // does.
  appendUint32Le(payload, 1);
  appendUint16Le(payload, code);
  appendUint32Le(payload, txid);
  for (std::uint32_t p : parameters) appendUint32Le(payload, p);
  command_.write(packet(6, payload));
  return txid;
}

std::optional<RawPtpIpClient::Outcome> RawPtpIpClient::transact(std::uint16_t code,
                                                                const std::vector<std::uint32_t>& parameters,
                                                                const std::optional<QByteArray>& dataOut, int chunks) {
  if (!dataOut) {
    send(code, parameters);
    return awaitOutcome();
  }
  const std::uint32_t txid = nextTransaction_++;
  QByteArray request;
  appendUint32Le(request, 2);
  appendUint16Le(request, code);
  appendUint32Le(request, txid);
  for (std::uint32_t p : parameters) appendUint32Le(request, p);
  QByteArray wire = packet(6, request);
  QByteArray start;
  appendUint32Le(start, txid);
  appendUint64Le(start, static_cast<std::uint64_t>(dataOut->size()));
  wire += packet(9, start);
  // Rounds up so that the pieces cover all the data: 5 bytes in 4 chunks gives pieces of 2, sent
  // as 2, 2 and 1, and the end packet is then empty.
  const qsizetype piece = (dataOut->size() + chunks - 1) / std::max(1, chunks);
  qsizetype at = 0;
  for (int i = 0; i < chunks - 1 && at < dataOut->size(); ++i, at += piece) {
    QByteArray data;
    appendUint32Le(data, txid);
    wire += packet(10, data + dataOut->mid(at, piece));
  }
  QByteArray end;
  appendUint32Le(end, txid);
  // Sent even with nothing left to carry, because the end packet closes the data phase.
  wire += packet(12, end + dataOut->mid(at));
  command_.write(wire);
  return awaitOutcome();
}

std::optional<RawPtpIpClient::Outcome> RawPtpIpClient::awaitOutcome(std::chrono::milliseconds limit) {
  Outcome outcome;
  for (;;) {
    // The limit applies to each packet, so a reply of many packets may take longer in total.
    const std::optional<Packet> next = nextPacket(command_, commandBuffer_, limit);
    if (!next) return std::nullopt;
    if (next->type == 9) {
      outcome.announcedLength = readUint32Le(next->payload, 4) | static_cast<std::uint64_t>(readUint32Le(next->payload, 8)) << 32;
      // From here data holds a value even if no bytes follow, which tells an empty data phase from
      // none; Data or end packets before this point end the wait with no outcome.
      outcome.data = QByteArray();
    } else if (next->type == 10 || next->type == 12) {
      if (!outcome.data) return std::nullopt;
      outcome.data->append(next->payload.mid(4));
      if (next->type == 10) ++outcome.dataPackets;
    } else if (next->type == 7) {
      outcome.response = readUint16Le(next->payload, 0);
      // Reported and not compared with the request, so the caller can detect a mismatch.
      outcome.transactionId = readUint32Le(next->payload, 2);
      for (qsizetype at = 6; at + 4 <= next->payload.size(); at += 4) {
        outcome.parameters.push_back(readUint32Le(next->payload, at));
      }
      return outcome;
    } else {
      return std::nullopt;
    }
  }
}

std::optional<std::pair<std::uint16_t, std::vector<std::uint32_t>>> RawPtpIpClient::nextEvent() {
  const std::optional<Packet> next = nextPacket(event_, eventBuffer_);
  if (!next || next->type != 8) return std::nullopt;
  std::vector<std::uint32_t> parameters;
  // Parameters start at 6, after the 2-byte code and the 4-byte transaction id, which is skipped.
  for (qsizetype at = 6; at + 4 <= next->payload.size(); at += 4) parameters.push_back(readUint32Le(next->payload, at));
  return std::make_pair(readUint16Le(next->payload, 0), parameters);
}

}  // namespace orvane::testing::devices
