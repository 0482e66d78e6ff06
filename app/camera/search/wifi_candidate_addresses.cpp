/*
 * Finds which hosts near the computer may be cameras: it picks the computer's own IPv4 address,
 * derives candidates from it and returns those that answer the probe.
 */
#include "camera/search/wifi_candidate_addresses.h"

#include <QNetworkInterface>

#include "camera/search/core/camera_candidate_addresses.h"
#include "camera/search/core/local_ipv4_address.h"

namespace orvane::camera {

QCoro::Task<std::optional<std::string>> localIpv4Address() {
  std::vector<NetworkInterfaceAddresses> interfaces;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    NetworkInterfaceAddresses listed{interface.name().toStdString(), {}};
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
      const QHostAddress ip = entry.ip();
      // IPv6 and loopback addresses are listed as well, each marked as such; the choice is left to
      // chooseLocalIpv4Address.
      listed.addresses.push_back(
          {ip.toString().toStdString(), ip.protocol() == QAbstractSocket::IPv4Protocol, ip.isLoopback()});
    }
    interfaces.push_back(std::move(listed));
  }
  co_return chooseLocalIpv4Address(interfaces);
}

QCoro::Task<std::vector<std::string>> wifiCandidateAddresses(WifiSweepSettings settings) {
  const std::optional<std::string> own = co_await settings.ownAddress();
  // Candidates are derived from the own address, so without one nothing is probed.
  if (!own) co_return std::vector<std::string>{};
  std::vector<QString> hosts;
  // The probe takes QString hosts, so the texts are converted here and back again below.
  for (const std::string& candidate : cameraCandidateAddresses(*own))
    hosts.push_back(QString::fromStdString(candidate));
  std::vector<std::string> answering;
  for (const QString& host : co_await probeHostsInGroups(std::move(hosts), settings.knock)) {
    answering.push_back(host.toStdString());
  }
  co_return answering;
}

}  // namespace orvane::camera
