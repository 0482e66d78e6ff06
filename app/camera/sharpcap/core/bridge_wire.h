#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::camera {

// The SharpCap bridge's protocol as this application speaks it: the bridge
// listens on one port for discovery datagrams and for requests, each request
// one JSON line over a TCP connection of its own.
inline constexpr int kBridgePort = 47987;
inline constexpr std::string_view kBridgeDiscoverDatagram = "ORVANE_SHARPCAP_DISCOVER_V1";
inline constexpr std::string_view kBridgeService = "orvane-sharpcap";
inline constexpr int kBridgeProtocolVersion = 1;
inline constexpr std::string_view kDefaultBridgeCameraName = "SharpCap";

// One bridge that answered a search: the address it answered from, its
// request port, and its computer's and open camera's names (the host text
// and "SharpCap" where it named none).
struct DiscoveredBridge {
  std::string host;
  int port = kBridgePort;
  std::string computerName;
  std::string cameraName;
  friend bool operator==(const DiscoveredBridge&, const DiscoveredBridge&) = default;
};

// The key two answers of one bridge share: the host, ":" and the port.
std::string bridgeHostPort(std::string_view host, int port);

// A discovery datagram's answer from `sourceHost`: strict UTF-8 text of a JSON
// object naming the service and version 1, with an optional numeric "port"
// (the bridge port when absent) and optional names; none for anything else.
std::optional<DiscoveredBridge> discoveredBridgeFromDatagram(std::string_view bytes, const std::string& sourceHost);

// A sweep probe's reply from `host`: the same service and version check; the
// bridge is listed at the bridge port whatever the reply says.
std::optional<DiscoveredBridge> discoveredBridgeFromProbe(const nlohmann::json& reply, const std::string& host);

// The search's list order: by computer name, code unit by code unit.
void sortDiscoveredBridges(std::vector<DiscoveredBridge>& bridges);

// A request as the bridge takes it: "service", "version" and "accessCode",
// then the command's members (a command member of an envelope name replaces it).
nlohmann::ordered_json bridgeEnvelope(std::string_view accessCode, const nlohmann::ordered_json& command);

// A bridge command that failed: the bridge's (or the client's own) code, if
// any, and the message. Codes read here: "wrong_access_code", "camera_not_open".
class SharpCapBridgeError : public std::runtime_error {
 public:
  SharpCapBridgeError(std::optional<std::string> code, const std::string& message)
      : std::runtime_error(message), code_(std::move(code)) {}
  const std::optional<std::string>& code() const { return code_; }

 private:
  std::optional<std::string> code_;
};

// Returns when the reply's "ok" is the boolean true; otherwise throws
// SharpCapBridgeError with "errorCode" and "error" ("SharpCap command failed"
// without one). An "errorCode" or "error" that is not a text throws
// std::invalid_argument instead.
void checkBridgeReply(const nlohmann::json& reply);

}  // namespace orvane::camera
