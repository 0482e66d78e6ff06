#include "camera/search/ptp_ip_probe.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include "platform/core/completer.h"

namespace orvane::camera {

QCoro::Task<bool> probePtpIpPort(QString host, std::uint16_t port, std::chrono::milliseconds limit) {
  QTcpSocket socket;
  QTimer timer;
  timer.setSingleShot(true);
  platform::Completer<bool> answered;
  const auto settle = [answered](bool made) {
    if (!answered.isCompleted()) answered.complete(made);
  };
  QObject::connect(&socket, &QTcpSocket::connected, [settle] { settle(true); });
  QObject::connect(&socket, &QTcpSocket::errorOccurred, [settle](QAbstractSocket::SocketError) { settle(false); });
  QObject::connect(&timer, &QTimer::timeout, [settle] { settle(false); });
  timer.start(limit);
  socket.connectToHost(host, port);
  const bool made = co_await answered;
  socket.abort();
  co_return made;
}

QCoro::Task<std::vector<QString>> probeHostsInGroups(std::vector<QString> hosts, PtpIpProbe probe,
                                                     std::size_t groupSize) {
  std::vector<QString> answering;
  for (std::size_t start = 0; start < hosts.size() && answering.empty(); start += groupSize) {
    const std::size_t end = std::min(hosts.size(), start + groupSize);
    // Each probe starts as it is called, so the group runs in parallel.
    std::vector<QCoro::Task<bool>> group;
    for (std::size_t i = start; i < end; ++i) group.push_back(probe(hosts[i]));
    for (std::size_t i = start; i < end; ++i) {
      if (co_await std::move(group[i - start])) answering.push_back(hosts[i]);
    }
  }
  co_return answering;
}

}  // namespace orvane::camera
