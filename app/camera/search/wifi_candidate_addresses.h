#pragma once

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "camera/search/ptp_ip_probe.h"

namespace orvane::camera {

// The computer's own IPv4 address on the network to search
// (chooseLocalIpv4Address over the system's interfaces), or none.
QCoro::Task<std::optional<std::string>> localIpv4Address();

// Where the Wi-Fi sweep starts and how it knocks; tests give their own.
struct WifiSweepSettings {
  std::function<QCoro::Task<std::optional<std::string>>()> ownAddress = localIpv4Address;
  // Whether a host accepts a connection on the PTP/IP port.
  PtpIpProbe knock = [](QString host) { return probePtpIpPort(std::move(host)); };
};

// The candidate addresses around the own address (cameraCandidateAddresses)
// that accept a connection on the PTP/IP port, knocked on 48 at a time; the
// sweep ends after the first group with an answer. Empty without an own
// address.
QCoro::Task<std::vector<std::string>> wifiCandidateAddresses(WifiSweepSettings settings = {});

}  // namespace orvane::camera
