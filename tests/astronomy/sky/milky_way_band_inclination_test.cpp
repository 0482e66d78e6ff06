// The band's inclination against ERFA's north galactic pole, the summary of
// the plane, the vertical moment, the 10-degree steps and the shape events.
#include "astronomy/sky/milky_way_band_inclination.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/date_time.h"

namespace orvane::astro::sky {
namespace {

constexpr double kDegrees = 180.0 / ERFA_DPI;
constexpr std::int64_t kMinute = 60'000;

// Altitude (degrees) of the north galactic pole from ERFA: the pole of the
// galactic frame in the ICRS, precession-nutation IAU 2006/2000A to the true
// equator of date, apparent sidereal time. UT1 is taken as UTC and TT as UTC
// plus 69.2 s; both are far below the tolerance.
double erfaPoleAltitude(std::int64_t ms, double latitude, double longitude) {
  double ra = 0;
  double dec = 0;
  eraG2icrs(0, ERFA_DPI / 2, &ra, &dec);
  const double ut = 2440587.5 + static_cast<double>(ms) / 86'400'000.0;
  const double tt = ut + 69.2 / 86'400.0;
  double rnpb[3][3];
  eraPnm06a(2400000.5, tt - 2400000.5, rnpb);
  double p[3];
  double q[3];
  eraS2c(ra, dec, p);
  eraRxp(rnpb, p, q);
  double raOfDate = 0;
  double decOfDate = 0;
  eraC2s(q, &raOfDate, &decOfDate);
  const double gast = eraGst06a(2400000.5, ut - 2400000.5, 2400000.5, tt - 2400000.5);
  double azimuth = 0;
  double altitude = 0;
  eraHd2ae(gast + longitude / kDegrees - raOfDate, decOfDate, latitude / kDegrees, &azimuth, &altitude);
  return altitude * kDegrees;
}

std::int64_t utcMs(int year, int month, int day, int hour = 0) {
  return base::DateTime::utc(year, month, day, hour).millisecondsSinceEpoch();
}

MilkyWaySample sampleAt(std::int64_t time, double latitude, double longitude) {
  return MilkyWaySample{.time = time, .inclination = bandInclination(time, latitude, longitude)};
}

// The first whole minute from `from` at which the inclination reaches `level`
// going the way `rising` says, within a day.
std::optional<std::int64_t> firstMinuteReaching(std::int64_t from, double level, bool rising, double latitude,
                                                double longitude) {
  double previous = bandInclination(from, latitude, longitude);
  for (std::int64_t t = from + kMinute; t < from + 1440 * kMinute; t += kMinute) {
    const double now = bandInclination(t, latitude, longitude);
    if (rising ? (previous < level && now >= level) : (previous > level && now <= level)) return t;
    previous = now;
  }
  return std::nullopt;
}

TEST(MilkyWayBandInclination, PoleAltitudeAndInclinationAgreeWithErfa) {
  const struct {
    double latitude, longitude;
    std::int64_t time;
  } cases[] = {
      {35.36, 138.73, utcMs(2024, 6, 1, 15)},  {35.36, 138.73, utcMs(2024, 6, 1, 21)},
      {-33.9, 18.4, utcMs(2025, 3, 20, 2)},    {-33.9, 18.4, utcMs(2025, 3, 20, 9)},
      {64.1, -21.9, utcMs(2026, 12, 31, 23)},  {0, 0, utcMs(2000, 1, 1, 12)},
      {51.48, 0, utcMs(2030, 8, 12, 4)},       {-70, 60, utcMs(2024, 1, 1, 18)},
  };
  for (const auto& c : cases) {
    const double expected = erfaPoleAltitude(c.time, c.latitude, c.longitude);
    EXPECT_NEAR(galacticPoleAltitude(c.time, c.latitude, c.longitude), expected, 0.02)
        << c.latitude << " " << c.longitude << " " << c.time;
    EXPECT_NEAR(bandInclination(c.time, c.latitude, c.longitude), 90 - std::abs(expected), 0.02);
    const GalacticPlaneSummary band = sampleMilkyWayBand(c.time, c.latitude, c.longitude);
    EXPECT_EQ(band[2], bandInclination(c.time, c.latitude, c.longitude)) << "the inclination replaces the height";
    EXPECT_EQ(band[0], -1);
    EXPECT_EQ(band[3], -1);
  }
}

TEST(MilkyWayBandInclination, TheSummaryKeepsTheFirstStrictlyHighestPointAboveTheHorizon) {
  const struct {
    std::vector<double> pairs;
    GalacticPlaneSummary summary;
  } cases[] = {
      {{10, -5, 20, -1, 30, -40}, {-1, 0, 0, -1, 10, -5}},  // nothing above: azimuth 0, altitude 0
      {{10, 0, 20, 0}, {-1, 0, 0, -1, 10, 0}},              // on the horizon is not above it
      {{10, -5, 20, 30, 40, 30, 50, 12}, {-1, 20, 30, -1, 10, -5}},  // a tie keeps the first
      {{10, 5, 20, 30, 40, 30.5}, {-1, 40, 30.5, -1, 10, 5}},
      {{200, 70}, {-1, 200, 70, -1, 200, 70}},
      {{}, {-1, 0, 0, -1, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(summariseGalacticPlane(c.pairs), c.summary) << c.pairs.size();
}

TEST(MilkyWayBandInclination, TheVerticalBandIsWhereThePoleCrossesTheHorizon) {
  constexpr double kLatitude = 35.36;
  constexpr double kLongitude = 138.73;
  // Ten-minute samples through a day until the pole changes side.
  std::int64_t t = utcMs(2024, 6, 1);
  while (galacticPoleAltitude(t, kLatitude, kLongitude) * galacticPoleAltitude(t + 10 * kMinute, kLatitude, kLongitude) >
         0) {
    t += 10 * kMinute;
    ASSERT_LT(t, utcMs(2024, 6, 2));
  }
  const MilkyWaySample a = sampleAt(t, kLatitude, kLongitude);
  const MilkyWaySample b = sampleAt(t + 10 * kMinute, kLatitude, kLongitude);
  for (const auto& [first, second] : {std::pair{a, b}, std::pair{b, a}}) {
    const std::vector<double> found = findVerticalBand(first, second, kLatitude, kLongitude);
    ASSERT_EQ(found.size(), 5u);
    const auto time = static_cast<std::int64_t>(found[0]);
    EXPECT_GE(time, a.time);
    EXPECT_LE(time, b.time);
    // Within a second of the crossing: the pole on either side of it then.
    EXPECT_LE(galacticPoleAltitude(time - 1000, kLatitude, kLongitude) *
                  galacticPoleAltitude(time + 1000, kLatitude, kLongitude),
              0);
    EXPECT_GT(bandInclination(time, kLatitude, kLongitude), 89.99);
    const GalacticPlaneSummary band = sampleMilkyWayBand(time, kLatitude, kLongitude);
    EXPECT_EQ(found[1], band[1]);
    EXPECT_EQ(found[2], 90);
    EXPECT_EQ(found[3], band[4]);
    EXPECT_EQ(found[4], band[5]);
  }
  // Ten minutes earlier the pole stays on one side: no vertical band.
  EXPECT_TRUE(findVerticalBand(sampleAt(t - 10 * kMinute, kLatitude, kLongitude), a, kLatitude, kLongitude).empty());
  // Under 30 s apart there is no step to bracket it.
  EXPECT_TRUE(findVerticalBand(a, sampleAt(t + 20'000, kLatitude, kLongitude), kLatitude, kLongitude).empty());
}

TEST(MilkyWayBandInclination, EachTenDegreeStepBetweenTwoSamplesIsFoundHighestFirst) {
  constexpr double kLatitude = 35.36;
  constexpr double kLongitude = 138.73;
  const std::int64_t start = utcMs(2024, 6, 1);
  for (const bool rising : {true, false}) {
    const std::optional<std::int64_t> at18 = firstMinuteReaching(start, rising ? 18 : 33, rising, kLatitude, kLongitude);
    ASSERT_TRUE(at18.has_value());
    const std::optional<std::int64_t> at33 = firstMinuteReaching(*at18, rising ? 33 : 18, rising, kLatitude, kLongitude);
    ASSERT_TRUE(at33.has_value());
    const MilkyWaySample a = sampleAt(*at18, kLatitude, kLongitude);
    const MilkyWaySample b = sampleAt(*at33, kLatitude, kLongitude);
    std::vector<MilkyWaySample> out;
    refineInclinationSteps(start, a, b, out, kLatitude, kLongitude);
    ASSERT_EQ(out.size(), 2u) << a.inclination << " → " << b.inclination;
    EXPECT_NEAR(out[0].inclination, 30, 0.1);
    EXPECT_NEAR(out[1].inclination, 20, 0.1);
    for (const MilkyWaySample& step : out) {
      EXPECT_GT(step.time, a.time);
      EXPECT_LT(step.time, b.time);
      EXPECT_EQ(step.offset, step.time - start);
      EXPECT_EQ(step.inclination, bandInclination(step.time, kLatitude, kLongitude));
      const GalacticPlaneSummary band = sampleMilkyWayBand(step.time, kLatitude, kLongitude);
      EXPECT_EQ(step.centreAzimuth, band[4]);
      EXPECT_EQ(step.centreAltitude, band[5]);
      EXPECT_FALSE(step.vertical || step.centreRise || step.centreSet || step.reverse);
    }
    // Rising, 30 comes later than 20; setting, earlier.
    EXPECT_EQ(out[0].time > out[1].time, rising);
    EXPECT_EQ(milkyWayShapeEvent(out[0]), EventType::MilkyWayArchAt30);
    EXPECT_EQ(milkyWayShapeEvent(out[1]), EventType::MilkyWayArchAt20);
  }
  // Both ends in the same decade: nothing.
  const std::optional<std::int64_t> at21 = firstMinuteReaching(start, 21, true, kLatitude, kLongitude);
  ASSERT_TRUE(at21.has_value());
  const std::optional<std::int64_t> at28 = firstMinuteReaching(*at21, 28, true, kLatitude, kLongitude);
  ASSERT_TRUE(at28.has_value());
  std::vector<MilkyWaySample> none;
  refineInclinationSteps(start, sampleAt(*at21, kLatitude, kLongitude), sampleAt(*at28, kLatitude, kLongitude), none,
                         kLatitude, kLongitude);
  EXPECT_TRUE(none.empty());
}

TEST(MilkyWayBandInclination, ShapeEventsFollowTheFlagsThenTheRoundedInclination) {
  struct Case {
    MilkyWaySample sample;
    EventType type;
  };
  const Case cases[] = {
      {{.inclination = 30, .vertical = true, .centreRise = true}, EventType::MilkyWayVertical},
      {{.inclination = 30, .centreRise = true, .centreSet = true}, EventType::MilkyWayCenterRise},
      {{.inclination = 30, .centreSet = true}, EventType::MilkyWayCenterSet},
      {{.inclination = 10}, EventType::MilkyWayArchAt10},
      {{.inclination = 19.6}, EventType::MilkyWayArchAt20},
      {{.inclination = 30.4}, EventType::MilkyWayArchAt30},
      {{.inclination = 40}, EventType::MilkyWayArchAt40},
      {{.inclination = 49.5}, EventType::MilkyWayArchAt50},
      {{.inclination = 60.1}, EventType::MilkyWayAt60},
      {{.inclination = 70}, EventType::MilkyWayAt70},
      {{.inclination = 80}, EventType::MilkyWayAt80},
      {{.inclination = 10, .reverse = true}, EventType::MilkyWayReverseArchAt10},
      {{.inclination = 20, .reverse = true}, EventType::MilkyWayReverseArchAt20},
      {{.inclination = 30, .reverse = true}, EventType::MilkyWayReverseArchAt30},
      {{.inclination = 40, .reverse = true}, EventType::MilkyWayReverseArchAt40},
      {{.inclination = 50.4, .reverse = true}, EventType::MilkyWayReverseArchAt50},
      {{.inclination = 60, .reverse = true}, EventType::MilkyWayReverseAt60},
      {{.inclination = 70, .reverse = true}, EventType::MilkyWayReverseAt70},
      {{.inclination = 80, .reverse = true}, EventType::MilkyWayReverseAt80},
      {{.inclination = 44.6}, EventType::None},  // rounds to 45
      {{.inclination = 45}, EventType::None},
      {{.inclination = 50.5}, EventType::None},  // rounds to 51
      {{.inclination = 9.4}, EventType::None},
      {{.inclination = 90}, EventType::None},  // vertical only by its flag
      {{.inclination = 0}, EventType::None},
      {{.inclination = std::nan("")}, EventType::None},
  };
  for (const Case& c : cases) EXPECT_EQ(milkyWayShapeEvent(c.sample), c.type) << c.sample.inclination;
}

}  // namespace
}  // namespace orvane::astro::sky
