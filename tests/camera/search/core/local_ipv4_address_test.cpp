#include "camera/search/core/local_ipv4_address.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

using Address = NetworkInterfaceAddresses::Address;

Address v4(const char* text) { return {text, true, false}; }

TEST(LocalIpv4Address, TheFirstUsableAddressOfAWirelessOrEthernetInterfaceWins) {
  const Address loopback{"127.0.0.1", true, true};
  const Address v6{"fe80::1", false, false};
  struct Case {
    const char* what;
    std::vector<NetworkInterfaceAddresses> interfaces;
    std::optional<std::string> chosen;
  };
  const std::vector<Case> cases{
      {"nothing", {}, std::nullopt},
      {"only loopback and IPv6", {{"lo", {loopback}}, {"wlan0", {v6}}}, std::nullopt},
      {"a preferred one after another",
       {{"docker0", {v4("172.17.0.1")}}, {"wlan0", {v4("192.168.1.37")}}},
       "192.168.1.37"},
      {"the first of a preferred interface", {{"enp3s0", {v6, v4("10.0.0.8"), v4("10.0.0.9")}}}, "10.0.0.8"},
      {"names are compared in lower case", {{"tun0", {v4("10.8.0.2")}}, {"WLAN1", {v4("192.168.0.4")}}}, "192.168.0.4"},
      {"ap of an access point", {{"tun0", {v4("10.8.0.2")}}, {"ap0", {v4("192.168.43.1")}}}, "192.168.43.1"},
      {"else the first usable one", {{"tun0", {v4("10.8.0.2")}}, {"vboxnet0", {v4("192.168.56.1")}}}, "10.8.0.2"},
      {"link-local and 127 skipped",
       {{"eth0", {v4("169.254.3.4"), v4("127.0.1.1"), v4("192.168.2.20")}}},
       "192.168.2.20"},
      {"169 and 127 only as the first part",
       {{"tun0", {v4("10.169.0.1")}}, {"tun1", {v4("10.127.0.1")}}},
       "10.169.0.1"},
      {"not four parts", {{"eth0", {v4("10.0.1"), v4("10.0.0.1.5"), v4("10.0.0.3")}}}, "10.0.0.3"},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseLocalIpv4Address(c.interfaces), c.chosen) << c.what;
}

}  // namespace
}  // namespace orvane::camera
