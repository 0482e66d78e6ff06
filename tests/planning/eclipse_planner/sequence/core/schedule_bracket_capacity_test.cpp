/*
 * Pins how an exposure bracket is sized from the brightness spread of schedule rows. The row
 * helpers take an EV span from the rows that share an instant, bracketPlanFor turns a frame count
 * and a span into a step, and bracketCapacity gives the widest span with a frame count held to a
 * maximum.
 */
#include "planning/eclipse_planner/sequence/core/schedule_bracket_capacity.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::planning {
namespace {

const base::DateTime kTime = base::DateTime::utc(2027, 8, 2, 10, 0);

EclipseExposureRow rowAt(const base::DateTime& time, std::optional<double> bright, std::optional<double> dark) {
  EclipseExposureRow row;
  row.time = time;
  row.brightEv = bright;
  row.darkEv = dark;
  return row;
}

TEST(ScheduleBracketCapacityTest, StepsSpreadTheSpanWithinAThirdAndThreeEv) {
  struct Case {
    int frames;
    double span;
    BracketPlan expected;
  };
  // The step is span / (frames − 1), held to 1/3 … 3 EV: 4 / 2 = 2, 0.2 / 2 = 0.1 is raised to
  // 1/3, and 12 / 2 = 6 is cut to 3. Fewer than two frames make no bracket.
  const Case cases[] = {
      {3, 4, {true, 3, 2}},   {3, 0.2, {true, 3, 1.0 / 3}}, {3, 12, {true, 3, 3}},
      {5, 2, {true, 5, 0.5}}, {2, 0, {true, 2, 1.0 / 3}},   {1, 4, {false, 1, 0}},
      {0, 4, {false, 1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(bracketPlanFor(c.frames, c.span), c.expected) << c.frames << " " << c.span;
}

TEST(ScheduleBracketCapacityTest, SpansOfTheRows) {
  const base::DateTime later = kTime.add(base::Duration::seconds(5));
  const std::vector<EclipseExposureRow> rows = {
      rowAt(kTime, 10, std::nullopt), rowAt(kTime, 10, 7), rowAt(kTime, 4, 9), rowAt(later, 12, 4),
  };
  EXPECT_FALSE(rowBracketSpan(rows[0]));
  EXPECT_EQ(rowBracketSpan(rows[2]), 5);  // either side may be the brighter
  // Row 0 shares the instant but has no dark side, so it is passed over and row 1 gives 10 − 7 =
  // 3.
  EXPECT_EQ(firstRowSpanAt(rows, kTime), 3);
  EXPECT_EQ(widestRowSpanAt(rows, kTime), 5);
  EXPECT_EQ(widestRowSpanAt(rows, later), 8);
  EXPECT_FALSE(firstRowSpanAt(rows, kTime.add(base::Duration::seconds(1))));
  // Without a row at the instant the first span is absent, but the widest is 0.
  EXPECT_EQ(widestRowSpanAt(rows, kTime.add(base::Duration::seconds(1))), 0);
  // The same instant read in the device zone still matches.
  EXPECT_EQ(firstRowSpanAt(rows, kTime.toLocal()), 3);

  // 8 EV within five frames: five frames 2 EV apart.
  EXPECT_EQ(bracketCapacity(rows, 5), (BracketCapacity{8, 5}));
  EXPECT_EQ(bracketCapacity(rows, 3).frames, 3);
  EXPECT_EQ(bracketCapacity({}, 5), (BracketCapacity{0, 1}));
}

}  // namespace
}  // namespace orvane::planning
