#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::aerospace {

// The port a receiver address without one is taken to serve SBS lines on.
inline constexpr int kDefaultSbsPort = 5002;

// Where an SBS (BaseStation) receiver serves its lines.
struct SbsAddress {
  std::string host;
  int port = kDefaultSbsPort;

  bool operator==(const SbsAddress&) const = default;
};

// The receiver address the user typed ("192.168.1.20", "tcp://pi.local:30003",
// any scheme): its host, and its port or 5002. None for an empty text, a text
// that is no URI, an empty host or a port outside 1 ... 65535.
std::optional<SbsAddress> parseSbsAddress(std::string_view text);

}  // namespace orvane::aerospace
