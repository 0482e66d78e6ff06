/*
 * Checks that a drag adds offset divided by unit to the stored step, limited to 0 to 5.
 */
#include "home/date_time/core/viewfinder_panel_level.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

TEST(ViewfinderPanelLevel, ADragMovesTheStoredStepByItsUnitsWithinZeroAndFive) {
  struct Case {
    double step;
    bool dragging;
    double offset;
    double unit;
    double level;
  };
  // 100/74 lifts step 2 to about 3.35; 500/74 would take 4 past 10 and stops at 5. Without a drag
  // the offset is ignored, and a unit of 0 leaves the step alone instead of dividing.
  for (const Case& c : {Case{2, true, 100, 74, 2 + 100.0 / 74}, Case{2, false, 100, 74, 2}, Case{4, true, 500, 74, 5},
                        Case{1, true, -300, 74, 0}, Case{3, true, -74, 74, 2}, Case{2, true, 50, 0, 2}}) {
    EXPECT_DOUBLE_EQ(viewfinderTargetLevel(c.step, c.dragging, c.offset, c.unit), c.level)
        << c.step << " " << c.offset << "/" << c.unit;
  }
}

}  // namespace
}  // namespace orvane::home
