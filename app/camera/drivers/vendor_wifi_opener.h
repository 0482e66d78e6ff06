#pragma once

#include <cstdint>
#include <string>

#include "camera/ptp/core/ptp_ip_packet.h"
#include "camera/ptp/ptp_transport.h"

namespace orvane::camera {

// The opener of a body on Wi-Fi: PTP/IP to its host at `port`, introduced
// with the vendor word ("canon", "fuji") and the identity stored for it.
PtpTransportOpener vendorWifiOpener(std::string host, std::string vendorWord, std::uint16_t port = kPtpIpPort);

}  // namespace orvane::camera
