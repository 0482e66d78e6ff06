/*
 * Holds the connection data of the mount protocols in one table and names protocols and
 * transports; a protocol's name comes from the same row as its address and port.
 */
#include "equipment/mount/core/mount_protocol.h"

#include <array>

namespace orvane::equipment {

const MountProtocolInfo& mountProtocolInfo(MountProtocol protocol) {
  // The enum value is the row index, so a new protocol needs its row at the matching place. Static
  // storage keeps the returned reference valid after the call.
  static constexpr std::array<MountProtocolInfo, 6> kProtocols{{
      {"lx200", "ZWO AM / LX200", "192.168.4.1", 4030, false},
      {"synScan", "Sky-Watcher SynScan", "192.168.4.1", 11880, true},
      {"iOptron", "iOptron", "10.10.100.154", 8899, false},
      {"polaris", "Benro Polaris", "192.168.0.1", 9090, false},
      {"indigo", "ArcBlue / INDIGO", "10.168.10.1", 7624, false},
      {"nexStar", "Celestron NexStar", "1.2.3.4", 2000, false},
  }};
  return kProtocols.at(static_cast<std::size_t>(protocol));
}

std::string mountProtocolName(MountProtocol protocol) { return mountProtocolInfo(protocol).memberName; }

std::string mountTransportName(MountTransport transport) {
  switch (transport) {
    case MountTransport::wifi:
      return "wifi";
    case MountTransport::usb:
      return "usb";
    case MountTransport::bluetooth:
      return "bluetooth";
  }
  return "wifi";
}

}  // namespace orvane::equipment
