/*
 * Pins the values written into a calendar event: the order of the targets, the location text in
 * its two separators, and lead times cut to whole minutes. Each expectation compares a pure
 * function or constant with a literal, except the converted location, which is built from the
 * conversion itself.
 */
#include "home/menu/core/calendar_event_fields.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace orvane::home {
namespace {

using common::HomeMapTileCoordinateSystem;

TEST(CalendarEventFields, TargetsInTheirOrder) {
  EXPECT_EQ(kCalendarTargets, (std::array{CalendarTarget::localCalendar, CalendarTarget::google,
                                          CalendarTarget::outlook, CalendarTarget::icsFile}));
}

TEST(CalendarEventFields, LocationWithSixDecimalsInWgs84) {
  const common::GeoPoint alps{46.5585123, 7.9853456};
  EXPECT_EQ(calendarEventLocation(alps), "46.558512, 7.985346");
  EXPECT_EQ(calendarEventGeo(alps), "46.558512;7.985346");
  EXPECT_EQ(calendarEventLocation({-33.8688, 151.2093}), "-33.868800, 151.209300");

  // A point held in GCJ-02 (Beijing) is written in WGS-84, which lies a few
  // hundred metres away; outside China nothing moves.
  const common::GeoPoint beijingGcj{39.9087, 116.3975};
  // The expected text comes from the shared conversion, so this checks that it is applied, not how
  // exact it is. The inequality below keeps the check from passing if the conversion moved
  // nothing.
  const common::GeoPoint beijingWgs = common::gcj02ToWgs84(beijingGcj);
  char expected[64];
  std::snprintf(expected, sizeof expected, "%.6f, %.6f", beijingWgs.latitude, beijingWgs.longitude);
  EXPECT_EQ(calendarEventLocation(beijingGcj, HomeMapTileCoordinateSystem::gcj), expected);
  EXPECT_NE(calendarEventLocation(beijingGcj, HomeMapTileCoordinateSystem::gcj), calendarEventLocation(beijingGcj));
  EXPECT_EQ(calendarEventLocation(alps, HomeMapTileCoordinateSystem::gcj), calendarEventLocation(alps));
}

TEST(CalendarEventFields, LeadTimesInWholeMinutes) {
  // Seconds are divided down, not rounded: 59 gives 0, 119 gives 1 and 86399 gives 1439.
  EXPECT_EQ(storedLeadMinutes({0, 59, 60, 119, 3600, 86399}), (std::vector<std::int64_t>{0, 0, 1, 1, 60, 1439}));
  EXPECT_EQ(defaultLeadMinutes({std::chrono::minutes(15), std::chrono::hours(1), std::chrono::seconds(90)}),
            (std::vector<std::int64_t>{15, 60, 1}));
}

}  // namespace
}  // namespace orvane::home
