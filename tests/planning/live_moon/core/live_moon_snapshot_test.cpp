/*
 * Checks the snapshot of the Moon for one instant and place against independent values from the
 * astronomy engine and ERFA. A live snapshot searches for the coming phases, apsides, eclipse,
 * rise and set; given an earlier snapshot as its last argument, the builder makes a frame that
 * copies the slow results and recomputes what changes with time. The tests cover both paths, the
 * age on either side of a new Moon, the fallback where the Moon does not set, and the turn of the
 * disc.
 */
#include "planning/live_moon/core/live_moon_snapshot.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/moon_phase_search.h"
#include "astronomy/engine/observer.h"
#include "base/angle_math.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kHour = 3600000;
constexpr double kRadians = 3.14159265358979323846 / 180.0;

std::int64_t millisOf(const astro::AstroTime& time) { return epochMillisOfUtDays(time.ut()); }

// Phase 0 is the new Moon. New Moons are less than 30 days apart, so a 40-day window holds one and
// the result can be dereferenced.
std::int64_t newMoonAfter(std::int64_t start) {
  return millisOf(*astro::searchMoonPhase(astro::AstroTime(utDaysOfEpochMillis(start)), 0, 40));
}

// A live snapshot to hand to frames, so the frame-only tests skip the slow searches.
const LiveMoonSnapshot& kFrameSource() {
  // Built once on first use and then shared, so it must stay unchanged between tests.
  static const LiveMoonSnapshot live =
      buildLiveMoonSnapshot(base::ZonedDateTime::utc(2026, 4, 1).millisecondsSinceEpoch(), 35.7, 139.7);
  return live;
}

TEST(LiveMoonSnapshot, CountsTheAgeFromTheLastNewMoonOnBothSidesOfIt) {
  const std::int64_t newMoon = newMoonAfter(base::ZonedDateTime::utc(2026, 5, 1).millisecondsSinceEpoch());
  const LiveMoonSnapshot after = buildLiveMoonSnapshot(newMoon + 3 * kHour, 47.4, 8.5);
  // Three hours are 3 / 24 = 0.125 days. Three hours before the same new Moon the age still counts
  // from the one before, so it is nearly a whole lunation and not a negative number.
  EXPECT_NEAR(after.ageDays, 0.125, 1e-6);
  const LiveMoonSnapshot before = buildLiveMoonSnapshot(newMoon - 3 * kHour, 47.4, 8.5);
  EXPECT_GT(before.ageDays, 29.0);
  EXPECT_LE(before.ageDays, 29.54);
}

TEST(LiveMoonSnapshot, GathersTheInstantAndTheComingEvents) {
  const std::int64_t time = base::ZonedDateTime::utc(2026, 9, 12, 21, 30).millisecondsSinceEpoch();
  const LiveMoonSnapshot s = buildLiveMoonSnapshot(time, 46.0, 7.5, 400);
  EXPECT_EQ(s.time, time);
  // By the formula below, 0 means fully lit and 180 dark. This is the reverse of the elongation
  // from moonPhase, which is 0 at new Moon.
  EXPECT_GE(s.phaseAngle, 0);
  EXPECT_LT(s.phaseAngle, 360);
  // The lit fraction of a sphere lit from an angle: (1 + cos phase angle) / 2,
  // to the small difference between elongation and the true phase angle.
  EXPECT_NEAR(s.litFraction, (1 + std::cos(s.phaseAngle * kRadians)) / 2, 0.01);
  EXPECT_EQ(s.constellationSymbol.size(), 3u);
  EXPECT_FALSE(s.constellationName.empty());
  EXPECT_LE(s.moonrise, s.transit + 86400000);
  EXPECT_GE(s.moonset, s.transit);
  // The Moon crosses the meridian roughly 50 minutes later each day, so successive transits lie
  // about 24.8 hours apart and 26 hours leaves some margin.
  EXPECT_LE(std::abs(s.transit - time), 26 * kHour);
  double previousTime = static_cast<double>(time);
  double targets = 0;
  for (const LiveMoonPhaseEntry& phase : s.nextPhases) {
    EXPECT_GE(static_cast<double>(phase.time), previousTime);
    EXPECT_LT(phase.time - time, 31LL * 24 * kHour);
    previousTime = static_cast<double>(phase.time);
    targets += phase.targetDegrees;
  }
  // Which phase comes first depends on the date, so the targets are summed rather than compared by
  // position.
  EXPECT_DOUBLE_EQ(targets, 0 + 90 + 180 + 270);
  EXPECT_NE(s.apsides[0].kind, s.apsides[1].kind);
  EXPECT_GT(millisOf(s.apsides[0].time), time);
  EXPECT_GT(millisOf(s.apsides[1].time), millisOf(s.apsides[0].time));
  EXPECT_GT(millisOf(s.nextEclipse.peak), time);
  EXPECT_DOUBLE_EQ(s.brightLimbForDrawing, s.skyState.brightLimbAngle);
  EXPECT_NEAR(s.apparentDiameter, 2 * s.skyState.semiDiameter, 0.01);
}

