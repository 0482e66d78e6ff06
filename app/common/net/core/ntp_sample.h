#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/duration.h"

namespace orvane::common::inline net {

// One answered SNTP exchange.
struct NtpSample {
  base::Duration offset{};     // add to the device clock to get the server's time; whole ms
  base::Duration roundTrip{};  // whole ms, never negative
  std::string server{};

  friend bool operator==(const NtpSample&, const NtpSample&) = default;
};

// The size of an SNTP packet without extensions.
inline constexpr std::size_t kNtpPacketSize = 48;

// Milliseconds from 1900-01-01 (the NTP epoch) to 1970-01-01 UTC.
inline constexpr std::int64_t kNtpEpochToUnixMs = 2'208'988'800'000;

// The client request: LI 0, version 3, mode 3, everything else zero.
std::array<std::uint8_t, kNtpPacketSize> ntpRequest();

// The big-endian NTP timestamp at `offset` of `bytes` (which must hold 8
// bytes there) in ms since 1970 UTC: seconds x 1000 + the rounded fraction.
// Seconds whose top bit is clear are read in the era that starts in 2036
// (RFC 4330, section 3), so the 32-bit count keeps working past its rollover.
std::int64_t readNtpTimestamp(std::span<const std::uint8_t> bytes, std::size_t offset);

// The sample of one reply, given the device clock when the request left (t1)
// and when the reply came (t4), in ms since 1970. None unless it is a usable
// server answer: at least 48 bytes, mode 4 or 5, stratum not 0, and neither
// server timestamp zero. A server whose own clock is not synchronised (leap
// indicator 3, or stratum 16 and above) is not trusted either.
std::optional<NtpSample> parseNtpReply(std::span<const std::uint8_t> reply, std::int64_t t1, std::int64_t t4,
                                       const std::string& server);

}  // namespace orvane::common::net
