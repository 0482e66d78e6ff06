#include "planning/meteors/core/meteor_rate_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/illumination.h"
#include "base/angle_math.h"
#include "base/duration.h"
#include "planning/meteors/core/active_meteor_showers.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

const MeteorShowerRecord& shower(std::string_view code) {
  for (const MeteorShowerRecord& s : meteorShowerTable()) {
    if (s.code == code) return s;
  }
  ADD_FAILURE() << "no shower " << code;
  return meteorShowerTable().front();
}

TEST(MeteorActivityTest, ProfileIsSymmetricAboutThePeakAcrossTheYearBoundary) {
  const struct {
    std::string_view code;
    double longitude;
    double zhr;
  } cases[] = {
      {"QUA", 283.15, 110},
      {"QUA", 284.15, 110 * std::pow(10.0, -2.2)},
      {"QUA", 282.15, 110 * std::pow(10.0, -2.2)},
      {"PER", 359, 100 * std::pow(10.0, -0.2 * 141)},  // 141° away, not 219°
      {"PER", 320, 100 * std::pow(10.0, -0.2 * 180)},  // Δλ = 180 stays +180
      {"LYR", 2.32, 18 * std::pow(10.0, -0.22 * 30)},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(zhrAtSolarLongitude(shower(c.code), c.longitude) / c.zhr, 1, 1e-12) << c.code << " " << c.longitude;
  }
}

TEST(MeteorActivityTest, SolarLongitudeAtThePeakInstantIsThePeakLongitude) {
  const MeteorShowerRecord& gem = shower("GEM");
  const DateTime peak = showerPeakInstant(gem, 2026);
  EXPECT_NEAR(solarLongitudeAt(peak), 262.2, 1e-3);
  EXPECT_NEAR(zhrAt(gem, peak), 150, 0.1);
  // About a degree a day: one day later the Geminids have fallen by 10^−0.39.
  EXPECT_NEAR(zhrAt(gem, peak.add(Duration::days(1))) / 150, std::pow(10.0, -0.39 * 1.017), 0.02);
}

TEST(MeteorActivityTest, DaysAboveRateAtTheLimitsOfTheFormula) {
  EXPECT_EQ(showerHalfWidthDays(shower("QUA"), 0.5), 3);  // 1.08 days raised to 3
  EXPECT_NEAR(showerHalfWidthDays(shower("ETA"), 0.5), 25.4, 0.05);
  EXPECT_EQ(showerHalfWidthDays(shower("PER"), 100), 4);  // at the ZHR
  EXPECT_EQ(showerHalfWidthDays(shower("PER"), 150), 4);
  EXPECT_NEAR(showerHalfWidthDays(shower("PER"), 99.999), 3, 1e-12);  // just below: the computed 0 raised to 3
  // The active window's threshold of 2 meteors an hour.
  EXPECT_NEAR(showerHalfWidthDays(shower("CAP"), 2), 9.85, 0.005);
  EXPECT_NEAR(showerHalfWidthDays(shower("ETA"), 2), 17.73, 0.005);
  EXPECT_NEAR(showerHalfWidthDays(shower("PER"), 2), 8.62, 0.005);
  EXPECT_NEAR(showerHalfWidthDays(shower("GEM"), 2), 4.88, 0.005);
}

