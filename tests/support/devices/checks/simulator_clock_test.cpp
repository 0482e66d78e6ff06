/*
 * Runs small coroutines against a SimulatorClock and records which ones woke and at what simulated
 * time. The coroutines hold references to the test's clock and result vector, so each test
 * declares those before the tasks that use them.
 */
#include "support/devices/simulator_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::testing::devices {
namespace {

QCoro::Task<> sleepThenNote(SimulatorClock& clock, std::chrono::milliseconds pause, std::vector<int>& woke, int id) {
  co_await clock.sleep(pause);
  woke.push_back(id);
}

TEST(SimulatorClock, SleepersWakeInOrderOfTheirEndsOnlyWhenTheClockPassesThem) {
  SimulatorClock clock;
  std::vector<int> woke;
  // QCoro tasks run at once up to their first suspension, so both sleeps are registered before the
  // clock moves. The longer sleep starts first, which tells waking by end from waking by start
  // order.
  auto late = sleepThenNote(clock, std::chrono::milliseconds(350), woke, 2);
  auto early = sleepThenNote(clock, std::chrono::milliseconds(100), woke, 1);
  EXPECT_EQ(clock.sleepers(), 2u);
  clock.advance(std::chrono::milliseconds(99));
  EXPECT_TRUE(woke.empty()) << "1 ms before the end";
  clock.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(woke, std::vector<int>{1}) << "at the end";
  clock.advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(woke, (std::vector<int>{1, 2}));
  EXPECT_EQ(clock.now(), std::chrono::milliseconds(1100));
  EXPECT_EQ(clock.sleepers(), 0u);
}

QCoro::Task<> retryThrice(SimulatorClock& clock, std::vector<std::chrono::milliseconds>& at) {
  for (int i = 0; i < 3; ++i) {
    co_await clock.sleep(std::chrono::milliseconds(350));
    at.push_back(clock.now());
  }
}

TEST(SimulatorClock, OneLongAdvanceRunsSleepsThatResumedSleepersStart) {
  SimulatorClock clock;
  std::vector<std::chrono::milliseconds> at;
  auto task = retryThrice(clock, at);
  // The second and third sleeps do not exist yet when this advance begins; 350 + 350 + 350 = 1050
  // puts the last end exactly on the new time.
  clock.advance(std::chrono::milliseconds(1050));
  EXPECT_EQ(at, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(350), std::chrono::milliseconds(700),
                                                        std::chrono::milliseconds(1050)}))
      << "each retry counts from the end of the one before";
  auto zero = clock.sleep(std::chrono::milliseconds(0));
  EXPECT_EQ(clock.sleepers(), 0u) << "a sleep that is already due does not wait";
}

}  // namespace
}  // namespace orvane::testing::devices
