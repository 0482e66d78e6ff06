/*
 * Checks how a place's coordinates lead to a time zone and from there to an offset or a local
 * reading of an instant. A lookup turns the coordinates into a rounded text key, answers from its
 * cache if it can, and otherwise asks the zone rules and keeps the answer, even when it is none.
 * Fake rules count the searches and supply made-up offsets, while the system's rules serve where
 * real zones are read. If no zone is found, the offset comes from the longitude.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "platform/core/qt_zone_rules.h"
#include "support/log_capture.h"
#include "support/scoped_time_zone.h"
#include "base/fake_zone_rules.h"

namespace orvane::astro {
namespace {

using base::DateTime;
using testing::FakeZoneRules;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PlaceZoneCacheKey, FourDecimalsCorrectlyRounded) {
  struct Case {
    double latitude, longitude;
    const char* key;
  };
  // Rounding follows the binary value of the double, not the decimal as typed: 0.00015 is stored
  // just below the half and gives 0.0001, while 1.00005 is stored just above it and gives 1.0001.
  // A negative value that rounds to zero keeps its sign, so its key differs from that of plain
  // zero.
  const Case cases[] = {
      {52.52, 13.405, "52.5200,13.4050"},          {-33.8688, 151.2093, "-33.8688,151.2093"},
      {52.52001, 13.40499, "52.5200,13.4050"},     {52.52004, 13.40501, "52.5200,13.4050"},
      {-0.00001, 0.0, "-0.0000,0.0000"},           {89.99995, -179.99995, "89.9999,-180.0000"},
      {1.00005, 0.00015, "1.0001,0.0001"},  {1e300, 0.0, nullptr},
  };
  for (const Case& c : cases) {
    const std::string key = placeZoneCacheKey(c.latitude, c.longitude);
    if (c.key) {
      EXPECT_EQ(key, c.key);
    } else {
      // 1e300 has 301 digits before the point, then come the point and four decimals, the comma,
      // and 0.0000 for the longitude, 313 characters in all.
      EXPECT_EQ(key.size(), 301u + 5u + 1u + 6u) << "a huge value is written out in full";
    }
  }
}

TEST(PlaceZoneLookup, FindsTheOfflineZoneInTheDatabaseAndCachesItByPlace) {
  PlaceZoneLookup lookup(platform::systemZoneRules());
  const auto zone = lookup.lookupTimeZoneId(52.52001, 13.40499);
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->name(), "Europe/Berlin");
  EXPECT_EQ(lookup.lookupTimeZoneId(52.52004, 13.40501), zone) << "the same key, the cached zone";
  EXPECT_EQ(lookup.cacheSize(), 1u);

  for (const auto& [lat, lng] : {std::pair<std::optional<double>, std::optional<double>>{std::nullopt, 13.4},
                                 {52.5, std::nullopt},
                                 {kNaN, 13.4},
                                 {52.5, kInf},
                                 {std::nullopt, std::nullopt}}) {
    EXPECT_FALSE(lookup.lookupTimeZoneId(lat, lng));
  }
  EXPECT_EQ(lookup.cacheSize(), 1u) << "missing and non-finite coordinates are not cached";
}

TEST(PlaceZoneLookup, AnUnknownZoneIsCachedAsNone) {
  auto rules = std::make_shared<FakeZoneRules>(std::map<std::string, std::int32_t, std::less<>>{});
  PlaceZoneLookup lookup(rules);
  orvane::testing::LogCapture log;
  // The rules know no zone at all, so the name found for this place leads nowhere. That result
  // must be stored too, or each call would search and log again.
  EXPECT_FALSE(lookup.lookupTimeZoneId(10.0, 10.0));
  EXPECT_FALSE(lookup.lookupTimeZoneId(10.0, 10.0));
  EXPECT_EQ(rules->findCount, 1) << "the second call is answered from the cache";
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("Africa/Lagos"));
}

TEST(PlaceZoneLookup, AFullCacheIsEmptiedWhole) {
  auto rules = std::make_shared<FakeZoneRules>(std::map<std::string, std::int32_t, std::less<>>{{"Etc/GMT", 0}});
  PlaceZoneLookup lookup(rules);
  // Steps of 0.001 degrees stay distinct at four decimals, so each call adds one entry and the
  // loop ends one short of the limit.
  for (std::size_t i = 0; i < PlaceZoneLookup::kCacheLimit - 1; ++i) lookup.lookupTimeZoneId(0.001 * i, 0.0);
  EXPECT_EQ(lookup.cacheSize(), 4095u);
  lookup.lookupTimeZoneId(-1.0, 0.0);
  EXPECT_EQ(lookup.cacheSize(), 4096u);
  lookup.lookupTimeZoneId(-1.0, 0.0);
  EXPECT_EQ(lookup.cacheSize(), 4096u) << "a known key does not empty it";
  lookup.lookupTimeZoneId(-2.0, 0.0);
  // The cache may stand at the limit; the next new key clears it and is then stored itself, which
  // leaves one entry.
  EXPECT_EQ(lookup.cacheSize(), 1u);
}

TEST(PlaceZoneLookup, OffsetHoursInWholeMinutesOrFromTheLongitude) {
  const base::DateTime when = base::DateTime::utc(2024, 6, 1);
  {
    // The offsets are in seconds and partly unlike the real ones, which shows that the rules
    // decide and not the longitude: 20700 s is 345 minutes or 5.75 h, and 3208 s is 53 minutes
    // with 28 s dropped.
    auto rules = std::make_shared<FakeZoneRules>(std::map<std::string, std::int32_t, std::less<>>{
        {"Asia/Kathmandu", 20700}, {"Atlantic/Azores", -12600}, {"Europe/Berlin", 3208}});
    PlaceZoneLookup lookup(rules);
    EXPECT_EQ(lookup.computeTimeZoneOffsetHours(when, 27.7, 85.3), 5.75);
    EXPECT_EQ(lookup.computeTimeZoneOffsetHours(when, 47.6, -45.0), -3.5);
    EXPECT_EQ(lookup.computeTimeZoneOffsetHours(when, 52.5, 13.4), 53.0 / 60.0) << "seconds are truncated";
  }
  auto noZones = std::make_shared<FakeZoneRules>(std::map<std::string, std::int32_t, std::less<>>{});
  PlaceZoneLookup lookup(noZones);
  struct Case {
    double longitude, hours;
  };
  // Fifteen degrees make an hour, rounded to the nearest with halves away from zero: -7.5 gives
  // -0.5 and so -1. A longitude of 220 gives 14.67, which would round to 15 but is held at 14.
  for (const Case& c : {Case{-7.5, -1.0}, Case{7.5, 1.0}, Case{179.9, 12.0}, Case{-180.0, -12.0}, Case{220.0, 14.0}}) {
    EXPECT_EQ(lookup.computeTimeZoneOffsetHours(when, 0.0, c.longitude), c.hours) << c.longitude;
  }
  EXPECT_THROW(lookup.computeTimeZoneOffsetHours(when, 0.0, kNaN), std::invalid_argument);
}

TEST(PlaceZone, ReadsInstantsInItsZoneOrTheDevices) {
  // Fixes the device's zone for this test, so the expected text does not depend on the machine
  // that runs it.
  orvane::testing::ScopedTimeZone device("America/New_York");
  const std::int64_t ms = base::DateTime::utc(2024, 7, 4, 13, 30).millisecondsSinceEpoch();
  EXPECT_EQ(PlaceZone::device().makeZonedDateTime(ms).toIso8601String(), "2024-07-04T09:30:00.000-04:00");
  const PlaceZone kathmandu{platform::systemZoneRules()->findZone("Asia/Kathmandu")};
  EXPECT_EQ(kathmandu.makeZonedDateTime(ms).toIso8601String(), "2024-07-04T19:15:00.000+05:45");

  // At the last instant a DateTime can hold, Tokyo's clock, nine hours ahead of UTC, would already
  // be past the range, while New York's, behind UTC, still fits.
  const std::int64_t lastMs = base::DateTime::kMaxMicrosecondsSinceEpoch / 1000;
  const PlaceZone tokyo{platform::systemZoneRules()->findZone("Asia/Tokyo")};
  EXPECT_EQ(tokyo.makeZonedDateTime(lastMs), PlaceZone::device().makeZonedDateTime(lastMs))
      << "past the range in the zone: the device's reading";
  EXPECT_THROW(kathmandu.makeZonedDateTime(lastMs + 1), std::out_of_range);
}

}  // namespace
}  // namespace orvane::astro
