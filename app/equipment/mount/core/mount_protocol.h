#pragma once

#include <string>

namespace orvane::equipment {

// The command languages a directly connected mount can speak.
enum class MountProtocol { lx200, synScan, iOptron, polaris, indigo, nexStar };

// The kinds of link a mount session opens.
enum class MountTransport { wifi, usb, bluetooth };

// The connection states of a mount session.
enum class MountConnection { disconnected, connecting, connected };

// What each protocol brings to a connection: its display label, the address
// of the mount's own access point and its port, and whether its Wi-Fi link is
// datagram based.
struct MountProtocolInfo {
  const char* memberName;
  const char* label;
  const char* defaultHost;
  int defaultPort;
  bool overUdp;
};

const MountProtocolInfo& mountProtocolInfo(MountProtocol protocol);
// The member name, the one log lines and transports use ("lx200", "iOptron").
std::string mountProtocolName(MountProtocol protocol);
std::string mountTransportName(MountTransport transport);

}  // namespace orvane::equipment
