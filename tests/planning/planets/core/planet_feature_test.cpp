#include "planning/planets/core/planet_feature.h"

#include <gtest/gtest.h>

#include "base/zoned_date_time.h"

namespace orvane::planning {
namespace {

using astro::Body;

constexpr std::int64_t kDayMs = 86'400'000;

TEST(PlanetFeatureRules, PhaseIsShownOnlyStrictlyBetweenFiveAndEightyFivePercent) {
  const struct {
    double fraction;
    std::optional<int> percent;
  } cases[] = {{0.04, std::nullopt}, {0.05, std::nullopt}, {0.054, std::nullopt}, {0.055, 6}, {0.06, 6}, {0.5, 50},
               {0.844, 84},          {0.85, std::nullopt}, {0.95, std::nullopt}};
  for (const auto& c : cases) {
    const auto feature = phaseFeature(c.fraction);
    ASSERT_EQ(feature.has_value(), c.percent.has_value()) << c.fraction;
    if (feature) {
      EXPECT_EQ(feature->kind, PlanetFeatureKind::phase);
      EXPECT_EQ(feature->percent, c.percent) << c.fraction;
    }
  }
}

TEST(PlanetFeatureRules, VenusBrilliancyNeedsNinetyDaysAtMostAndMoreThanAHalfTenthBrighter) {
  const std::int64_t now = base::ZonedDateTime::utc(2027, 1, 3, 21).millisecondsSinceEpoch();
  const struct {
    std::int64_t aheadMs;
    double peakMagnitude;
    bool shown;
  } cases[] = {
      {90 * kDayMs, -4.56, true},  {90 * kDayMs + kDayMs - 1, -4.56, true},
      {91 * kDayMs, -4.56, false}, {0, -4.56, true},
      {-1, -4.56, false},          {30 * kDayMs, -4.54, false},
      {30 * kDayMs, -4.5, false},  {30 * kDayMs, -4.9, true},
  };
  for (const auto& c : cases) {
    const auto feature = venusPeakFeature(now, -4.5, now + c.aheadMs, c.peakMagnitude);
    ASSERT_EQ(feature.has_value(), c.shown) << c.aheadMs << " " << c.peakMagnitude;
    if (feature) {
      EXPECT_EQ(feature->kind, PlanetFeatureKind::venusPeak);
      EXPECT_EQ(feature->timeMs, now + c.aheadMs);
      EXPECT_EQ(feature->magnitude, c.peakMagnitude);
    }
  }
}

TEST(PlanetFeatureRules, SaturnRingsShowTheWholeAbsoluteTiltFromEightDegrees) {
  const struct {
    double tilt;
    std::optional<int> degrees;
  } cases[] = {{-9.6, 10}, {7.9, std::nullopt}, {-7.9, std::nullopt}, {8.0, 8},
               {-8.0, 8},  {26.7, 27},          {0, std::nullopt}};
  for (const auto& c : cases) {
    const auto feature = saturnRingsFeature(c.tilt);
    ASSERT_EQ(feature.has_value(), c.degrees.has_value()) << c.tilt;
    if (feature) EXPECT_EQ(feature->degrees, c.degrees) << c.tilt;
  }
}

TEST(PlanetFeatureRules, BrightNowAtOrBelowEachPlanetsLimitAndNeverForTheIceGiants) {
  const struct {
    Body body;
    double magnitude;
    bool shown;
  } cases[] = {
      {Body::Mercury, -0.5, true}, {Body::Mercury, -0.4, false}, {Body::Venus, -4.0, true},
      {Body::Venus, -3.9, false},  {Body::Mars, -1.0, true},     {Body::Mars, -0.9, false},
      {Body::Jupiter, -2.2, true}, {Body::Jupiter, -2.1, false}, {Body::Saturn, 0.3, true},
      {Body::Saturn, 0.4, false},  {Body::Uranus, -9, false},    {Body::Neptune, -9, false},
  };
  for (const auto& c : cases) {
    const auto feature = brightNowFeature(c.body, c.magnitude);
    ASSERT_EQ(feature.has_value(), c.shown) << astro::bodyName(c.body) << " " << c.magnitude;
    if (feature) EXPECT_EQ(feature->magnitude, c.magnitude);
  }
}

astro::IlluminationInfo illumination(std::int64_t ms, double magnitude, double fraction, double ringTilt = 0) {
  return {.time = astro::astroTimeFromEpochMillis(ms),
          .magnitude = magnitude,
          .phaseAngle = 90,
          .phaseFraction = fraction,
          .ringTilt = ringTilt};
}

// Published: Venus reached greatest brilliancy (magnitude −4.9) in the evening
// sky on 16 February 2025 (Sky & Telescope, "Venus at greatest brilliancy").
TEST(PlanetFeatures, VenusShowsPhaseBrilliancyAndBrightnessInThatOrder) {
  const std::int64_t now = base::ZonedDateTime::utc(2025, 1, 1, 18).millisecondsSinceEpoch();
  const auto features = planetFeatures(Body::Venus, illumination(now, -4.5, 0.5), now, {});
  ASSERT_EQ(features.size(), 3u);
  EXPECT_EQ(features[0].kind, PlanetFeatureKind::phase);
  EXPECT_EQ(features[0].percent, 50);
  EXPECT_EQ(features[1].kind, PlanetFeatureKind::venusPeak);
  const std::int64_t published = base::ZonedDateTime::utc(2025, 2, 16, 12).millisecondsSinceEpoch();
  EXPECT_NEAR(static_cast<double>(*features[1].timeMs - published), 0, 1.5 * kDayMs);
  EXPECT_NEAR(*features[1].magnitude, -4.9, 0.1);
  EXPECT_EQ(features[2].kind, PlanetFeatureKind::brightNow);
}

TEST(PlanetFeatures, EachPlanetGetsOnlyItsOwnChips) {
  const std::int64_t now = base::ZonedDateTime::utc(2025, 1, 1, 18).millisecondsSinceEpoch();
  // A half-lit Mars bright enough and tilted rings on Mercury: no phase chip
  // for Mars, no ring chip but a phase chip for Mercury.
  auto mars = planetFeatures(Body::Mars, illumination(now, -1.2, 0.5, 20), now, {});
  ASSERT_EQ(mars.size(), 1u);
  EXPECT_EQ(mars[0].kind, PlanetFeatureKind::brightNow);
  auto mercury = planetFeatures(Body::Mercury, illumination(now, 0.5, 0.5, 20), now, {});
  ASSERT_EQ(mercury.size(), 1u);
  EXPECT_EQ(mercury[0].kind, PlanetFeatureKind::phase);
  auto saturn = planetFeatures(Body::Saturn, illumination(now, 0.3, 0.5, -9.6), now, {});
  ASSERT_EQ(saturn.size(), 2u);
  EXPECT_EQ(saturn[0].kind, PlanetFeatureKind::saturnRings);
  EXPECT_EQ(saturn[0].degrees, 10);
  EXPECT_EQ(saturn[1].kind, PlanetFeatureKind::brightNow);
  EXPECT_TRUE(planetFeatures(Body::Uranus, illumination(now, -9, 0.5), now, {}).empty());
}

// A dark sample within a few minutes of a Red Spot transit counted from the
// reference transit (25 June 2026 09:41 UTC, every 595.7 minutes) gives the chip at that transit.
TEST(PlanetFeatures, JupiterTakesTheRedSpotTransitNearADarkSample) {
  const base::ZonedDateTime reference = base::ZonedDateTime::utc(2026, 6, 25, 9, 41);
  const std::int64_t transitMs = reference.millisecondsSinceEpoch() + std::llround(100 * 595.7 * 60'000);
  const astro::PlanetNightSample sample{.time = base::ZonedDateTime::fromMillisecondsSinceEpoch(transitMs + 600'000),
                                        .body = {.azimuth = 180, .altitude = 30},
                                        .sun = {.azimuth = 0, .altitude = -20},
                                        .moonSeparation = 90};
  const auto features = planetFeatures(Body::Jupiter, illumination(transitMs, -2.0, 0.99), transitMs, {sample});
  ASSERT_FALSE(features.empty());
  EXPECT_EQ(features[0].kind, PlanetFeatureKind::greatRedSpot);
  EXPECT_EQ(features[0].timeMs, transitMs);
  // The same sample with Jupiter at 14°: too low for the Red Spot.
  astro::PlanetNightSample low = sample;
  low.body.altitude = 14;
  for (const PlanetFeature& feature :
       planetFeatures(Body::Jupiter, illumination(transitMs, -2.0, 0.99), transitMs, {low}))
    EXPECT_NE(feature.kind, PlanetFeatureKind::greatRedSpot);
}

}  // namespace
}  // namespace orvane::planning
