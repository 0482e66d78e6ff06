#include "home/sky_search/search_year_start.h"

#include <gtest/gtest.h>

#include "platform/core/qt_zone_rules.h"
#include "support/scoped_time_zone.h"

namespace orvane::home {
namespace {

using platform::EphemerisTimezoneStatus;

TEST(SearchYearStart, IsNewYearsMidnightInTheDisplayZone) {
  orvane::testing::ScopedTimeZone device("America/New_York");
  platform::SelectedTimeZone zone(platform::systemZoneRules());

  EXPECT_EQ(searchYearStart(zone, 2025).toIso8601String(), "2025-01-01T00:00:00.000-05:00") << "the device's zone";

  zone.applyDisplayZone("Asia/Kathmandu", EphemerisTimezoneStatus::mapperConfirmed);
  EXPECT_EQ(searchYearStart(zone, 2025).toIso8601String(), "2025-01-01T00:00:00.000+05:45");

  zone.applyFixedOffsetZone(base::Duration::hours(-3));
  EXPECT_EQ(searchYearStart(zone, 1999).toIso8601String(), "1999-01-01T00:00:00.000-03:00");

  // A yearly search covers one whole year, a leap year one day more.
  zone.applyDisplayZone("Europe/Berlin", EphemerisTimezoneStatus::mapperConfirmed);
  const auto span = [&](int year) {
    return (searchYearStart(zone, year + 1).microsecondsSinceEpoch() - searchYearStart(zone, year).microsecondsSinceEpoch()) /
           base::Duration::kMicrosecondsPerDay;
  };
  EXPECT_EQ(span(2023), 365);
  EXPECT_EQ(span(2024), 366);
}

}  // namespace
}  // namespace orvane::home
