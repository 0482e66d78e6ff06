#pragma once

#include <QByteArray>
#include <QTcpSocket>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::testing::devices {

// A bare PTP/IP host written for the simulator's own tests: it builds the
// packets byte by byte, so that the responder is checked against the wire
// layout and not against the product's transport.
class RawPtpIpClient {
 public:
  struct Packet {
    std::uint32_t type = 0;
    QByteArray payload;  // after the 8-byte header
  };
  // One operation's outcome as it came off the wire.
  struct Outcome {
    std::uint16_t response = 0;
    std::uint32_t transactionId = 0;
    std::vector<std::uint32_t> parameters;
    std::optional<QByteArray> data;
    std::uint64_t announcedLength = 0;
    int dataPackets = 0;  // Data packets before EndData
  };

  explicit RawPtpIpClient(quint16 port) : port_(port) {}

  // Init Command and Init Event; false when either was refused.
  bool handshake(const std::string& name = "raw host");
  // Opens the command connection and sends Init Command Request only;
  // answers the first packet back.
  std::optional<Packet> initCommand(const std::string& name, std::uint32_t version = 0x00010000);
  std::uint32_t connectionNumber() const { return connectionNumber_; }
  const QByteArray& ackPayload() const { return ackPayload_; }

  // Sends one operation (with a data-out phase split into `chunks` Data
  // packets when given) and waits for its response.
  std::optional<Outcome> transact(std::uint16_t code, const std::vector<std::uint32_t>& parameters = {},
                                  const std::optional<QByteArray>& dataOut = std::nullopt, int chunks = 1);
  // Sends the request only; `awaitOutcome` collects the answer.
  std::uint32_t send(std::uint16_t code, const std::vector<std::uint32_t>& parameters = {});
  std::optional<Outcome> awaitOutcome(std::chrono::milliseconds limit = std::chrono::seconds(10));

  // The next packet on the command connection, whatever its type.
  std::optional<Packet> nextCommandPacket() { return nextPacket(command_, commandBuffer_); }
  // The next event packet's code and parameters.
  std::optional<std::pair<std::uint16_t, std::vector<std::uint32_t>>> nextEvent();
  QTcpSocket& commandSocket() { return command_; }
  QTcpSocket& eventSocket() { return event_; }
  bool commandClosed() const { return command_.state() == QAbstractSocket::UnconnectedState; }
  // Bytes that came on the command connection and are not yet read.
  qsizetype unreadCommandBytes() const { return commandBuffer_.size(); }

  static QByteArray packet(std::uint32_t type, const QByteArray& payload);

 private:
  std::optional<Packet> nextPacket(QTcpSocket& socket, QByteArray& buffer,
                                   std::chrono::milliseconds limit = std::chrono::seconds(10));

  quint16 port_;
  QTcpSocket command_;
  QTcpSocket event_;
  QByteArray commandBuffer_;
  QByteArray eventBuffer_;
  std::uint32_t connectionNumber_ = 0;
  QByteArray ackPayload_;
  std::uint32_t nextTransaction_ = 1;
};

}  // namespace orvane::testing::devices
