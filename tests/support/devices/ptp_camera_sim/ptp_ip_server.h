#pragma once

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/devices/framing.h"
#include "support/devices/ptp_camera_sim/ptp_camera_engine.h"

namespace orvane::testing::devices {

// The PTP/IP responder of a simulated camera on 127.0.0.1 at a port the
// system picks (or the one given): the Init Command and Init Event exchanges, operations with
// data phases in both directions, events on the event connection, and the
// probe. One host at a time: a new Init Command replaces the previous host.
// Replies pass through the camera's link faults.
class PtpIpServer {
 public:
  // The largest packet the responder takes (a data-out chunk included).
  static constexpr std::uint32_t kLargestPacket = 64u << 20;
  // Data phases go out in Data packets of this size, the rest in EndData.
  static constexpr qsizetype kDataChunk = 1 << 20;
  // The responder's GUID in the Init Command Ack.
  static QByteArray responderGuid();

  explicit PtpIpServer(PtpCameraEngine& camera, quint16 port = 0);
  ~PtpIpServer();
  PtpIpServer(const PtpIpServer&) = delete;
  PtpIpServer& operator=(const PtpIpServer&) = delete;

  quint16 port() const { return server_.serverPort(); }
  // Whether a host holds the command and the event connection.
  bool commandConnected() const { return command_ != nullptr; }
  bool eventConnected() const { return event_ != nullptr; }
  // The host's GUID and name from its last Init Command Request.
  const QByteArray& hostGuid() const { return hostGuid_; }
  const std::string& hostName() const { return hostName_; }
  int handshakes() const { return handshakes_; }

 private:
  // An operation whose data-out phase is still arriving.
  struct Incoming {
    PtpSimOperation operation;
    std::optional<std::uint64_t> announced;
    QByteArray data;
  };

  void accept();
  void received(QTcpSocket* socket);
  void packet(QTcpSocket* socket, const QByteArray& packet);
  void initCommand(QTcpSocket* socket, const QByteArray& packet);
  void initEvent(QTcpSocket* socket, const QByteArray& packet);
  void operationRequest(const QByteArray& packet);
  void dataPacket(std::uint32_t type, const QByteArray& packet);
  void run(const PtpSimOperation& operation);
  void sendEvent(const PtpSimEvent& event);
  void writeCommand(const QByteArray& bytes);
  // Writes more Data packets of the endless transaction while the command
  // connection has little left to send: the stream never ends, yet never
  // piles up in the responder.
  void feedEndlessData();
  // Ends the host's session: both connections close.
  void dropHost();
  void protocolError(QTcpSocket* socket, const std::string& what);

  PtpCameraEngine& camera_;
  QTcpServer server_;
  // Every open connection's framer; the first packet says its role.
  std::map<QTcpSocket*, std::unique_ptr<LengthPrefixedFramer>> framers_;
  QPointer<QTcpSocket> command_;
  QPointer<QTcpSocket> event_;
  std::uint32_t connectionNumber_ = 0;
  std::optional<Incoming> incoming_;
  // The transaction whose Data packets go on until the host leaves.
  std::optional<std::uint32_t> endlessTransaction_;
  QByteArray hostGuid_;
  std::string hostName_;
  int handshakes_ = 0;
  int eventSink_ = -1;
};

}  // namespace orvane::testing::devices
