/*
 * Builds the SNTP client request and turns a server's reply into a clock offset and a round trip.
 * parseNtpReply first rejects unusable replies, then decodes the two server times and combines
 * them with the caller's two device times. Nothing here sends, receives or keeps state.
 */
#include "common/net/core/ntp_sample.h"

#include <algorithm>

namespace orvane::common::inline net {
namespace {

constexpr int kLeapAlarm = 3;
constexpr int kUnsynchronisedStratum = 16;
// Era 1 starts at 2^32 s after 1900 (2036-02-07 06:28:16 UTC).
constexpr std::int64_t kEraMs = 4'294'967'296'000;

std::uint32_t readBigEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | bytes[offset + i];
  return value;
}

bool isZero(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                     bytes.begin() + static_cast<std::ptrdiff_t>(offset + 8), [](std::uint8_t b) { return b == 0; });
}

}  // namespace

std::array<std::uint8_t, kNtpPacketSize> ntpRequest() {
  std::array<std::uint8_t, kNtpPacketSize> request{};
  // In bits 00 011 011: leap indicator, version and mode.
  request[0] = 27;  // 0x1B
  return request;
}

std::int64_t readNtpTimestamp(std::span<const std::uint8_t> bytes, std::size_t offset) {
  const std::uint32_t seconds = readBigEndian32(bytes, offset);
  const std::uint32_t fraction = readBigEndian32(bytes, offset + 4);
  // round(fraction x 1000 / 2^32), half up; fits in 64 bits.
  const std::int64_t fractionMs = static_cast<std::int64_t>((std::uint64_t{fraction} * 1000 + (1ull << 31)) >> 32);
  // A count of 0 with the top bit clear therefore means the 2036 rollover, not 1900.
  const std::int64_t era = (seconds & 0x80000000u) ? 0 : kEraMs;
  return static_cast<std::int64_t>(seconds) * 1000 + fractionMs + era - kNtpEpochToUnixMs;
}

std::optional<NtpSample> parseNtpReply(std::span<const std::uint8_t> reply, std::int64_t t1, std::int64_t t4,
                                       const std::string& server) {
  // This check comes first because the fixed offsets below read up to byte 47.
  if (reply.size() < kNtpPacketSize) return std::nullopt;
  const int leapIndicator = reply[0] >> 6;
  const int mode = reply[0] & 7;
  const int stratum = reply[1];
  if ((mode != 4 && mode != 5) || stratum == 0 || stratum >= kUnsynchronisedStratum || leapIndicator == kLeapAlarm) {
    return std::nullopt;
  }
  // An all-zero timestamp is one the server did not set.
  if (isZero(reply, 32) || isZero(reply, 40)) return std::nullopt;
  const std::int64_t t2 = readNtpTimestamp(reply, 32);
  const std::int64_t t3 = readNtpTimestamp(reply, 40);
  // Zero here is exactly the start of 1970; an unset field would have decoded to 2036, which is
  // why isZero tests the raw bytes.
  if (t2 == 0 || t3 == 0) return std::nullopt;
  // Integer division truncates towards zero, as wanted.
  const std::int64_t offset = (t2 + t3 - t1 - t4) / 2;
  // With t1 = 1000, t2 = 1600, t3 = 1610 and t4 = 1100 the offset is 555 and the round trip 100 -
  // 10 = 90. The clamp matters when the server's own interval comes out longer than the device's.
  const std::int64_t roundTrip = std::max<std::int64_t>(0, (t4 - t1) - (t3 - t2));
  return NtpSample{base::Duration::milliseconds(offset), base::Duration::milliseconds(roundTrip), server};
}

}  // namespace orvane::common::net
