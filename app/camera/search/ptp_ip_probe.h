#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "camera/ptp/core/ptp_ip_packet.h"

namespace orvane::camera {

// kPtpIpPort: the port a Wi-Fi camera listens on.
inline constexpr std::chrono::milliseconds kPtpIpProbeLimit{250};
// How many hosts the Wi-Fi search probes at once.
inline constexpr std::size_t kPtpIpProbeGroup = 48;

// Whether `host` accepts a TCP connection on `port` within `limit`; the
// connection is closed at once. Any failure or a late answer is false.
QCoro::Task<bool> probePtpIpPort(QString host, std::uint16_t port = kPtpIpPort,
                                 std::chrono::milliseconds limit = kPtpIpProbeLimit);

using PtpIpProbe = std::function<QCoro::Task<bool>(QString host)>;

// Probes `hosts` in groups of `groupSize`, the hosts of a group in parallel,
// and stops after the first group in which any host answered; the hosts
// that answered, in the order given.
QCoro::Task<std::vector<QString>> probeHostsInGroups(std::vector<QString> hosts, PtpIpProbe probe,
                                                     std::size_t groupSize = kPtpIpProbeGroup);

}  // namespace orvane::camera
