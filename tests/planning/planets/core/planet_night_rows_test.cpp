#include "planning/planets/core/planet_night_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/erfa_reference.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {
namespace {

using astro::Body;

constexpr std::int64_t kHourMs = 3'600'000;
constexpr double kPi = 3.14159265358979323846;

// Saemundsson's refraction (Meeus, Astronomical Algorithms, 16.4), degrees, for a
// true altitude in degrees; an independent form of the engine's formula.
double saemundssonRefraction(double altitude) {
  return 1.02 / std::tan((altitude + 10.3 / (altitude + 5.11)) * kPi / 180) / 60;
}

double utDays(std::int64_t ms) { return astro::astroTimeFromEpochMillis(ms).ut(); }

astro::testing::ErfaHorizon erfaAt(Body body, std::int64_t ms, double latitude, double longitude) {
  return astro::testing::erfaHorizon(body, utDays(ms), {.latitude = latitude, .longitude = longitude, .height = 0});
}

// The first instant after `fromMs` (within a day) when f goes from below zero
// to zero or above, by 10-minute steps and bisection to a second.
std::optional<std::int64_t> firstAscent(const std::function<double(std::int64_t)>& f, std::int64_t fromMs) {
  constexpr std::int64_t kStep = 600'000;
  double previous = f(fromMs);
  for (std::int64_t t = fromMs + kStep; t <= fromMs + 24 * kHourMs; t += kStep) {
    const double value = f(t);
    if (previous < 0 && value >= 0) {
      std::int64_t low = t - kStep, high = t;
      while (high - low > 1000) {
        const std::int64_t middle = (low + high) / 2;
        (f(middle) < 0 ? low : high) = middle;
      }
      return high;
    }
    previous = value;
  }
  return std::nullopt;
}

struct Night {
  double latitude;
  double longitude;
  std::int64_t planningMs;
  std::int64_t startMs;
};

// Greenwich, the evening of 15 January 2025 (Mars at opposition the next day).
Night greenwichNight() {
  return {51.4769, -0.0005, base::ZonedDateTime::utc(2025, 1, 15, 21).millisecondsSinceEpoch(),
          base::ZonedDateTime::utc(2025, 1, 15, 12).millisecondsSinceEpoch()};
}

TEST(PlanetNightRows, PositionsElongationsRisesSetsAndPeaksAgreeWithErfa) {
  const Night night = greenwichNight();
  const auto rows = computePlanetNightRows(night.planningMs, night.startMs, night.startMs + 24 * kHourMs,
                                           night.latitude, night.longitude);
  ASSERT_EQ(rows.size(), 7u);
  const Body order[] = {Body::Mercury, Body::Venus,  Body::Mars,   Body::Jupiter,
                        Body::Saturn,  Body::Uranus, Body::Neptune};
  const double tt = astro::astroTimeFromEpochMillis(night.planningMs).tt();
  const auto sun = astro::testing::erfaApparentGeocentric(Body::Sun, tt);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PlanetNightRow& row = rows[i];
    const Body body = order[i];
    SCOPED_TRACE(row.body.name);
    EXPECT_EQ(row.body.body, body);
    const auto now = erfaAt(body, night.planningMs, night.latitude, night.longitude);
    if (now.altitude > 5) EXPECT_NEAR(row.altitudeNow, now.altitude + saemundssonRefraction(now.altitude), 0.02);
    EXPECT_NEAR(row.azimuthNow, now.azimuth, 0.02);
    const double elongation =
        astro::testing::separationArcsec(astro::testing::erfaApparentGeocentric(body, tt), sun) / 3600;
    EXPECT_NEAR(row.elongation, elongation, 0.01);

    // The centre against the standard refracted horizon, 34' below the true one.
    for (const auto& [time, sign] : {std::pair{row.riseTimeMs, 1.0}, std::pair{row.setTimeMs, -1.0}}) {
      const auto expected = firstAscent(
          [&](std::int64_t ms) {
            return sign * (erfaAt(body, ms, night.latitude, night.longitude).altitude + 34.0 / 60);
          },
          night.startMs);
      ASSERT_EQ(time.has_value(), expected.has_value());
      if (time) EXPECT_NEAR(static_cast<double>(*time - *expected) / 60'000, 0, 1.5) << sign;
    }

    ASSERT_TRUE(row.peakTimeMs.has_value());
    const double peak = erfaAt(body, *row.peakTimeMs, night.latitude, night.longitude).altitude;
    for (const std::int64_t off : {-600'000, 600'000}) {
      EXPECT_LT(erfaAt(body, *row.peakTimeMs + off, night.latitude, night.longitude).altitude, peak);
    }
    if (peak > 5) EXPECT_NEAR(*row.peakAltitude, peak + saemundssonRefraction(peak), 0.02);

    // The best moment: no safely dark sample is higher, and it is itself dark.
    ASSERT_TRUE(row.bestTimeMs.has_value());
    EXPECT_LE(erfaAt(Body::Sun, *row.bestTimeMs, night.latitude, night.longitude).altitude, -3.5);
    for (int k = 0; k < kNightSampleCount; ++k) {
      const std::int64_t ms = night.startMs + k * 20 * 60'000;
      if (erfaAt(Body::Sun, ms, night.latitude, night.longitude).altitude > -5) continue;
      const double altitude = erfaAt(body, ms, night.latitude, night.longitude).altitude;
      EXPECT_LE(altitude, row.bestAltitude + 0.05) << k;
    }
    EXPECT_EQ(row.visibleLater, row.bestAltitude > 0);
  }
  // Published: Mars shone at magnitude −1.4 at its opposition of 16 January 2025.
  EXPECT_NEAR(rows[2].magnitude, -1.4, 0.1);
  EXPECT_GT(rows[2].illuminatedFraction, 0.99);
  ASSERT_FALSE(rows[2].features.empty());
  EXPECT_EQ(rows[2].features.back().kind, PlanetFeatureKind::brightNow);
}

TEST(PlanetNightRows, WithoutDarkSamplesTheBestAltitudeIsTheCurrentOneAndNothingIsLater) {
  // Longyearbyen at midsummer: the Sun never sinks below −4°.
  const std::int64_t start = base::ZonedDateTime::utc(2025, 6, 21, 10).millisecondsSinceEpoch();
  const auto rows = computePlanetNightRows(start + 12 * kHourMs, start, start + 24 * kHourMs, 78.22, 15.65);
  for (const PlanetNightRow& row : rows) {
    SCOPED_TRACE(row.body.name);
    EXPECT_FALSE(row.bestTimeMs.has_value());
    EXPECT_EQ(row.bestAltitude, row.altitudeNow);
    EXPECT_FALSE(row.visibleLater);
  }
}

astro::PlanetNightSample sample(int minutes, double sunAltitude, double altitude) {
  return {.time = base::ZonedDateTime::fromMillisecondsSinceEpoch(std::int64_t{minutes} * 60'000),
          .body = {.azimuth = 0, .altitude = altitude},
          .sun = {.azimuth = 0, .altitude = sunAltitude},
          .moonSeparation = 0};
}

TEST(BestDarkSample, TakesTheFirstHighestSampleWithTheSunAtOrBelowMinusFour) {
  const std::vector<astro::PlanetNightSample> samples = {sample(0, -3.9, 60), sample(20, -4.0, 30), sample(40, -10, 45),
                                                         sample(60, -12, 45), sample(80, 5, 80)};
  const auto best = bestDarkSample(samples);
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->time.millisecondsSinceEpoch(), 40 * 60'000);
  EXPECT_FALSE(bestDarkSample({sample(0, -3.9, 60)}).has_value());
  EXPECT_EQ(bestDarkSample({sample(0, -4.0, -10)})->body.altitude, -10);
}

}  // namespace
}  // namespace orvane::planning
