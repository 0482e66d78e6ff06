#include "planning/meteors/core/meteor_chart_full_screen_state.h"

#include <gtest/gtest.h>

#include "base/duration.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

class MeteorChartFullScreenStateTest : public ::testing::Test {
 protected:
  // A 662 px wide view: the plot spans x = 32..632, 600 px.
  MeteorChartFullScreenStateTest() { state.setAvailableWidth(662); }
  std::int64_t visibleSpan() const { return state.visibleEnd().difference(state.visibleStart()).inSeconds(); }

  DateTime start = DateTime::utc(2024, 8, 3);
  DateTime end = start + Duration::days(20);
  DateTime opening = start + Duration::days(9);
  MeteorChartFullScreenState state{start, end, opening};
};

TEST_F(MeteorChartFullScreenStateTest, OpensOnTheWholeRangeAtTheGivenInstant) {
  EXPECT_EQ(state.visibleStart(), start);
  EXPECT_EQ(state.visibleEnd(), end);
  EXPECT_EQ(state.selectedInstant(), opening);
  EXPECT_DOUBLE_EQ(state.plotWidth(), 600);
  state.setAvailableWidth(40);
  EXPECT_DOUBLE_EQ(state.plotWidth(), 1);
}

TEST_F(MeteorChartFullScreenStateTest, APinchStopsAtTwelveHoursAndAtTheWholeRange) {
  state.scaleStart(2, 332);
  state.scaleUpdate(2, 1000, 332);
  EXPECT_EQ(visibleSpan(), 43200);
  // The point under the fingers stays put: the middle of the range.
  EXPECT_EQ(state.visibleStart(), start + Duration::days(10) - Duration::hours(6));
  state.scaleStart(2, 332);
  state.scaleUpdate(2, 0.001, 332);
  EXPECT_EQ(state.visibleStart(), start);
  EXPECT_EQ(state.visibleEnd(), end);
  // A scale of 0 or less counts as 1.
  state.scaleStart(2, 332);
  state.scaleUpdate(2, 4, 332);
  const std::int64_t quarter = visibleSpan();
  EXPECT_EQ(quarter, 5 * 86400);
  state.scaleStart(2, 332);
  state.scaleUpdate(2, 0, 332);
  EXPECT_EQ(visibleSpan(), quarter);
  state.scaleUpdate(2, -3, 332);
  EXPECT_EQ(visibleSpan(), quarter);
}

TEST_F(MeteorChartFullScreenStateTest, ZoomingNearEitherEndKeepsTheWindowInsideWithItsSpan) {
  // Anchored at the range start, the fingers move to the right edge: the
  // window would start 5 days early, so it is shifted to the range start.
  state.scaleStart(2, 32);
  state.scaleUpdate(2, 4, 632);
  EXPECT_EQ(state.visibleStart(), start);
  EXPECT_EQ(state.visibleEnd(), start + Duration::days(5));
  // The same at the range end.
  state.doubleTap();
  state.scaleStart(2, 632);
  state.scaleUpdate(2, 4, 32);
  EXPECT_EQ(state.visibleEnd(), end);
  EXPECT_EQ(state.visibleStart(), end - Duration::days(5));
}

TEST_F(MeteorChartFullScreenStateTest, OneFingerMovesTheInstantWithinTheVisibleWindow) {
  state.scaleStart(1, 632);
  EXPECT_EQ(state.selectedInstant(), end);
  state.scaleUpdate(1, 1, 5000);
  EXPECT_EQ(state.selectedInstant(), end);
  state.scaleUpdate(1, 1, -40);
  EXPECT_EQ(state.selectedInstant(), start);
  state.scaleUpdate(1, 1, 182);
  EXPECT_EQ(state.selectedInstant(), start + Duration::days(5));
  // Zoomed, the fraction maps onto the visible window only.
  state.scaleStart(2, 32);
  state.scaleUpdate(2, 2, 32);
  state.scaleStart(1, 632);
  EXPECT_EQ(state.selectedInstant(), start + Duration::days(10));
}

TEST_F(MeteorChartFullScreenStateTest, ADoubleTapReturnsToTheOpeningView) {
  state.scaleStart(2, 100);
  state.scaleUpdate(2, 3, 300);
  state.scaleStart(1, 400);
  state.doubleTap();
  EXPECT_EQ(state.visibleStart(), start);
  EXPECT_EQ(state.visibleEnd(), end);
  EXPECT_EQ(state.selectedInstant(), opening);
}

TEST(MeteorChartFullScreenShortRangeTest, ARangeUnderTwelveHoursStaysWhole) {
  const DateTime start = DateTime::utc(2024, 8, 3);
  MeteorChartFullScreenState state(start, start + Duration::hours(6), start);
  state.setAvailableWidth(662);
  state.scaleStart(2, 300);
  state.scaleUpdate(2, 5, 300);
  EXPECT_EQ(state.visibleStart(), start);
  EXPECT_EQ(state.visibleEnd(), start + Duration::hours(6));
}

}  // namespace
}  // namespace orvane::planning
