#include "camera/search/core/ipv4_address_formatter.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::camera {
namespace {

TEST(Ipv4AddressFormatter, ShapesTypedAddresses) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  const std::vector<Case> cases{
      {"", ""},
      {"192.168", "192.168."},
      {"192.168.", "192.168."},
      {"192.16", "192.16"},
      {"192.168.2561", "192.168.25.61"},  // 25.61 is the only two-octet split
      {"192.168.1681", "192.168.1681"},   // 16.81 and 168.1 both work
      {"192.168.256", "192.168.256"},     // three digits stay as typed
      {"192.168.9999", "192.168.99.99"},
      {"192.168.99999", "192.168.99999"},  // no split works
      {"192.168.1.", "192.168.1."},
      {"192.168.1.5", "192.168.1.5"},
      {"192.168.1.5.7", "192.168.1.5"},
      {"192.168.1234.56789", "192.168.123.567"},
      {"19216801", "19216801"},  // 192.16.80.1, 192.168.0.1 and more
      {"1234", "1.2.3.4"},
      {"2552552551", "2552552551"},  // 255.255.255.1 and 255.255.25.51
      {"255255255255", "255.255.255.255"},
      {"2562552551", "2562552551"},
      {"123", "123"},
      {"1.2.3.4.5", "1.2.3.4"},
      {"300.1", "300.1"},  // pieces with dots are cut, not range-tested
      {"1.2.", "1.2."},
      {"1.2.3.4.", "1.2.3.4"},
      {"1..2", "1..2"},
      {".", "."},
      {"10.0.0.1234", "10.0.0.123"},
      {"a1b2.c3", "12.3"},
      {"192.168.1.5:15740", "192.168.1.515"},
      {"[fe80::1]:15740", "80115740"},
      {"camera.local", "."},
      {"\xEF\xBC\x91\xEF\xBC\x99\xEF\xBC\x92", ""},  // full-width digits are not digits here
  };
  const Ipv4AddressFormatter formatter;
  for (const Case& c : cases) {
    const TextEntryEdit shaped = formatter.format({c.typed, 0});
    EXPECT_EQ(shaped.text, c.shown) << c.typed;
    EXPECT_EQ(shaped.cursor, shaped.text.size()) << c.typed;
  }
}

}  // namespace
}  // namespace orvane::camera
