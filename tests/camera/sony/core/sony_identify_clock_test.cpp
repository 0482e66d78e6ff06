/*
 * Checks the wait that is still due after a camera at some address was identified. The clock keeps
 * the latest identify time per address and is handed the current time in microseconds, so no test
 * has to sleep.
 */
#include "camera/sony/core/sony_identify_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::camera {
namespace {

using std::chrono::milliseconds;

TEST(SonyIdentifyClock, AFullConnectionWaitsOutTwoSecondsAfterAnIdentify) {
  constexpr std::int64_t kAt = 1'800'000'000'000'000;
  struct Case {
    std::int64_t passedMicros;
    std::optional<milliseconds> wait;
  };
  // The rest is cut to whole milliseconds: after 500'400 µs, 1'499'600 µs remain, giving 1499 ms.
  // Just before the end the wait is 0 ms but still present; from 2'000'000 µs on there is none.
  const std::vector<Case> cases{
      {0, milliseconds(2000)},          {500'000, milliseconds(1500)},
      {500'400, milliseconds(1499)},  // whole milliseconds
      {1'999'000, milliseconds(1)},     {1'999'999, milliseconds(0)},
      {2'000'000, std::nullopt},        {3'000'000, std::nullopt},
      {-5'000'000, milliseconds(2000)},  // the system time went back
  };
  SonyIdentifyClock clock;
  clock.noteIdentified("192.168.122.1", kAt);
  for (const Case& c : cases) {
    EXPECT_EQ(clock.settlingWait("192.168.122.1", kAt + c.passedMicros), c.wait) << c.passedMicros;
  }
  EXPECT_EQ(clock.settlingWait("192.168.122.2", kAt), std::nullopt) << "another address";
  clock.noteIdentified("192.168.122.1", kAt + 10'000'000);
  EXPECT_EQ(clock.settlingWait("192.168.122.1", kAt + 10'500'000), milliseconds(1500)) << "the latest identify counts";
}

}  // namespace
}  // namespace orvane::camera
