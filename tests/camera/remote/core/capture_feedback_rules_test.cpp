/*
 * Checks the timing rule that decides whether an interval leaves enough time for a captured
 * picture to come back. slowestCaptureFeedbackMs keeps a running maximum, and
 * captureFeedbackFitsInterval compares such a time with the chosen interval.
 */
#include "camera/remote/core/capture_feedback_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace orvane::camera {
namespace {

TEST(CaptureFeedbackCadence, AnIntervalMustLeaveOnePointTwoTimesTheSlowestHandBack) {
  struct Case {
    std::optional<double> slowestMs;
    std::int64_t intervalMs;
    bool fits;
  };
  // The limit itself fits: 4000 × 1.2 = 4800 passes and 4799 does not. The assumed 15 s is already
  // the full limit, with no factor on top, or 15000 would fail.
  const Case cases[] = {
      {std::nullopt, 10000, false},  // before the first measurement 15 s are assumed
      {std::nullopt, 14999, false},
      {std::nullopt, 15000, true},
      {4000, 4800, true},
      {4000, 4799, false},
      {100, 120, true},
      {100, 119, false},
      {1234.5, 1482, true},  // 1481.4 rounded up
      {1234.5, 1481, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(captureFeedbackFitsInterval(c.slowestMs, c.intervalMs), c.fits)
        << c.slowestMs.value_or(-1) << " ms for " << c.intervalMs << " ms";
  }
}

TEST(CaptureFeedbackCadence, TheSlowestHandBackOnlyGrowsAndCountsAtLeastOneHundredMs) {
  // A first time of 40 ms is lifted to the floor of 100 ms, so a very quick first picture cannot
  // allow an interval under 120 ms.
  EXPECT_EQ(slowestCaptureFeedbackMs(std::nullopt, 40), 100);
  EXPECT_EQ(slowestCaptureFeedbackMs(std::nullopt, 100), 100);
  EXPECT_EQ(slowestCaptureFeedbackMs(std::nullopt, 2500), 2500);
  EXPECT_EQ(slowestCaptureFeedbackMs(2500, 900), 2500);
  EXPECT_EQ(slowestCaptureFeedbackMs(2500, 4000), 4000);
  EXPECT_EQ(slowestCaptureFeedbackMs(50, 20), 100) << "an older time below the floor is lifted too";
}

}  // namespace
}  // namespace orvane::camera
