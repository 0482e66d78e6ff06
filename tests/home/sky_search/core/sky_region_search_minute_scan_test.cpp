// The year-long Moon search against a plain scan of every minute of the
// year: the Moon's position and disc straight from the astronomy engine,
// each minute looked at on its own against the framing as it is defined on
// the sky (a box in azimuth and altitude, a circle of great-circle radius;
// the whole disc inside, or the centre), worked out here on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/zone_offset_hours.h"
#include "home/sky_search/core/sky_region_search.h"

namespace orvane::home {
namespace {

using base::ZonedDateTime;
using common::SkyFraming;

constexpr std::int64_t kMinute = 60'000'000;
constexpr std::int64_t kSecond = 1'000'000;
// The sky turns an altitude by at most 15° an hour times the cosine of the
// latitude; the Moon's own motion adds under 0.01° a minute.
constexpr double kMoonAltitudeDegreesPerMinute = 0.3;
// The search narrows a step's framing for the disc at the higher of the
// step's two altitudes, where an azimuth edge moves in by up to 0.03°: its
// windows may start or end that many seconds inside the minute scan's.
constexpr std::int64_t kNarrowingSlack = 10 * kSecond;

struct Place {
  std::string what;
  double latitude;
  double longitude;
  int offsetSeconds;
  int year;
  SkyFraming framing;
};

void PrintTo(const Place& p, std::ostream* os) { *os << p.what; }

ZonedDateTime at(const Place& p, std::int64_t micros) { return ZonedDateTime(micros, p.offsetSeconds); }

std::string text(const Place& p, std::int64_t micros) { return at(p, micros).toIso8601String(); }

astro::MoonSkyState moonAt(const Place& p, std::int64_t micros) {
  const ZonedDateTime t = at(p, micros);
  return astro::computeMoonSkyState(p.latitude, p.longitude, static_cast<int>(t.year()), t.month(), t.day(), t.hour(),
                                    t.minute(), t.second() + t.millisecond() / 1000.0, astro::timeZoneOffsetHours(t),
                                    0);
}

constexpr double kRadians = std::numbers::pi / 180;

// The great-circle separation (degrees) of two directions, from their unit
// vectors (north, east, up); the arctangent keeps small separations exact.
double separation(double azimuth1, double altitude1, double azimuth2, double altitude2) {
  const auto unit = [](double azimuth, double altitude) {
    return std::array<double, 3>{std::cos(altitude * kRadians) * std::cos(azimuth * kRadians),
                                 std::cos(altitude * kRadians) * std::sin(azimuth * kRadians),
                                 std::sin(altitude * kRadians)};
  };
  const std::array<double, 3> a = unit(azimuth1, altitude1);
  const std::array<double, 3> b = unit(azimuth2, altitude2);
  const double cross = std::hypot(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
  return std::atan2(cross, a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / kRadians;
}

// Whether the Moon (its centre, or its whole disc) is inside the framing. A
// disc of radius r at altitude h reaches asin(sin r / cos h) of azimuth to
// either side of its centre.
bool moonInside(const SkyFraming& f, const astro::MoonSkyState& m) {
  const double radius = f.wholeDisc ? m.semiDiameter : 0;
  if (!f.rectangular) {
    return separation(m.azimuth, m.altitude, f.centreAzimuth, f.centreAltitude) + radius <= f.halfWidth;
  }
  const double azimuthReach =
      std::asin(std::min(std::sin(radius * kRadians) / std::cos(m.altitude * kRadians), 1.0)) / kRadians;
  return std::abs(std::remainder(m.azimuth - f.centreAzimuth, 360.0)) + azimuthReach <= f.halfWidth &&
         std::abs(m.altitude - f.centreAltitude) + radius <= f.halfHeight;
}

bool moonInside(const Place& p, std::int64_t micros) { return moonInside(p.framing, moonAt(p, micros)); }

// The first and last minute of a run of minutes with the Moon inside.
struct MinuteWindow {
  std::int64_t first;
  std::int64_t last;
};

std::vector<MinuteWindow> scanMinutes(const Place& p, std::int64_t from, std::int64_t to) {
  const double halfHeight = p.framing.rectangular ? p.framing.halfHeight : p.framing.halfWidth;
  const double lowest = p.framing.centreAltitude - halfHeight;
  const double highest = p.framing.centreAltitude + halfHeight;
  std::vector<MinuteWindow> windows;
  bool inside = false;
  for (std::int64_t t = from; t <= to;) {
    const astro::MoonSkyState moon = moonAt(p, t);
    if (moonInside(p.framing, moon)) {
      if (!inside) windows.push_back({t, t});
      windows.back().last = t;
      inside = true;
      t += kMinute;
      continue;
    }
    inside = false;
    // Minutes in which the Moon cannot reach the framing's altitudes are left out.
    const double gap = std::max({lowest - moon.altitude, moon.altitude - highest, 0.0});
    t += kMinute * std::max<std::int64_t>(1, static_cast<std::int64_t>(gap / kMoonAltitudeDegreesPerMinute));
  }
  return windows;
}

bool holdsAWholeMinute(std::int64_t origin, std::int64_t start, std::int64_t end) {
  const std::int64_t firstMinute = origin + (start - origin + kMinute - 1) / kMinute * kMinute;
  return firstMinute <= end;
}

const std::vector<Place> kPlaces{
    {"Zurich, the whole disc through a frame in the south", 47.37, 8.54, 3600, 2025, {180, 25, true, 20, 10, true}},
    {"Cape Town, the whole disc through a wide frame in the north", -33.92, 18.42, 7200, 2025,
     {0, 30, true, 25, 8, true}},
    // On 1 December the Moon culminates at 55.1°: its centre is above 55°
    // from 21:04 to 21:29 only, between the samples at 21:00 and 21:30.
    {"Zurich, the centre through a frame whose lower edge the Moon culminates just above", 47.37, 8.54, 3600, 2025,
     {180, 60, true, 30, 5, false}},
    // Across, a circle this high spans 1 / cos(50°) times its radius in degrees of azimuth.
    {"Cape Town, the whole disc through a circle high in the north", -33.92, 18.42, 7200, 2025,
     {0, 50, false, 12, 12, true}},
};

// One place per test, so that each year's scan runs in a process of its own.
class SkyRegionSearchMinuteScan : public ::testing::TestWithParam<Place> {};

TEST_P(SkyRegionSearchMinuteScan, TheYearsMoonWindowsAreTheMinuteScansWindows) {
  static const SkySampler sampler(SkySampleLabels{}, {});
  {
    const Place& p = GetParam();
    SCOPED_TRACE(p.what);
    SkyRegionQuery q;
    q.target = SkySearchTarget::moon;
    q.framing = p.framing;
    q.latitude = p.latitude;
    q.longitude = p.longitude;
    q.start = ZonedDateTime::fromWallClock({p.year, 1, 1}, p.offsetSeconds);
    q.span = base::Duration::microseconds(ZonedDateTime::fromWallClock({p.year + 1, 1, 1}, p.offsetSeconds)
                                              .microsecondsSinceEpoch() -
                                          q.start.microsecondsSinceEpoch());
    SkyRegionSearch search(sampler, q);
    search.runToEnd();
    const std::vector<SkySearchResult>& found = search.results();
    const std::int64_t from = q.start.microsecondsSinceEpoch();
    const std::vector<MinuteWindow> minutes = scanMinutes(p, from, from + q.span.inMicroseconds());
    ASSERT_GE(minutes.size(), 50u) << "the Moon passes the framing on many days of the year";

    for (const SkySearchResult& r : found) {
      const std::int64_t start = r.start.microsecondsSinceEpoch();
      const std::int64_t end = r.end.microsecondsSinceEpoch();
      SCOPED_TRACE(text(p, start) + " to " + text(p, end));
      // No window without the Moon in it.
      EXPECT_TRUE(moonInside(p, start));
      EXPECT_TRUE(moonInside(p, r.bestTime.microsecondsSinceEpoch()));
      EXPECT_TRUE(moonInside(p, end));
      const auto overlaps = std::count_if(minutes.begin(), minutes.end(), [&](const MinuteWindow& m) {
        return m.first <= end + kMinute && m.last >= start - kMinute;
      });
      EXPECT_EQ(overlaps, holdsAWholeMinute(from, start, end) ? 1 : 0)
          << "one run of minutes, unless the window falls between two minutes";
    }
    for (const MinuteWindow& m : minutes) {
      SCOPED_TRACE("minutes " + text(p, m.first) + " to " + text(p, m.last));
      std::vector<SkySearchResult> matching;
      std::copy_if(found.begin(), found.end(), std::back_inserter(matching), [&](const SkySearchResult& r) {
        return r.start.microsecondsSinceEpoch() <= m.last + kMinute &&
               r.end.microsecondsSinceEpoch() >= m.first - kMinute;
      });
      ASSERT_EQ(matching.size(), 1u);
      const std::int64_t start = matching[0].start.microsecondsSinceEpoch();
      const std::int64_t end = matching[0].end.microsecondsSinceEpoch();
      // The window begins in the minute before the first inside, or at the
      // year's start, and ends in the minute after the last.
      EXPECT_GT(start, m.first - kMinute);
      EXPECT_LE(start, m.first + kNarrowingSlack);
      EXPECT_GE(end, m.last - kNarrowingSlack);
      EXPECT_LT(end, m.last + kMinute);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Places, SkyRegionSearchMinuteScan, ::testing::ValuesIn(kPlaces));

}  // namespace
}  // namespace orvane::home
