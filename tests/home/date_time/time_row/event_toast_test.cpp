/*
 * Checks the toast's opacity and rise as functions of its progress from 0 to 1.
 */
#include "home/date_time/time_row/ui/event_toast.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

TEST(EventToastTiming, IsFullyVisibleBetweenFadeInAndFadeOut) {
  struct Case {
    double seconds;
    double opacity;
  };
  const double total = EventToast::kDurationMs / 1000.0;
  // The fade in ends at 0.39 s and the fade out runs from 1.56 s to 2.6 s, so 0.195 s and 2.08 s
  // are the midpoints.
  const Case cases[] = {
      {0.0, 0.0}, {0.195, 0.5}, {0.39, 1.0}, {1.0, 1.0}, {1.56, 1.0}, {2.08, 0.5}, {2.6, 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(eventToastOpacity(c.seconds / total), c.opacity, 1e-9) << c.seconds;
  EXPECT_DOUBLE_EQ(eventToastRise(0), 0);
  EXPECT_DOUBLE_EQ(eventToastRise(1), 190);
  EXPECT_GT(eventToastRise(0.5), 95);  // easing out: most of the rise comes early
}

}  // namespace
}  // namespace orvane::home