TEST(MeteorActivityTest, NearThePeakUpToTheLimitInWholeHoursOnBothSides) {
  // Geminids: log10(75) / 0.39 / 0.9856 = 4.878 days, 117.07 hours.
  // Perseids: log10(50) / 0.2 / 0.9856 = 8.62 days, 206.9 hours.
  const struct {
    std::string_view code;
    std::int64_t limitHours;
  } cases[] = {{"GEM", 117}, {"PER", 206}};
  for (const auto& c : cases) {
    const DateTime peak = showerPeakInstant(shower(c.code), 2026);
    for (const int sign : {1, -1}) {
      const auto at = [&](std::int64_t minutes) { return peak.add(Duration::minutes(sign * minutes)); };
      EXPECT_TRUE(isNearPeak(shower(c.code), at(c.limitHours * 60 + 59))) << c.code << " " << sign;
      EXPECT_FALSE(isNearPeak(shower(c.code), at((c.limitHours + 1) * 60))) << c.code << " " << sign;
    }
  }
  // Quadrantids: daysAboveRate(2) is 3, raised to 4 days: 96 hours after
  // the peak (before it lies in the year before).
  const DateTime quadrantids = showerPeakInstant(shower("QUA"), 2026);
  EXPECT_TRUE(isNearPeak(shower("QUA"), quadrantids.add(Duration::minutes(96 * 60 + 59))));
  EXPECT_FALSE(isNearPeak(shower("QUA"), quadrantids.add(Duration::hours(97))));
  // On 31 December the Quadrantids three days later belong to the next
  // calendar year; the instant's own year has its peak a year back.
  const DateTime newYearsEve = showerPeakInstant(shower("QUA"), 2027).add(Duration::days(-3));
  ASSERT_EQ(newYearsEve.month(), 12);
  EXPECT_FALSE(isNearPeak(shower("QUA"), newYearsEve));
}

TEST(MeteorLightTest, TwilightFactorAtItsBounds) {
  const struct {
    double sunAltitude;
    double factor;
  } cases[] = {{10, 0}, {-6, 0}, {-6.0001, 0.0001 / 6}, {-9, 0.5}, {-11.9999, 1 - 0.0001 / 6}, {-12, 1}, {-40, 1}};
  for (const auto& c : cases) EXPECT_NEAR(twilightFactorForSunAltitude(c.sunAltitude), c.factor, 1e-9) << c.sunAltitude;
}

TEST(MeteorLightTest, MoonFactorByAltitudeAndPhase) {
  const struct {
    double altitude;
    double fraction;
    double factor;
  } cases[] = {
      {-5, 1, 1},          // below the horizon: untouched
      {0, 1, 1},           // on it too
      {90, 1, 0.22},       // full Moon at the zenith
      {120, 1.5, 0.22},    // out-of-range inputs are clamped first
      {30, 1, 1 - 0.78 * std::sqrt(0.5)},
      {90, 0.5, 1 - 0.39},
      {45, 0, 1},
  };
  for (const auto& c : cases) {
    const double factor = meteorMoonFactorFor(c.altitude, c.fraction);
    EXPECT_NEAR(factor, c.factor, 1e-9) << c.altitude << " " << c.fraction;
    EXPECT_GE(factor, 0.18);
  }
}

double brightnessForSqm(double sqm) { return 1.08e8 * std::pow(10.0, -sqm / 2.5) - 0.171168465; }

TEST(MeteorLightTest, SkyBrightnessClassesOnBothSidesOfEveryBound) {
  const struct {
    double fromSqm;  // lower bound of the class (inclusive)
    double factor;
    double factorBelow;  // of the next darker-sky class down
  } bounds[] = {{21.99, 1.0, 0.92}, {21.89, 0.92, 0.8}, {21.69, 0.8, 0.66}, {20.49, 0.66, 0.5},
                {19.5, 0.5, 0.36},  {18.91, 0.36, 0.25}, {18.38, 0.25, 0.17}, {17.8, 0.17, 0.12}};
  for (const auto& b : bounds) {
    EXPECT_EQ(skyBrightnessFactor(brightnessForSqm(b.fromSqm + 1e-6)), b.factor) << b.fromSqm;
    EXPECT_EQ(skyBrightnessFactor(brightnessForSqm(b.fromSqm - 1e-6)), b.factorBelow) << b.fromSqm;
  }
  EXPECT_EQ(skyBrightnessFactor(0.0), 1);  // the natural sky, SQM 22.0
  EXPECT_EQ(skyBrightnessFactor(-1.0), 1);  // still loading
  EXPECT_EQ(skyBrightnessFactor(std::nullopt), 1);
  EXPECT_EQ(skyBrightnessFactor(1e9), 0.12);
}

