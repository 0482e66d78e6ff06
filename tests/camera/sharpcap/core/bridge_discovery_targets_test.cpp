/*
 * Checks which addresses a search for bridges broadcasts to and which hosts it tries one by one,
 * both worked out from the computer's own addresses. Each private address stands for the 256
 * addresses that share its first three octets; public or malformed ones add nothing.
 */
#include "camera/sharpcap/core/bridge_discovery_targets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::camera {
namespace {

using Texts = std::vector<std::string>;

TEST(BridgeDiscoveryTargets, OnlyPrivateNetworksAreBroadcastToAndSwept) {
  struct Case {
    const char* name;
    Texts addresses;
    Texts broadcasts;  // after the limited broadcast
    std::size_t sweepHosts;
  };
  // The sweep has 254 hosts for each network less the computer's own: 253 for one address, 2 × 253
  // = 506 for two networks, and 254 − 2 = 252 for two addresses in one network, which also share a
  // single broadcast.
  const Case cases[] = {
      {"a home network", {"192.168.1.20"}, {"192.168.1.255"}, 253},
      {"no interfaces", {}, {}, 0},
      {"just past 172.16-31", {"172.32.0.7"}, {}, 0},
      {"just before 172.16-31", {"172.15.9.9"}, {}, 0},
      {"172.16 and 172.31 are private", {"172.16.0.1", "172.31.255.2"}, {"172.16.0.255", "172.31.255.255"}, 506},
      {"10.x", {"10.200.3.4"}, {"10.200.3.255"}, 253},
      {"192.169 is public", {"192.169.0.3"}, {}, 0},
      {"public and private", {"8.8.8.8", "10.1.2.3"}, {"10.1.2.255"}, 253},
      {"not four octets", {"10.1.2", "10.1.2.3.4", "10..2.3", "10.1.2.", "", "a.b.c.d"}, {}, 0},
      {"an octet above 255 or signed", {"10.256.0.1", "10.1.2.+3", "10.1.2.-3", "1000.1.2.3"}, {}, 0},
      {"two addresses of one network", {"10.0.0.5", "10.0.0.7"}, {"10.0.0.255"}, 252},
  };
  for (const Case& c : cases) {
    const BridgeDiscoveryTargets targets = bridgeDiscoveryTargets(c.addresses);
    // The limited broadcast comes first in each case, so without a private address it is the only
    // target left.
    Texts expected{kLimitedBroadcast};
    expected.insert(expected.end(), c.broadcasts.begin(), c.broadcasts.end());
    EXPECT_EQ(targets.broadcasts, expected) << c.name;
    EXPECT_EQ(targets.sweepHosts.size(), c.sweepHosts) << c.name;
  }
}

TEST(BridgeDiscoveryTargets, TheSweepWalksHostsOneTo254InOrderWithoutTheComputersOwn) {
  const BridgeDiscoveryTargets targets = bridgeDiscoveryTargets({"10.0.0.5", "192.168.7.254", "10.0.0.7"});
  ASSERT_EQ(targets.sweepHosts.size(), 252u + 253u);
  EXPECT_EQ(targets.sweepHosts.front(), "10.0.0.1");
  // Host n is at index n − 1 until the first gap. Past .5 and .7 it is at n − 3, so .254 lands at
  // 251 and the next network starts at 252.
  EXPECT_EQ(targets.sweepHosts[3], "10.0.0.4");
  EXPECT_EQ(targets.sweepHosts[4], "10.0.0.6") << "its own 10.0.0.5 is skipped";
  EXPECT_EQ(targets.sweepHosts[5], "10.0.0.8") << "and 10.0.0.7, the other own address";
  EXPECT_EQ(targets.sweepHosts[251], "10.0.0.254");
  EXPECT_EQ(targets.sweepHosts[252], "192.168.7.1");
  EXPECT_EQ(targets.sweepHosts.back(), "192.168.7.253");
  EXPECT_EQ(targets.broadcasts, (Texts{kLimitedBroadcast, "10.0.0.255", "192.168.7.255"}));
}

}  // namespace
}  // namespace orvane::camera
