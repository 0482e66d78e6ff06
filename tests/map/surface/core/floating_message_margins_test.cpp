#include "map/surface/core/floating_message_margins.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::map {
namespace {

TEST(FloatingMessageMargins, MessagesClimbAboveAPanelOfLessThanHalfTheWindow) {
  struct Case {
    double panel;
    double window;
    int bottom;
  };
  const Case cases[] = {
      {0, 800, 10},         // no panel
      {300, 800, 310},      // 10 above the panel
      {399.6, 800, 410},    // rounded
      {400, 800, 10},       // half the window: over the panel
      {600, 800, 10},       // taller still
      {-20, 800, 10},       // nonsense heights keep the plain margins
      {NAN, 800, 10},
      {300, 0, 10},         // no window yet
  };
  for (const Case& c : cases) {
    const FloatingMessageMargins m = floatingMessageMargins(c.panel, c.window);
    EXPECT_EQ(m, (FloatingMessageMargins{15, 5, 15, c.bottom})) << c.panel << " in " << c.window;
  }
}

}  // namespace
}  // namespace orvane::map
