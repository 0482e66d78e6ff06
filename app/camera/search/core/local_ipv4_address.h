#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane::camera {

// One network interface of the computer as the system lists it.
struct NetworkInterfaceAddresses {
  struct Address {
    std::string text;
    bool ipv4 = false;
    bool loopback = false;
  };
  std::string name;
  std::vector<Address> addresses;
};

// The computer's own IPv4 address on the network a camera is searched in:
// of the IPv4 addresses that are not loopback, have four dotted parts and
// start neither with 127 nor with 169 (link-local), the first one of an
// interface whose name holds "wlan", "en" or "ap" (any case), else the
// first one of any interface; none without such an address.
std::optional<std::string> chooseLocalIpv4Address(const std::vector<NetworkInterfaceAddresses>& interfaces);

}  // namespace orvane::camera
