/*
 * Checks the percent texts for a divider's position and for one step either way.
 */
#include "home/shell/core/workspace_divider_values.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

TEST(WorkspaceDividerValues, AnnouncesWholePercentsWithStepsClampedToTheRange) {
  struct Case {
    double fraction;
    const char* value;
    const char* increased;
    const char* decreased;
  };
  // Halves round up, so 12.5 is announced as 13%. A step is 5 points and stops at the ends: 98
  // goes to 100, 2 goes to 0.
  const Case cases[] = {
      {0.5, "50%", "55%", "45%"},   {0.98, "98%", "100%", "93%"}, {0.02, "2%", "7%", "0%"},
      {0.125, "13%", "18%", "8%"},  {0.0, "0%", "5%", "0%"},      {1.0, "100%", "100%", "95%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dividerValueText(c.fraction), c.value) << c.fraction;
    EXPECT_EQ(dividerSteppedValueText(c.fraction, 1), c.increased) << c.fraction;
    EXPECT_EQ(dividerSteppedValueText(c.fraction, -1), c.decreased) << c.fraction;
  }
}

}  // namespace
}  // namespace orvane::home