TEST(MeteorMoonTest, LowPrecisionMoonFollowsTheEngine) {
  // Within a few hundredths of the full ephemeris' phase, and waxing between
  // new and full Moon.
  for (int day = 0; day < 60; day += 3) {
    const DateTime t = DateTime::utc(2026, 1, 1 + day, 22);
    const MoonEstimate moon = estimateMoon(t);
    const double engine = astro::computeIllumination(astro::Body::Moon, astro::toAstroTime(base::ZonedDateTime(t)))
                              .phaseFraction;
    EXPECT_NEAR(moon.illuminatedFraction, engine, 0.03) << t.toIso8601String();
    EXPECT_EQ(moon.illuminatedFraction, moonIlluminatedFraction(t));
    EXPECT_GE(moon.rightAscension, 0);
    EXPECT_LT(moon.rightAscension, 24);
    EXPECT_LE(std::abs(moon.declination), 29);
  }
  // Full Moon 2026-01-03 10:03 UTC, new Moon 2026-01-18 19:52 UTC.
  EXPECT_GT(estimateMoon(DateTime::utc(2026, 1, 3, 10)).illuminatedFraction, 0.98);
  EXPECT_LT(estimateMoon(DateTime::utc(2026, 1, 18, 20)).illuminatedFraction, 0.02);
  EXPECT_TRUE(estimateMoon(DateTime::utc(2026, 1, 22)).waxing);
  EXPECT_FALSE(estimateMoon(DateTime::utc(2026, 1, 10)).waxing);
}

TEST(MeteorRateTest, VisibleRateIsTheZhrTimesEachFactor) {
  const MeteorShowerRecord& per = shower("PER");
  const double lat = 47.5, lon = 8.5;
  // The Perseid peak of 2026 (Aug 12 ~ 13 UTC) is in daylight in Europe; the
  // night after, 01:00 UTC, the radiant stands high in a dark sky.
  const DateTime night = DateTime::utc(2026, 8, 13, 1);
  const double rate = visibleHourlyRate(per, night, 0.5, lat, lon);
  const double expected = zhrAt(per, night) * twilightFactor(night, lat, lon) *
                          base::sinDegrees(computeRadiantPosition(per, night, lat, lon).altitude) *
                          meteorMoonFactor(night, lat, lon) * skyBrightnessFactor(0.5);
  EXPECT_GT(rate, 10);
  EXPECT_NEAR(rate, expected, 1e-9);
  // Daylight.
  EXPECT_EQ(visibleHourlyRate(per, DateTime::utc(2026, 8, 12, 12), std::nullopt, lat, lon), 0);
  // The Perseid radiant (Dec +58) never rises at 60° south.
  EXPECT_EQ(visibleHourlyRate(per, night, std::nullopt, -60, lon), 0);
}

TEST(MeteorRateTest, DarkWindowOfTheNightAndWhereThereIsNone) {
  // Zürich, 2026-03-15 at 23:00 UTC+1: the window of that evening.
  const auto zurich = base::ZonedDateTime::fromMillisecondsSinceEpoch(
      DateTime::utc(2026, 3, 15, 22).millisecondsSinceEpoch(), 3600);
  const auto window = darkWindowFor(zurich, 47.4, 8.5);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->start.day(), 15);
  EXPECT_EQ(window->start.hour(), 19);  // astronomical dusk about 19:40
  EXPECT_EQ(window->end.day(), 16);
  EXPECT_EQ(window->end.hour(), 5);
  EXPECT_EQ(window->start.offsetSeconds(), 3600);
  // At 10:00 the clock is before noon: the night that has just ended.
  const auto morning = base::ZonedDateTime::fromMillisecondsSinceEpoch(
      DateTime::utc(2026, 3, 16, 9).millisecondsSinceEpoch(), 3600);
  EXPECT_EQ(darkWindowFor(morning, 47.4, 8.5)->start.day(), 15);
  // Tromsø in June: the Sun never gets to −12°.
  const auto tromso = base::ZonedDateTime::fromMillisecondsSinceEpoch(
      DateTime::utc(2026, 6, 20, 22).millisecondsSinceEpoch(), 7200);
  EXPECT_FALSE(darkWindowFor(tromso, 69.65, 18.96));
  EXPECT_FALSE(cachedDarkWindow(tromso, 69.65, 18.96));
  EXPECT_TRUE(cachedDarkWindow(zurich, 47.4, 8.5));
}

