#include "support/devices/udp_endpoint.h"

#include <QNetworkDatagram>
#include <stdexcept>

namespace orvane::testing::devices {

UdpEndpoint::UdpEndpoint() {
  if (!socket_.bind(QHostAddress::LocalHost, 0)) {
    throw std::runtime_error("UDP endpoint cannot bind: " + socket_.errorString().toStdString());
  }
  QObject::connect(&socket_, &QUdpSocket::readyRead, &socket_, [this] { readDatagrams(); });
}

void UdpEndpoint::readDatagrams() {
  while (socket_.hasPendingDatagrams()) {
    const QNetworkDatagram datagram = socket_.receiveDatagram();
    sender_ = datagram.senderAddress();
    senderPort_ = static_cast<quint16>(datagram.senderPort());
    deliver(datagram.data());
  }
}

void UdpEndpoint::writeRaw(const QByteArray& bytes) {
  if (senderPort_ != 0) socket_.writeDatagram(bytes, sender_, senderPort_);
}

}  // namespace orvane::testing::devices
