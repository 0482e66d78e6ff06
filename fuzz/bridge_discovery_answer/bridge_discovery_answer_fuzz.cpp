// Fuzzes the reader of a SharpCap bridge's discovery answer
// (discoveredBridgeFromDatagram): any datagram gives a bridge or none and
// never throws; a listed bridge is at the datagram's sender on a port of
// 0 to 65535.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "camera/sharpcap/core/bridge_wire.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::camera;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto bridge = discoveredBridgeFromDatagram(bytes, "192.168.1.7");
  if (!bridge) return 0;
  if (bridge->host != "192.168.1.7") orvane::fuzz::finding("a bridge listed at another host");
  if (bridge->port < 0 || bridge->port > 65535) orvane::fuzz::finding("a bridge port out of range");
  return 0;
}
