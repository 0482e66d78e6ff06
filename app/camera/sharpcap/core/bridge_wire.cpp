/*
 * Turns what a SharpCap bridge sends into checked values and builds what it is sent. Search
 * answers, from a datagram or a probe, pass one identity check and become a DiscoveredBridge with
 * fallbacks for absent names; sorting then fixes the list order. For requests, bridgeEnvelope
 * wraps a command, and checkBridgeReply turns a reply that does not report success into an
 * exception. No function here keeps state or does the sending itself.
 */
#include "camera/sharpcap/core/bridge_wire.h"

#include <algorithm>
#include <cmath>

#include "base/json_parse.h"
#include "base/unicode_text.h"

namespace orvane::camera {
namespace {

bool isBridgeAnswer(const nlohmann::json& answer) {
  if (!answer.is_object()) return false;
  // Each member's type is tested before it is read, since get_ref and get throw on a mismatched
  // type. The version is compared as a double, so 1 and 1.0 pass while 1.5 and the text "1" do
  // not.
  const auto service = answer.find("service");
  const auto version = answer.find("version");
  return service != answer.end() && service->is_string() && service->get_ref<const std::string&>() == kBridgeService &&
         version != answer.end() && version->is_number() && version->get<double>() == kBridgeProtocolVersion;
}

// A reported name, or `fallback` where there is no text.
std::string nameOr(const nlohmann::json& answer, const char* key, std::string_view fallback) {
  const auto found = answer.find(key);
  if (found != answer.end() && found->is_string()) return found->get<std::string>();
  return std::string(fallback);
}

}  // namespace

std::string bridgeHostPort(std::string_view host, int port) { return std::string(host) + ":" + std::to_string(port); }

std::optional<DiscoveredBridge> discoveredBridgeFromDatagram(std::string_view bytes, const std::string& sourceHost) {
  if (!base::isValidUtf8(bytes)) return std::nullopt;
  const nlohmann::json answer = base::parseJsonOrDiscarded(bytes);
  if (answer.is_discarded() || !isBridgeAnswer(answer)) return std::nullopt;
  int port = kBridgePort;
  if (const auto found = answer.find("port"); found != answer.end()) {
    if (!found->is_number()) return std::nullopt;
    const double value = found->get<double>();
    // The range is tested while the value is still a double, because converting a non-finite or
    // out-of-range double to int is undefined. 65536 is refused, and a fraction is cut off: 8080.7
    // becomes 8080.
    if (!std::isfinite(value) || value < 0 || value > 65535) return std::nullopt;
    port = static_cast<int>(value);
  }
  return DiscoveredBridge{.host = sourceHost,
                          .port = port,
                          .computerName = nameOr(answer, "computerName", sourceHost),
                          .cameraName = nameOr(answer, "cameraName", kDefaultBridgeCameraName)};
}

std::optional<DiscoveredBridge> discoveredBridgeFromProbe(const nlohmann::json& reply, const std::string& host) {
  if (!isBridgeAnswer(reply)) return std::nullopt;
  return DiscoveredBridge{.host = host,
                          .port = kBridgePort,
                          .computerName = nameOr(reply, "computerName", host),
                          .cameraName = nameOr(reply, "cameraName", kDefaultBridgeCameraName)};
}

void sortDiscoveredBridges(std::vector<DiscoveredBridge>& bridges) {
  // A stable sort keeps bridges of the same computer name in the order they came in.
  std::stable_sort(bridges.begin(), bridges.end(), [](const DiscoveredBridge& a, const DiscoveredBridge& b) {
    return a.computerName < b.computerName;
  });
}

nlohmann::ordered_json bridgeEnvelope(std::string_view accessCode, const nlohmann::ordered_json& command) {
  nlohmann::ordered_json envelope;
  envelope["service"] = kBridgeService;
  envelope["version"] = kBridgeProtocolVersion;
  envelope["accessCode"] = accessCode;
  // This must follow the three assignments above for a command member to win over an envelope
  // member. ordered_json leaves a replaced key in its old place and appends new keys in the
  // command's order.
  for (const auto& [key, value] : command.items()) envelope[key] = value;
  return envelope;
}

void checkBridgeReply(const nlohmann::json& reply) {
  const auto ok = reply.find("ok");
  // An absent "ok", the number 1 or the text "true" all count as failure. On a reply that is not
  // an object, find returns end() each time, so the default message is thrown without a code.
  if (ok != reply.end() && ok->is_boolean() && ok->get<bool>()) return;
  std::optional<std::string> code;
  std::string message = "SharpCap command failed";
  if (const auto found = reply.find("errorCode"); found != reply.end()) {
    if (!found->is_string()) throw std::invalid_argument("SharpCap Bridge reply: \"errorCode\" is not a text");
    code = found->get<std::string>();
  }
  if (const auto found = reply.find("error"); found != reply.end()) {
    if (!found->is_string()) throw std::invalid_argument("SharpCap Bridge reply: \"error\" is not a text");
    message = found->get<std::string>();
  }
  throw SharpCapBridgeError(std::move(code), message);
}

}  // namespace orvane::camera
