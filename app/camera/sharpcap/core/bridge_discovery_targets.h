#pragma once

#include <string>
#include <vector>

namespace orvane::camera {

// Where a bridge search sends its datagrams and which hosts it probes, from
// the IPv4 addresses of this computer's network interfaces (as texts).
struct BridgeDiscoveryTargets {
  // "255.255.255.255" first, then the /24 broadcast of every private address,
  // each once, in the order found.
  std::vector<std::string> broadcasts;
  // Every host (1 to 254) of those private /24 networks but the computer's
  // own, each once, in the order found.
  std::vector<std::string> sweepHosts;
};

inline constexpr const char* kLimitedBroadcast = "255.255.255.255";

// Private addresses are 10.x, 172.16.x to 172.31.x and 192.168.x; a text
// that is not four decimal octets from 0 to 255 counts as none.
BridgeDiscoveryTargets bridgeDiscoveryTargets(const std::vector<std::string>& interfaceAddresses);

}  // namespace orvane::camera
