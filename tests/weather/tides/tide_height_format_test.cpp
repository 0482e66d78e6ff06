/*
 * Checks that tide heights given in metres come out as text in the unit system set in the
 * process-wide display settings, with two decimals unless asked otherwise.
 */
#include <gtest/gtest.h>

#include "common/settings/display_settings.h"
#include "weather/tides/tide_height_format.h"

namespace orvane::weather {
namespace {

using common::settings::DisplaySettings;
using common::settings::UnitSystem;

TEST(TideHeightFormat, MetresOrFeetByTheUnitSystem) {
  DisplaySettings& settings = DisplaySettings::instance();
  // Put back at the end, since the settings instance outlives this test.
  const UnitSystem before = settings.unitSystem();
  settings.setUnitSystem(UnitSystem::metric);
  EXPECT_EQ(formatTideHeight(1.234), "1.23 m");
  EXPECT_EQ(formatTideHeight(-0.5, 1), "-0.5 m");
  EXPECT_EQ(formatTideHeight(2, 0), "2 m");
  settings.setUnitSystem(UnitSystem::us);
  EXPECT_EQ(formatTideHeight(1.0), "3.28 ft");
  EXPECT_EQ(formatTideHeight(1.234, 1), "4.0 ft");
  EXPECT_EQ(formatTideHeight(-0.3), "-0.98 ft");
  settings.setUnitSystem(before);
}

}  // namespace
}  // namespace orvane::weather
