#include "camera/search/core/ipv4_address_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::camera {
namespace {

TEST(Ipv4AddressRule, TakesFourDottedWholeNumbersUpTo255) {
  struct Case {
    const char* text;
    bool valid;
  };
  const std::vector<Case> cases{
      {"192.168.1.20", true},
      {"0.0.0.0", true},
      {"255.255.255.255", true},
      {"192.168.1.255", true},
      {"192.168.1.256", false},   // one above the top
      {"001.002.003.004", true},  // whole numbers still
      {"192.168.1", false},       // three parts
      {"192.168.1.20.5", false},  // five parts
      {"192.168.1.", false},      // an empty part
      {".168.1.20", false},
      {"192..1.20", false},
      {"192.168.1.x", false},  // not a number
      {"192.168.1.-1", false},
      {"192.168.1.+1", false},
      {"192.168.1.2 ", false},  // trimming is the caller's
      {"", false},
      {"99999999999.1.1.1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidIpv4(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace orvane::camera
