#pragma once

#include <QHostAddress>
#include <QUdpSocket>

#include "support/devices/simulator_endpoint.h"

namespace orvane::testing::devices {

// A UDP endpoint on 127.0.0.1 at a port the system picks. Each datagram is
// one received chunk; answers go to the sender of the latest datagram. UDP
// has no link, so a dropped link forgets the sender: answers vanish until
// the next datagram arrives.
class UdpEndpoint : public SimulatorEndpoint {
 public:
  UdpEndpoint();

  quint16 port() const { return socket_.localPort(); }

 protected:
  void writeRaw(const QByteArray& bytes) override;
  void closeLink() override { senderPort_ = 0; }

 private:
  void readDatagrams();

  QUdpSocket socket_;
  QHostAddress sender_;
  quint16 senderPort_ = 0;
};

}  // namespace orvane::testing::devices
