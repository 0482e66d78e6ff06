#include "planning/comets_meteors/core/comet_chart_gestures.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

TEST(CometChartGestures, TapPutsTheCursorUnderTheFinger) {
  const CometChartRange range{DateTime::utc(2026, 1, 1), DateTime::utc(2026, 1, 1) + Duration::days(100)};
  EXPECT_FALSE(cometChartTimeAt(range, 64, 40));
  EXPECT_EQ(cometChartTimeAt(range, 164, 10), range.start);   // left of the plot
  EXPECT_EQ(cometChartTimeAt(range, 164, 500), range.end);    // right of it
  EXPECT_EQ(cometChartTimeAt(range, 164, 84), range.start + Duration::days(50));
}

TEST(CometChartGestures, PinchZoomsPansAndStaysInside) {
  const DateTime start = DateTime::utc(2026, 1, 1);
  const CometChartRange full{start, start + Duration::days(100)};
  // Zooming in by 4 around the middle keeps the middle under the finger.
  const CometChartRange zoomed = cometPinchRange(full, full, 4, 0.5, 0.5);
  EXPECT_EQ(zoomed.start, start + Duration::days(50) - Duration::hours(300));
  EXPECT_EQ(zoomed.end.difference(zoomed.start), Duration::days(25));
  // Zooming in stops at 12 hours, out at the full range.
  EXPECT_EQ(cometPinchRange(full, full, 1e6, 0.5, 0.5).end.difference(cometPinchRange(full, full, 1e6, 0.5, 0.5).start),
            Duration::hours(12));
  EXPECT_EQ(cometPinchRange(zoomed, full, 0.01, 0.5, 0.5), full);
  // A scale of 0 is a pure pan; past either end the span is kept and pinned.
  const CometChartRange panned = cometPinchRange(zoomed, full, 0, 0.5, 0.9);
  EXPECT_EQ(panned.end.difference(panned.start), Duration::days(25));
  EXPECT_EQ(panned.start, zoomed.start - Duration::hours(240));
  const CometChartRange pinnedLeft = cometPinchRange({start + Duration::days(5), start + Duration::days(30)}, full, 1, 0.0, 1.0);
  EXPECT_EQ(pinnedLeft.start, full.start);
  EXPECT_EQ(pinnedLeft.end, full.start + Duration::days(25));
  const CometChartRange pinnedRight = cometPinchRange({start + Duration::days(70), start + Duration::days(95)}, full, 1, 1.0, 0.0);
  EXPECT_EQ(pinnedRight.end, full.end);
  EXPECT_EQ(pinnedRight.start, full.end - Duration::days(25));
}

TEST(CometChartGestures, AltitudeSamplesOnlyUpToThreeWeeks) {
  const DateTime start = DateTime::utc(2026, 1, 1);
  const auto exact = cometAltitudeSampleTimes({start, start + Duration::seconds(1'814'400)});
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->size(), 301u);
  EXPECT_EQ(exact->front(), start);
  EXPECT_EQ(exact->back(), start + Duration::seconds(1'814'400));
  EXPECT_FALSE(cometAltitudeSampleTimes({start, start + Duration::seconds(1'814'401)}));
}

}  // namespace
}  // namespace orvane::planning
