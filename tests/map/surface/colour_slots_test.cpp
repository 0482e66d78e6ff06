/*
 * Checks that the map's colour slots follow the applied theme palette and tell their listeners,
 * and that its text sizes are fixed multiples of the theme's base font size. The palette is shared
 * by the whole process, so the first test saves it, applies a changed copy and puts the saved one
 * back.
 */
#include "map/surface/colour_slots.h"

#include <gtest/gtest.h>

#include "common/settings/theme_state.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

TEST(ColourSlots, FollowEveryAppliedPalette) {
  const common::ThemePalette saved = common::currentPalette();
  EXPECT_EQ(statusBadColour().value(), saved.statusBad);
  common::ThemePalette changed = saved;
  changed.statusBad = common::ArgbColor{0xFF123456u};
  changed.background = common::ArgbColor{0xFF010203u};
  int heard = 0;
  const auto handle = statusBadColour().addListener([&] { ++heard; });
  common::applyThemePalette(changed);
  EXPECT_EQ(statusBadColour().value(), changed.statusBad);
  EXPECT_EQ(backgroundColour().value(), changed.background);
  EXPECT_EQ(surfaceAltColour().value(), changed.surfaceAlt);
  // Read before the saved palette returns, because that second change can reach the same listener.
  EXPECT_EQ(heard, 1);
  // EXPECT checks carry on after a failure, so this restore still runs; an ASSERT above would
  // return early and leave later tests the changed palette.
  common::applyThemePalette(saved);
  EXPECT_EQ(statusBadColour().value(), saved.statusBad);
}

TEST(TextSizeSteps, AreStepsOfTheThemesBaseSize) {
  QWidget context;
  const double base = platform::ui::Theme::of(&context).baseFontSize();
  EXPECT_DOUBLE_EQ(bodyTextSize(&context), base);
  EXPECT_DOUBLE_EQ(titleTextSize(&context), base * 1.15);
  EXPECT_DOUBLE_EQ(smallTextSize(&context), base * 0.72);
}

}  // namespace
}  // namespace orvane::map