TEST(MeteorCountTest, SpanAndStepOfTheIntegration) {
  const DateTime t = DateTime::utc(2026, 6, 20, 22);
  const struct {
    std::optional<double> hours;
    double latitude;
    int minutes;
    int step;
  } cases[] = {
      {2.0, 47.4, 120, 10},     // 12 terms
      {4.0, 47.4, 240, 10},     // 240 is not above 240
      {5.0, 47.4, 300, 20},     // 15 terms
      {0.01, 47.4, 1, 10},
      {std::nullopt, 69.65, 840, 20},  // no dark window: 840 minutes from t
  };
  for (const auto& c : cases) {
    const MeteorCountSpan span = meteorCountSpan(t, {.latitude = c.latitude, .longitude = 18.96, .accumulationHours = c.hours});
    EXPECT_EQ(span.minutes, c.minutes) << c.latitude;
    EXPECT_EQ(span.stepMinutes, c.step) << c.latitude;
    EXPECT_EQ(span.start, t);
  }
  // All night at mid-latitudes: from the later of now and dusk to dawn.
  const DateTime evening = DateTime::utc(2026, 3, 15, 17);
  const auto zurich = base::ZonedDateTime::fromMillisecondsSinceEpoch(evening.millisecondsSinceEpoch(), 3600);
  const auto window = darkWindowFor(zurich, 47.4, 8.5);
  const MeteorCountSpan night =
      meteorCountSpan(evening, {.latitude = 47.4, .longitude = 8.5, .displayOffsetSeconds = 3600});
  EXPECT_EQ(night.start.microsecondsSinceEpoch(), window->start.microsecondsSinceEpoch());
  EXPECT_EQ(night.minutes, (window->end.millisecondsSinceEpoch() - window->start.millisecondsSinceEpoch()) / 60000);
  EXPECT_EQ(meteorCountSpan(evening, {.accumulationHours = 0.0}).minutes, 0);
}

TEST(MeteorCountTest, ExpectedCountSumsTheRateOverTheSpanInTheCone) {
  const MeteorShowerRecord& gem = shower("GEM");
  const DateTime t = DateTime::utc(2026, 12, 14, 0);
  const MeteorCountPlace place{.latitude = 47.4, .longitude = 8.5, .accumulationHours = 2.0};
  const ViewCone cone{60, 90, 30};
  double sum = 0;
  for (int s = 0; s < 120; s += 10) {
    sum += visibleHourlyRate(gem, t.add(Duration::minutes(s)), std::nullopt, 47.4, 8.5) * 10 / 60.0;
  }
  EXPECT_GT(sum, 50);
  EXPECT_NEAR(expectedMeteorCount(gem, t, cone, place), sum * viewConeSkyFraction(cone), 1e-9);
  EXPECT_EQ(expectedMeteorCount(gem, t, cone, {.accumulationHours = 0.0}), 0);
}

TEST(MeteorCountTest, ConeFractionWithinItsClamps) {
  const struct {
    double radius;
    double fraction;
  } cases[] = {{0.2, 0.002}, {1, 0.002}, {5, 1 - std::cos(5 * M_PI / 180)}, {60, 0.5}, {90, 1}, {120, 1}};
  for (const auto& c : cases) EXPECT_NEAR(viewConeSkyFraction({0, 0, c.radius}), c.fraction, 1e-12) << c.radius;
}

}  // namespace
}  // namespace orvane::planning