TEST(LiveMoonSnapshot, AFrameCopiesTheSlowResultsAndAgesByElongation) {
  const std::int64_t time = base::ZonedDateTime::utc(2026, 2, 3, 4).millisecondsSinceEpoch();
  const LiveMoonSnapshot live = buildLiveMoonSnapshot(time, -33.9, 151.2);
  const LiveMoonSnapshot frame = buildLiveMoonSnapshot(time + 6 * kHour, -33.9, 151.2, 0, &live);
  EXPECT_EQ(frame.time, time + 6 * kHour);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(frame.nextPhases[i].time, live.nextPhases[i].time);
  EXPECT_EQ(frame.moonrise, live.moonrise);
  EXPECT_EQ(frame.moonset, live.moonset);
  EXPECT_TRUE(frame.nextEclipse.peak.sameRecord(live.nextEclipse.peak) ||
              frame.nextEclipse.peak.ut() == live.nextEclipse.peak.ut());
  // A frame has no searched new Moon to count from, so its age is the elongation's share of a mean
  // lunation: 90 degrees gives about 7.38 days.
  const double elongation = astro::moonPhase(astro::AstroTime(utDaysOfEpochMillis(time + 6 * kHour)));
  EXPECT_NEAR(frame.ageDays, elongation / 360 * 29.530588853, 1e-9);
}

// Far north with the Moon high in declination it never sets nor rises: both
// times fall back on the transit.
TEST(LiveMoonSnapshot, FallsBackOnTheTransitWithoutRiseOrSet) {
  // At latitude 80 a body stays up all day once its declination passes 90 - 80 = 10 degrees, so 27
  // is far above the need. The Moon runs through its declinations in about 27.3 days, and the 40
  // days scanned hold a full cycle.
  std::int64_t time = base::ZonedDateTime::utc(2025, 1, 1).millisecondsSinceEpoch();
  for (int hours = 0; hours < 24 * 40; hours += 6) {
    const astro::AstroTime t(utDaysOfEpochMillis(time + hours * kHour));
    if (astro::computeEquatorial(astro::Body::Moon, t, {}, astro::EquatorEpoch::OfDate).dec > 27) {
      time += hours * kHour;
      break;
    }
  }
  const LiveMoonSnapshot s = buildLiveMoonSnapshot(time, 80.0, 15.0);
  EXPECT_GT(s.skyState.altitude, 0);
  EXPECT_EQ(s.moonrise, s.transit);
  EXPECT_EQ(s.moonset, s.transit);
}

// The disc turn holds the parallactic angle, which ERFA gives from the
// Moon's hour angle and declination of date; the snapshot works from the
// refracted altitude, hence the tenth of a degree.
TEST(LiveMoonSnapshot, TurnsTheDiscByTheParallacticAngleErfaGives) {
  const double latitude = 35.7;
  const double longitude = 139.7;
  int checked = 0;
  for (int hours = 0; hours < 24 * 30; hours += 29) {
    const std::int64_t time = base::ZonedDateTime::utc(2026, 4, 1).millisecondsSinceEpoch() + hours * kHour;
    // Passing the shared snapshot makes each sample a cheap frame. The events it copies belong to
    // another date, but only the sky state, libration and orientation are read here.
    const LiveMoonSnapshot s = buildLiveMoonSnapshot(time, latitude, longitude, 0, &kFrameSource());
    // Near the horizon refraction lifts the Moon most and would exceed the tolerance. Skipped
    // samples are why the count is checked after the loop: without it the test could pass having
    // compared nothing.
    if (s.skyState.altitude < 15) continue;
    const astro::AstroTime t(utDaysOfEpochMillis(time));
    const astro::EquatorialCoordinates ofDate =
        astro::computeEquatorial(astro::Body::Moon, t, {latitude, longitude, 0}, astro::EquatorEpoch::OfDate);
    // ERFA takes each date in two parts, here the J2000 epoch and the days since it, and returns
    // radians. Right ascension is in hours, hence the factor 15 below.
    const double gast = eraGst06a(2451545.0, t.ut(), 2451545.0, t.tt());
    const double hourAngle = gast + longitude * kRadians - ofDate.ra * 15 * kRadians;
    const double q = eraHd2pa(hourAngle, ofDate.dec * kRadians, latitude * kRadians) / kRadians;
    // Clockwise from the zenith the pole stands at q − P (P counts through east, against the clock).
    EXPECT_NEAR(base::angleDiffDeg(s.orientation.rotation - (q - s.libration.axisPositionAngle), 0.0), 0, 0.1) << hours;
    ++checked;
  }
  EXPECT_GE(checked, 5);
}

TEST(NextPrincipalPhase, FindsEachTargetWithinFortyDays) {
  const std::int64_t start = base::ZonedDateTime::utc(2027, 1, 1).millisecondsSinceEpoch();
  for (const double target : {0.0, 90.0, 180.0, 270.0}) {
    const LiveMoonPhaseEntry entry = nextPrincipalPhase(start, target);
    EXPECT_DOUBLE_EQ(entry.targetDegrees, target);
    EXPECT_GT(entry.time, start);
    const double reached = astro::moonPhase(astro::AstroTime(utDaysOfEpochMillis(entry.time)));
    // The remainder folds the difference around the circle, so 359.9999 against a target of 0
    // counts as -0.0001.
    EXPECT_NEAR(std::remainder(reached - target, 360.0), 0, 1e-3) << target;
  }
}

}  // namespace
}  // namespace orvane::planning
