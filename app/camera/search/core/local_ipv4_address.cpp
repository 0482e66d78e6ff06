#include "camera/search/core/local_ipv4_address.h"

#include <algorithm>
#include <cctype>

namespace orvane::camera {

namespace {

bool isWirelessOrEthernetName(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.find("wlan") != std::string::npos || name.find("en") != std::string::npos ||
         name.find("ap") != std::string::npos;
}

bool isUsable(const NetworkInterfaceAddresses::Address& address) {
  if (!address.ipv4 || address.loopback) return false;
  if (std::count(address.text.begin(), address.text.end(), '.') != 3) return false;
  const std::string first = address.text.substr(0, address.text.find('.'));
  return first != "127" && first != "169";
}

}  // namespace

std::optional<std::string> chooseLocalIpv4Address(const std::vector<NetworkInterfaceAddresses>& interfaces) {
  std::optional<std::string> fallback;
  for (const NetworkInterfaceAddresses& interface : interfaces) {
    const bool preferred = isWirelessOrEthernetName(interface.name);
    for (const NetworkInterfaceAddresses::Address& address : interface.addresses) {
      if (!isUsable(address)) continue;
      if (preferred) return address.text;
      if (!fallback) fallback = address.text;
    }
  }
  return fallback;
}

}  // namespace orvane::camera
