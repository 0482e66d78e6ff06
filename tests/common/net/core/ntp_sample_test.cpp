/*
 * Checks NTP packet handling without a network or a clock: building the request, turning a
 * timestamp into Unix milliseconds, and getting clock offset and round trip from a reply. Packets
 * are put together by reply() and putTimestamp(), with the server's receive time at byte 32 and
 * its transmit time at byte 40. Expected values follow from kBase, so they are the same on any
 * day.
 */
#include "common/net/core/ntp_sample.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::common {
namespace {

using base::Duration;

using Packet = std::array<std::uint8_t, kNtpPacketSize>;

// Writes both halves with the most significant byte first, as NTP does: seconds 0x01020304 become
// the bytes 01 02 03 04, and the fraction follows four bytes later.
void putTimestamp(Packet& packet, std::size_t at, std::uint32_t seconds, std::uint32_t fraction) {
  for (std::size_t i = 0; i < 4; ++i) {
    packet[at + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
    packet[at + 4 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
  }
}

// NTP seconds of a whole second since 1970 in era 0.
constexpr std::uint32_t ntpSeconds(std::int64_t unixSeconds) {
  // Adds the seconds from 1900 to 1970. kBase becomes 4,007,750,400, which is still below 2^32, so
  // the cast loses nothing.
  return static_cast<std::uint32_t>(unixSeconds + 2'208'988'800);
}

// 2027-01-01 00:00:00 UTC.
constexpr std::int64_t kBase = 1'798'761'600;

// t2 is when the server received the request and t3 when it answered, each as seconds and a
// fraction in units of 1/2^32 s. Stratum 2 is within the accepted 1 to 15.
Packet reply(std::uint32_t t2s, std::uint32_t t2f, std::uint32_t t3s, std::uint32_t t3f) {
  Packet packet{};
  packet[0] = (3 << 3) | 4;  // version 3, server
  packet[1] = 2;
  putTimestamp(packet, 32, t2s, t2f);
  putTimestamp(packet, 40, t3s, t3f);
  return packet;
}

TEST(NtpRequest, IsAVersionThreeClientPacketOfZeros) {
  const Packet request = ntpRequest();
  // 0x1B is (3 << 3) | 3: version 3, mode 3 for a client.
  EXPECT_EQ(request[0], 0x1B);
  for (std::size_t i = 1; i < request.size(); ++i) EXPECT_EQ(request[i], 0) << i;
}

TEST(ReadNtpTimestamp, TurnsSecondsAndFractionIntoUnixMilliseconds) {
  struct Case {
    const char* name;
    std::uint32_t seconds;
    std::uint32_t fraction;
    std::int64_t unixMs;
  };
  // One millisecond is 4,294,967.296 fraction units, so the rounding point lies at 2,147,483.648,
  // between the two half-millisecond rows. The top bit of the seconds picks the era: set means era
  // 0, clear means era 1, so 0 seconds stands for 2^32 - 2,208,988,800 = 2,085,978,496 s after
  // 1970.
  const std::vector<Case> cases = {
      {"the Unix epoch", 2'208'988'800u, 0, 0},
      {"a whole second in 2027", ntpSeconds(kBase), 0, kBase * 1000},
      {"half a second", ntpSeconds(kBase), 0x80000000u, kBase * 1000 + 500},
      {"fraction just below half a ms rounds down", ntpSeconds(kBase), 2147483u, kBase * 1000},
      {"fraction of half a ms rounds up", ntpSeconds(kBase), 2147484u, kBase * 1000 + 1},
      {"the largest fraction rounds into the next second", ntpSeconds(kBase), 0xFFFFFFFFu, kBase * 1000 + 1000},
      {"the last second of era 0", 0xFFFFFFFFu, 0, (4'294'967'295ll - 2'208'988'800ll) * 1000},
      {"the first second of era 1 (2036-02-07 06:28:16)", 0, 0, 2'085'978'496'000ll},
      {"era 1 continues", 1, 0x80000000u, 2'085'978'497'500ll},
      {"the top bit set is still era 0 (1968-01-20 03:14:08)", 0x80000000u, 0, -61'505'152'000ll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Packet packet{};
    putTimestamp(packet, 32, c.seconds, c.fraction);
    EXPECT_EQ(readNtpTimestamp(packet, 32), c.unixMs);
  }
}

TEST(ParseNtpReply, ComputesOffsetAndRoundTripFromTheFourTimes) {
  const std::uint32_t s = ntpSeconds(kBase);
  const std::int64_t base = kBase * 1000;
  struct Case {
    const char* name;
    Packet packet;
    std::int64_t t1, t4;
    std::int64_t offset, roundTrip;
  };
  // Offset is ((t2 - t1) + (t3 - t4)) / 2 and round trip (t4 - t1) - (t3 - t2). In the first row,
  // relative to base: (5020 + 4980) / 2 = 5000 and 50 - 10 = 40. In the fourth, (-1 - 2) / 2 gives
  // -1, not -2.
  const std::vector<Case> cases = {
      // Server 5 s ahead; 20 ms each way, 10 ms in the server.
      {"server ahead", reply(s + 5, 0x051EB852u /* 20 ms */, s + 5, 0x07AE147Bu /* 30 ms */), base, base + 50, 5000,
       40},
      {"server behind", reply(s - 2, 0, s - 2, 0), base, base + 10, -2005, 10},
      {"an odd sum truncates towards zero (positive)", reply(s, 1u << 22 /* 1 ms */, s, 1u << 22), base, base,
       1, 0},
      {"an odd sum truncates towards zero (negative)", reply(s, 0, s, 0), base + 1, base + 2, -1, 1},
      {"a negative round trip is stored as 0", reply(s, 0, s + 1, 0), base, base + 100, 450, 0},
      {"exchange across the era rollover",
       reply(0xFFFFFFFFu, 0xFFFFFFFFu /* rounds to era 1's first ms */, 0, 0x00418937u /* 1 ms */),
       2'085'978'495'990ll, 2'085'978'496'011ll, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sample = parseNtpReply(c.packet, c.t1, c.t4, "ntp.example");
    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->offset, Duration::milliseconds(c.offset));
    EXPECT_EQ(sample->roundTrip, Duration::milliseconds(c.roundTrip));
    EXPECT_EQ(sample->server, "ntp.example");
  }
}

TEST(ParseNtpReply, RefusesWhatIsNoUsableServerAnswer) {
  const std::uint32_t s = ntpSeconds(kBase);
  const Packet good = reply(s, 0, s, 0);
  // Changes a single byte of a good reply, so a refused row can be put down to that byte.
  const auto with = [&](std::size_t at, std::uint8_t value) {
    Packet p = good;
    p[at] = value;
    return p;
  };
  Packet noReceive = good;
  putTimestamp(noReceive, 32, 0, 0);
  Packet noTransmit = good;
  putTimestamp(noTransmit, 40, 0, 0);
  Packet epoch = good;
  putTimestamp(epoch, 40, 2'208'988'800u, 0);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool usable;
  };
  const auto bytes = [](const Packet& p) { return std::vector<std::uint8_t>(p.begin(), p.end()); };
  std::vector<std::uint8_t> longer = bytes(good);
  longer.resize(68, 0xAB);  // a key id and digest after the header
  // Byte 0 holds the leap indicator in its top two bits, then version and mode; 0xC0 sets both
  // leap bits. Extra bytes after the header are accepted, while one byte short is not.
  const std::vector<Case> cases = {
      {"a server reply", bytes(good), true},
      {"mode 5 (broadcast)", bytes(with(0, (3 << 3) | 5)), true},
      {"with a trailing digest", longer, true},
      {"stratum 15", bytes(with(1, 15)), true},
      {"47 bytes", std::vector<std::uint8_t>(good.begin(), good.end() - 1), false},
      {"empty", {}, false},
      {"mode 3 (a client's echo)", bytes(with(0, (3 << 3) | 3)), false},
      {"mode 6 (control)", bytes(with(0, (3 << 3) | 6)), false},
      {"stratum 0 (kiss-o'-death)", bytes(with(1, 0)), false},
      {"stratum 16 (unsynchronised)", bytes(with(1, 16)), false},
      {"leap indicator 3 (alarm)", bytes(with(0, 0xC0 | (3 << 3) | 4)), false},
      {"no receive timestamp", bytes(noReceive), false},
      {"no transmit timestamp", bytes(noTransmit), false},
      {"a transmit time of exactly 0 ms", bytes(epoch), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseNtpReply(c.bytes, kBase * 1000, kBase * 1000 + 5, "x").has_value(), c.usable);
  }
}

}  // namespace
}  // namespace orvane::common
