#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane::camera::testing {

// A camera's PTP/IP service on 127.0.0.1 (a free port), written from the
// packet layout of PTP over TCP/IP: the command and event inits, operations
// with data phases both ways, responses and events. What each operation
// answers is the test's.
class PtpIpTestPeer {
 public:
  using Bytes = std::vector<std::uint8_t>;

  struct Operation {
    std::uint32_t dataPhase = 0;  // 1 none or in, 2 out
    std::uint16_t code = 0;
    std::uint32_t transactionId = 0;
    std::vector<std::uint32_t> parameters;
    std::optional<Bytes> dataOut;
    std::optional<std::uint64_t> announcedOut;
  };

  // unframedPacket: mid data phase, after the first Data packet, a packet
  // whose length field is shorter than a packet header; the rest of the
  // answer follows as usual.
  enum class Fault { none, stall, wrongTransactionId, dropSocket, unframedPacket };

  struct Answer {
    std::uint16_t code = 0x2001;
    std::vector<std::uint32_t> parameters;
    std::optional<Bytes> data;
    // Bytes per Data packet before the EndData; 0 sends them all in EndData.
    std::size_t chunk = 0;
    Fault fault = Fault::none;
  };

  PtpIpTestPeer();
  ~PtpIpTestPeer();

  std::uint16_t port() const { return server_.serverPort(); }

  void setHandler(std::function<Answer(const Operation&)> handler) { handler_ = std::move(handler); }
  // The command init answers InitFail with the reason, or nothing at all.
  void refuseCommandInit(std::uint32_t reason) { commandInitFail_ = reason; }
  void refuseEventInit(std::uint32_t reason) { eventInitFail_ = reason; }
  void holdCommandInit() { holdInit_ = true; }
  // Sends the answer of the stalled operation now.
  void answerStalled(const Answer& answer);
  void sendEvent(std::uint16_t code, std::uint32_t transactionId, const std::vector<std::uint32_t>& parameters);
  void sendProbeRequest();
  void dropSockets();

  const std::vector<Operation>& operations() const { return operations_; }
  const std::array<std::uint8_t, 16>& clientGuid() const { return clientGuid_; }
  const std::u16string& clientName() const { return clientName_; }
  int connectionsSeen() const { return connectionsSeen_; }
  // Connections the client has closed.
  int connectionsClosed() const { return connectionsClosed_; }
  int probeResponses() const { return probeResponses_; }
  bool eventChannelOpen() const { return event_ != nullptr; }

 private:
  void accept();
  void readFrom(QTcpSocket* socket);
  void onPacket(QTcpSocket* socket, std::uint32_t type, const Bytes& payload);
  void onOperation(const Operation& operation);
  void send(QTcpSocket* socket, std::uint32_t type, const Bytes& payload);
  void sendAnswer(std::uint32_t transactionId, const Answer& answer, bool unframed = false);

  QTcpServer server_;
  std::vector<QTcpSocket*> sockets_;
  std::map<QTcpSocket*, Bytes> buffers_;
  QTcpSocket* command_ = nullptr;
  QTcpSocket* event_ = nullptr;
  std::function<Answer(const Operation&)> handler_;
  std::optional<std::uint32_t> commandInitFail_;
  std::optional<std::uint32_t> eventInitFail_;
  bool holdInit_ = false;
  std::vector<Operation> operations_;
  std::optional<Operation> receivingData_;
  std::optional<std::uint32_t> stalledTransaction_;
  std::array<std::uint8_t, 16> clientGuid_{};
  std::u16string clientName_;
  int connectionsSeen_ = 0;
  int connectionsClosed_ = 0;
  int probeResponses_ = 0;
};

}  // namespace orvane::camera::testing
