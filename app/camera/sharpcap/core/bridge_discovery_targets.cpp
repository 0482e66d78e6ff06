/*
 * Works out where to look for a bridge from the computer's own addresses: broadcast addresses to
 * call and single hosts to probe. Only private IPv4 addresses count; other texts are passed over.
 */
#include "camera/sharpcap/core/bridge_discovery_targets.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace orvane::camera {
namespace {

// The four octets of a dotted IPv4 text, or none.
std::optional<std::array<int, 4>> octetsOf(std::string_view text) {
  std::array<int, 4> octets{};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (text.empty() || text.front() != '.') return std::nullopt;
      text.remove_prefix(1);
    }
    // Without a further dot find gives npos, and min turns that into the rest of the text.
    const std::size_t digits = std::min(text.find('.'), text.size());
    // Digits only: from_chars would take a minus sign.
    if (digits == 0 || digits > 3 || text.front() < '0' || text.front() > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + digits, value);
    // "1a" stops before the end of its digits and "256" is out of range; both give none.
    if (error != std::errc() || end != text.data() + digits || value > 255) return std::nullopt;
    octets[i] = value;
    text.remove_prefix(digits);
  }
  // Text left after the fourth octet, as in "1.2.3.4.5", makes the whole address invalid.
  if (!text.empty()) return std::nullopt;
  return octets;
}

bool isPrivate(const std::array<int, 4>& o) {
  return o[0] == 10 || (o[0] == 172 && o[1] >= 16 && o[1] <= 31) || (o[0] == 192 && o[1] == 168);
}

void addOnce(std::vector<std::string>& list, std::string value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(std::move(value));
}

}  // namespace

BridgeDiscoveryTargets bridgeDiscoveryTargets(const std::vector<std::string>& interfaceAddresses) {
  BridgeDiscoveryTargets targets;
  targets.broadcasts.push_back(kLimitedBroadcast);
  // Gathered in full before the hosts are listed, so each own address can be left out of every
  // network's sweep.
  std::vector<std::array<int, 4>> own;
  for (const std::string& address : interfaceAddresses) {
    if (const std::optional<std::array<int, 4>> octets = octetsOf(address); octets && isPrivate(*octets)) {
      own.push_back(*octets);
    }
  }
  for (const std::array<int, 4>& octets : own) {
    const std::string network =
        std::to_string(octets[0]) + "." + std::to_string(octets[1]) + "." + std::to_string(octets[2]) + ".";
    addOnce(targets.broadcasts, network + "255");
    for (int host = 1; host <= 254; ++host) {
      // The computer's own addresses are never probed.
      const bool mine = std::any_of(own.begin(), own.end(), [&](const std::array<int, 4>& o) {
        return o[0] == octets[0] && o[1] == octets[1] && o[2] == octets[2] && o[3] == host;
      });
      // Two own addresses in one network would list its hosts twice; addOnce keeps the first of
      // each.
      if (!mine) addOnce(targets.sweepHosts, network + std::to_string(host));
    }
  }
  return targets;
}

}  // namespace orvane::camera
