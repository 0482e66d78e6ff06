/*
 * Checks the sweep that knocks on the addresses around the computer's own one and returns those
 * that answered. The own address and the knock are both replaced by coroutines that finish at
 * once, so no network is touched and the knocks can be counted exactly.
 */
#include "camera/search/wifi_candidate_addresses.h"

#include <gtest/gtest.h>

#include <set>

#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::runTask;

TEST(WifiCandidateAddresses, KnocksAroundTheOwnAddressUntilAGroupAnswers) {
  // Around 192.168.1.37 the list is 192.168.122.1, 192.168.1.1, the 254 hosts
  // of 192.168.0, then 192.168.1.2 on: 192.168.0.n is at index n + 1.
  struct Case {
    std::set<std::string> answering;
    std::size_t knocked;
    std::vector<std::string> found;
  };
  const std::vector<Case> cases{
      {{"192.168.0.9", "192.168.0.5", "192.168.122.1"}, 48, {"192.168.122.1", "192.168.0.5", "192.168.0.9"}},
      {{"192.168.0.46"}, 48, {"192.168.0.46"}},  // the last of the first group
      {{"192.168.0.47", "192.168.0.200"}, 96, {"192.168.0.47"}},
      // Nobody in the list answers: all 2 + 254 + 252 + 254 + 254 + 251 addresses are knocked on.
      {{"10.0.0.1"}, 1267, {}},
  };
  for (const Case& c : cases) {
    std::size_t knocked = 0;
    WifiSweepSettings settings;
    settings.ownAddress = []() -> QCoro::Task<std::optional<std::string>> { co_return "192.168.1.37"; };
    settings.knock = [&](QString host) -> QCoro::Task<bool> {
      ++knocked;
      co_return c.answering.contains(host.toStdString());
    };
    EXPECT_EQ(runTask(wifiCandidateAddresses(settings)), c.found);
    EXPECT_EQ(knocked, c.knocked);
  }
}

TEST(WifiCandidateAddresses, WithoutAnOwnAddressNothingIsKnockedOn) {
  bool knocked = false;
  WifiSweepSettings settings;
  settings.ownAddress = []() -> QCoro::Task<std::optional<std::string>> { co_return std::nullopt; };
  settings.knock = [&](QString) -> QCoro::Task<bool> {
    knocked = true;
    co_return true;
  };
  EXPECT_TRUE(runTask(wifiCandidateAddresses(settings)).empty());
  EXPECT_FALSE(knocked);
}

}  // namespace
}  // namespace orvane::camera
