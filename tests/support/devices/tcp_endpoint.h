#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <QPointer>

#include "support/devices/simulator_endpoint.h"

namespace orvane::testing::devices {

// A TCP endpoint on 127.0.0.1 at a port the system picks. It serves one
// peer at a time: a new connection replaces the previous one, so a driver
// can reconnect after a dropped link.
class TcpEndpoint : public SimulatorEndpoint {
 public:
  TcpEndpoint();
  ~TcpEndpoint() override;

  quint16 port() const { return server_.serverPort(); }
  // Whether a peer is connected now.
  bool connected() const;
  // How many connections were accepted so far.
  int connections() const { return connections_; }

 protected:
  void writeRaw(const QByteArray& bytes) override;
  void closeLink() override;

 private:
  void accept();

  QTcpServer server_;
  QPointer<QTcpSocket> peer_;
  int connections_ = 0;
};

}  // namespace orvane::testing::devices
