#include "camera/search/core/camera_candidate_addresses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvane::camera {
namespace {

std::vector<std::string> hostsOf(const std::string& subnet, const std::string& skipped = {}) {
  std::vector<std::string> hosts;
  for (int host = 1; host <= 254; ++host) {
    const std::string address = subnet + "." + std::to_string(host);
    if (address != skipped) hosts.push_back(address);
  }
  return hosts;
}

void append(std::vector<std::string>& list, const std::vector<std::string>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

TEST(CameraCandidateAddresses, AHomeNetworkSweepsItsBlockOfFourThenEveryRouter) {
  std::vector<std::string> expected{"192.168.122.1", "192.168.1.1"};
  append(expected, hostsOf("192.168.0"));
  for (int host = 2; host <= 254; ++host) {
    if (host != 37) expected.push_back("192.168.1." + std::to_string(host));
  }
  append(expected, hostsOf("192.168.2"));
  append(expected, hostsOf("192.168.3"));
  for (int n = 4; n <= 255; ++n) {
    if (n != 122) expected.push_back("192.168." + std::to_string(n) + ".1");
  }
  EXPECT_EQ(cameraCandidateAddresses("192.168.1.37"), expected);
}

TEST(CameraCandidateAddresses, PrivateRangesSweepTheirBlockAndOthersOnlyTheirOwnSubnet) {
  struct Case {
    const char* own;
    std::vector<std::string> subnets;
  };
  const std::vector<Case> cases{
      {"172.16.7.20", {"172.16.4", "172.16.5", "172.16.6", "172.16.7"}},
      {"172.31.8.2", {"172.31.8", "172.31.9", "172.31.10", "172.31.11"}},
      {"172.15.8.2", {"172.15.8"}},  // just below 16
      {"172.32.8.2", {"172.32.8"}},  // just above 31
      {"172.40.5.9", {"172.40.5"}},
      {"10.1.2.3", {"10.1.0", "10.1.1", "10.1.2", "10.1.3"}},
      {"10.0.255.3", {"10.0.252", "10.0.253", "10.0.254", "10.0.255"}},
      {"100.64.3.3", {"100.64.3"}},
  };
  for (const Case& c : cases) {
    const std::string own = c.own;
    const std::string router = own.substr(0, own.rfind('.')) + ".1";
    std::vector<std::string> expected{"192.168.122.1", router};
    for (const std::string& subnet : c.subnets) {
      for (const std::string& host : hostsOf(subnet, own)) {
        if (host != router) expected.push_back(host);
      }
    }
    EXPECT_EQ(cameraCandidateAddresses(own), expected) << own;
  }
}

TEST(CameraCandidateAddresses, TheCamerasOwnNetworkListsEachAddressOnce) {
  const auto list = cameraCandidateAddresses("192.168.122.5");
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[0], "192.168.122.1");
  EXPECT_EQ(list[1], "192.168.120.1") << "the router is the camera's own address, already first";
  EXPECT_EQ(std::count(list.begin(), list.end(), "192.168.122.1"), 1);
  EXPECT_EQ(std::count(list.begin(), list.end(), "192.168.122.5"), 0);
  // The 4 × 254 hosts of 192.168.120-123 and the 256 routers, which share 4, less the own address.
  EXPECT_EQ(list.size(), 4u * 254 + 256 - 4 - 1);
}

TEST(CameraCandidateAddresses, TextsThatAreNotFourPartsWithNumbersGiveNothing) {
  for (const char* own :
       {"", "192.168.1", "192.168.1.2.3", "fe80::1", "::ffff:192.168.1.2", "camera.local", "cam.era.lo.cal",
        "192.168.x.5", "192.+1.1.5", "192. 168.1.5", "192..1.5", "-10.1.1.5", "1234567890.1.1.1"}) {
    EXPECT_TRUE(cameraCandidateAddresses(own).empty()) << own;
  }
  // The fourth part is never read: an address with a port still names its subnet.
  EXPECT_EQ(cameraCandidateAddresses("192.168.1.37:15740").size(), cameraCandidateAddresses("192.168.1.37").size() + 1);
}

}  // namespace
}  // namespace orvane::camera
