/*
 * Checks the shading at the panel's edge as plain numbers. The fraction sets height and opacity
 * and is held between 0 and 1, while the palette changes only the three strengths.
 */
#include "home/date_time/core/panel_edge_shade_look.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

TEST(PanelEdgeShadeLookTest, NothingAtZeroAndAShareOfTwelvePixelsAbove) {
  // A negative fraction is treated like zero and gives no negative height.
  for (const double fraction : {0.0, -0.2}) {
    const PanelEdgeShadeLook look = panelEdgeShadeLook(fraction, true);
    EXPECT_FALSE(look.visible);
    EXPECT_EQ(look.height, 0);
  }
  const PanelEdgeShadeLook half = panelEdgeShadeLook(0.5, true);
  EXPECT_TRUE(half.visible);
  // Half of the full 12 pixels; a fraction of 1.5 below is cut to 1 and gives 12, not 18.
  EXPECT_DOUBLE_EQ(half.height, 6);
  EXPECT_DOUBLE_EQ(half.opacity, 0.5);
  const PanelEdgeShadeLook over = panelEdgeShadeLook(1.5, false);
  EXPECT_DOUBLE_EQ(over.height, 12);
  EXPECT_DOUBLE_EQ(over.opacity, 1);
}

TEST(PanelEdgeShadeLookTest, ThePaletteSetsTheShadowLineAndGlowStrengths) {
  struct Case {
    bool dark;
    double shadow, line, glow;
  };
  for (const Case& c : {Case{true, 0.23, 0.72, 0.24}, Case{false, 0.09, 0.86, 0.20}}) {
    const PanelEdgeShadeLook look = panelEdgeShadeLook(1, c.dark);
    EXPECT_DOUBLE_EQ(look.shadowTopOpacity, c.shadow);
    EXPECT_DOUBLE_EQ(look.lineOpacity, c.line);
    EXPECT_DOUBLE_EQ(look.glowOpacity, c.glow);
    // From here on the values are the same for both palettes. The hold points mirror each other,
    // 0.16 from either end.
    EXPECT_DOUBLE_EQ(look.shadowInset, 6);
    EXPECT_DOUBLE_EQ(look.shadowHeight, 5);
    EXPECT_DOUBLE_EQ(look.lineTop, 1);
    EXPECT_DOUBLE_EQ(look.lineHeight, 2);
    EXPECT_DOUBLE_EQ(look.lineInset, 6);
    EXPECT_DOUBLE_EQ(look.lineHoldFrom, 0.16);
    EXPECT_DOUBLE_EQ(look.lineHoldTo, 0.84);
    EXPECT_DOUBLE_EQ(look.glowBlur, 10);
    EXPECT_DOUBLE_EQ(look.glowSpread, 1.5);
  }
}

}  // namespace
}  // namespace orvane::home
