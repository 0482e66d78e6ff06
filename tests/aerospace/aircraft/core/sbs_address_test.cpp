// Receiver addresses as users type them: bare hosts, schemes, ports.
#include <gtest/gtest.h>

#include "aerospace/aircraft/core/sbs_address.h"

namespace orvane::aerospace {
namespace {

// Checks the splitting of typed receiver text into host and port, with an empty optional for text
// that cannot be used. A scheme, user name, path and the brackets of an IPv6 address are accepted
// but left out of the result.
TEST(SbsAddress, HostAndPortOfWhatTheUserTyped) {
  struct Case {
    const char* text;
    std::optional<SbsAddress> expected;
  };
  // A missing or empty port gives 5002. A given port must be all digits and lie from 1 to 65535,
  // so 0, 65536 and "12ab" reject the whole address instead of falling back to 5002.
  const Case cases[] = {
      {"192.168.1.20", SbsAddress{"192.168.1.20", 5002}},
      {"  192.168.1.20  ", SbsAddress{"192.168.1.20", 5002}},
      {"tcp://192.168.1.20:30003", SbsAddress{"192.168.1.20", 30003}},
      {"pi.local:30003", SbsAddress{"pi.local", 30003}},
      {"sbs://pi.local/feed", SbsAddress{"pi.local", 5002}},
      {"tcp://user@pi.local:1", SbsAddress{"pi.local", 1}},
      {"tcp://[fe80::1]:65535", SbsAddress{"fe80::1", 65535}},
      {"tcp://host:", SbsAddress{"host", 5002}},
      {"tcp://host:0", std::nullopt},
      {"tcp://host:65536", std::nullopt},
      {"tcp://host:99999999999999999999", std::nullopt},
      {"tcp://host:12ab", std::nullopt},
      {"tcp://:5002", std::nullopt},
      {"tcp://", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"pi local", std::nullopt},
      {"1tcp://host", std::nullopt},
      {"tcp://[fe80::1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseSbsAddress(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace orvane::aerospace
