#include "planning/sky_art/display_hour.h"

#include <gtest/gtest.h>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "planning/sky_art/core/sky_horizon_converter.h"

namespace orvane::planning {
namespace {

// The pole-star guide's hours follow the display zone, and a change of zone
// makes the hourly marks be worked out again.
TEST(DisplayHour, FollowsTheSelectedDisplayZone) {
  platform::SelectedTimeZone& zone = platform::SelectedTimeZone::instance();
  const std::int64_t start = 1767225600000;  // 2026-01-01 00:00 UTC
  zone.applyFixedOffsetZone(base::Duration::hours(9));
  EXPECT_EQ(displayHourOf(start), 9);
  const auto tokyo = poleStarHourMarks(start, &displayHourOf, 35.7, 139.7);
  EXPECT_EQ((*tokyo)[0][0].hour, 9);
  EXPECT_EQ((*tokyo)[0][23].hour, 8);
  zone.applyFixedOffsetZone(base::Duration::hours(-5));
  EXPECT_EQ(displayHourOf(start), 19);
  const auto shifted = poleStarHourMarks(start, &displayHourOf, 35.7, 139.7);
  EXPECT_NE(shifted, tokyo);
  EXPECT_EQ((*shifted)[0][0].hour, 19);
  zone.resetDisplayZoneToDevice();
}

}  // namespace
}  // namespace orvane::planning
