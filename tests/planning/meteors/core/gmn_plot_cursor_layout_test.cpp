/*
 * Pins down where a cursor label box goes beside a point and how wide its text may be, with cases
 * at the very values where the placement switches.
 */
#include "planning/meteors/core/gmn_plot_cursor_layout.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(GmnPlotCursorLayoutTest, TheLabelBoxStaysBesideThePointAndInsideTheArea) {
  // Areas 200 high and a text block of 88 × 30 (box 100 × 38).
  struct Case {
    const char* name;
    double areaWidth;
    double x, y;
    GmnCursorLabelBox box;
  };
  // At (100, 100) the box starts 8 right of the point and ends 8 above it, so its top is 100 − 8 −
  // 38 = 54.
  const Case cases[] = {
      {"right of and above the point", 400, 100, 100, {108, 54, 100, 38}},
      {"ending at the right edge: kept 4 inside", 400, 292, 100, {296, 54, 100, 38}},
      {"would pass the right edge: flipped left", 400, 293, 100, {185, 54, 100, 38}},
      {"flipped with no room on the left: at 4", 150, 100, 100, {4, 54, 100, 38}},
      {"near the top: pushed down to 4", 400, 100, 20, {108, 4, 100, 38}},
      {"below the area: kept 4 above its foot", 400, 100, 300, {108, 158, 100, 38}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(placeGmnCursorLabel(c.x, c.y, c.areaWidth, 200, 88, 30), c.box) << c.name;
  }
}

TEST(GmnPlotCursorLayoutTest, ANarrowAreaLaysTheTextOutSixtyWideAndStartsTheBoxAt4) {
  // The limit is the area's width less 24 with a floor of 60: 84 gives exactly 60, 83 would give
  // 59.
  EXPECT_EQ(gmnCursorLabelTextLimit(400), 376);
  EXPECT_EQ(gmnCursorLabelTextLimit(84), 60);
  EXPECT_EQ(gmnCursorLabelTextLimit(83), 60);
  EXPECT_EQ(gmnCursorLabelTextLimit(30), 60);
  // A 60-wide text (box 72) in a 70-wide area: every placement ends at 4.
  for (const double x : {0.0, 35.0, 70.0}) EXPECT_EQ(placeGmnCursorLabel(x, 100, 70, 200, 60, 20).left, 4) << x;
}

}  // namespace
}  // namespace orvane::planning
