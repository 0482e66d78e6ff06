#include "planning/eclipse_planner/core/moon_exposure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_search.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/date_time.h"
#include "planning/eclipse_planner/core/lunar_brightness_model.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kJ2000Ms = 946728000000;

std::int64_t msOf(const astro::AstroTime& time) { return kJ2000Ms + std::llround(time.ut() * 86400000.0); }

TEST(MoonPhasePresets, TheFiveAnglesInOrderAndTheNearestWithTheFirstOfEquals) {
  const std::vector<std::pair<std::string_view, double>> expected = {{"text_full_moon", 0},
                                                                     {"lunar_exposure_phase_gibbous", 45},
                                                                     {"lunar_exposure_phase_quarter", 90},
                                                                     {"lunar_exposure_phase_crescent", 125},
                                                                     {"lunar_exposure_phase_thin_crescent", 155}};
  ASSERT_EQ(kMoonPhasePresets.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(kMoonPhasePresets[i].labelKey, expected[i].first);
    EXPECT_EQ(kMoonPhasePresets[i].phaseAngle, expected[i].second);
  }
  const std::vector<std::pair<double, std::size_t>> cases = {
      {110, 3}, {107.5, 2}, {170, 4}, {0, 0}, {22.5, 0}, {22.6, 1}, {NAN, 0}, {-30, 0}};
  for (const auto& [angle, index] : cases) EXPECT_EQ(nearestPhasePresetIndex(angle), index) << angle;
}

TEST(MoonAltitudePresets, TheTenAltitudesAndTheNearestWithTheFirstOfEquals) {
  EXPECT_EQ(std::vector<double>(kMoonAltitudePresets.begin(), kMoonAltitudePresets.end()),
            (std::vector<double>{5, 10, 15, 20, 30, 40, 50, 60, 70, 80}));
  const std::vector<std::pair<double, double>> cases = {{25, 20}, {3, 5}, {88, 80}, {12.5, 10}, {12.6, 15},
                                                        {45, 40}, {NAN, 5}, {-10, 5}};
  for (const auto& [altitude, preset] : cases) EXPECT_EQ(nearestAltitudePreset(altitude), preset) << altitude;
}

TEST(MoonPageAtmosphere, ManualConditionBeatsTheForecastWhichBeatsTheClearDefault) {
  MoonExposurePageState state;
  EXPECT_EQ(state.altitude, 45);
  EXPECT_FALSE(state.altitudeChosen);
  EXPECT_FALSE(state.forecastRequested);
  EXPECT_EQ(moonPageAtmosphere(state), (AtmosphereEstimate{0.2, 0, false}));
  state.forecastAtmosphere = AtmosphereEstimate{0.35, 1.2, false};
  EXPECT_EQ(moonPageAtmosphere(state), (AtmosphereEstimate{0.35, 1.2, false}));
  state.skyCondition = SkyCondition::overcast;
  EXPECT_EQ(moonPageAtmosphere(state), (AtmosphereEstimate{0.2, 6, true}));
  state.skyCondition = SkyCondition::cloudy;
  EXPECT_EQ(moonPageAtmosphere(state), (AtmosphereEstimate{0.2, 4, false}));
  state.skyCondition = std::nullopt;  // "Auto (forecast)" brings the estimate back
  EXPECT_EQ(moonPageAtmosphere(state), (AtmosphereEstimate{0.35, 1.2, false}));
  const std::vector<std::pair<SkyCondition, double>> losses = {
      {SkyCondition::clear, 0},      {SkyCondition::lightHaze, 0.7}, {SkyCondition::haze, 1.5},
      {SkyCondition::thinCloud, 2.5}, {SkyCondition::cloudy, 4.0},   {SkyCondition::overcast, 6.0}};
  for (const auto& [condition, loss] : losses) {
    const AtmosphereEstimate a = atmosphereForCondition(condition);
    EXPECT_EQ(a.extinctionCoefficient, 0.2);
    EXPECT_EQ(a.cloudDimmingEv, loss);
    EXPECT_EQ(a.heavyCloud, loss >= 5);
  }
}

TEST(MoonPageAltitude, FollowsTheMoonUntilTheUserChoosesAndKeepsItWhileTheMoonIsDown) {
  MoonExposurePageState state;
  followMoonAltitude(state, 23.4);
  EXPECT_EQ(state.altitude, 20);
  followMoonAltitude(state, -5);  // below the horizon: unchanged
  EXPECT_EQ(state.altitude, 20);
  state.altitude = 70;
  state.altitudeChosen = true;
  followMoonAltitude(state, 33);
  EXPECT_EQ(state.altitude, 70);
}

// Hand computed: air mass 1 / (sin h + 0.50572 (h + 6.07995)^−1.6364), the
// phase law 1.3288 (1.49 t + 0.0431 t⁴).
TEST(MoonEv, MatchesTheFormulaWorkedByHand) {
  EXPECT_NEAR(moonEv(90, 0, 1), 15.0, 1e-9);  // the zenith air mass is just under 1: no loss
  EXPECT_NEAR(moonEv(90, 90, 0.5), 12.54128, 1e-4);
  EXPECT_NEAR(moonEv(30, 0, 1), 14.73576, 1e-4);
  EXPECT_NEAR(moonEv(30, 0, 1, 0.4), 14.47151, 1e-4);
  EXPECT_NEAR(moonEv(90, 90, 0.5, 0.2, 2), 10.54136, 1e-4);
  // The lit fraction is clamped at 0.02: a new Moon is no darker than 2 % lit.
  EXPECT_NEAR(moonEv(90, 0, 0.001), 15 - std::log2(0.02), 1e-9);
  // Below the horizon the altitude is taken as −1°, where the air mass stops at 40.
  EXPECT_NEAR(moonEv(-30, 0, 1), moonEv(-1, 0, 1), 1e-12);
}

TEST(SolveExposureForEv, HoldsTheBaseIsoAndApertureAndSnapsTheShutter) {
  const ExposureTriple bright = solveExposureForEv(100, 15, 8);
  EXPECT_EQ(bright.iso, 100);
  EXPECT_EQ(bright.fNumber, 8);
  EXPECT_NEAR(bright.shutterSeconds, 1.0 / 500, 1e-12);  // 64 / 2^15 = 1/512 → 1/500
  const ExposureTriple quarter = solveExposureForEv(200, 12, 11);
  EXPECT_EQ(quarter.iso, 200);
  EXPECT_EQ(quarter.fNumber, 11);
  EXPECT_NEAR(quarter.shutterSeconds, 1.0 / 60, 1e-12);  // 121 / (2^12 × 2) ≈ 1/68 → 1/60
}

TEST(MoonIllumination, FoldsTheWaningHalfOntoThePhaseAngle) {
  // The full Moon of 2024-09-18 02:34 UTC and the first quarter of 2024-09-11 06:06 UTC.
  const MoonIllumination full = moonIlluminationAt(base::DateTime::utc(2024, 9, 18, 2, 34).millisecondsSinceEpoch());
  EXPECT_LT(full.phaseAngle, 3);
  EXPECT_GT(full.illuminatedFraction, 0.99);
  const MoonIllumination quarter =
      moonIlluminationAt(base::DateTime::utc(2024, 9, 11, 6, 6).millisecondsSinceEpoch());
  EXPECT_NEAR(quarter.phaseAngle, 90, 2);
  EXPECT_NEAR(quarter.illuminatedFraction, 0.5, 0.03);
  const MoonIllumination lastQuarter =
      moonIlluminationAt(base::DateTime::utc(2024, 9, 24, 18, 50).millisecondsSinceEpoch());
  EXPECT_NEAR(lastQuarter.phaseAngle, 90, 2);  // waning, folded back from about 270
}

// The total lunar eclipse of 14 March 2025 as the engine finds it, seen from
// Mexico City where the Moon stood high.
TEST(LunarEclipseSample, FollowsTheEnginesShadowAtThePeakAndOutside) {
  const astro::LunarEclipseInfo eclipse =
      astro::searchLunarEclipse(astro::AstroTime((base::DateTime::utc(2025, 3, 1).millisecondsSinceEpoch() - kJ2000Ms) /
                                                 86400000.0));
  ASSERT_EQ(eclipse.kind, astro::EclipseKind::Total);
  const std::int64_t peak = msOf(eclipse.peak);
  constexpr double kLatitude = 19.43;
  constexpr double kLongitude = -99.13;
  const std::optional<LunarEclipseSample> sample = lunarEclipseSample(peak, kLatitude, kLongitude, 0, 0);
  ASSERT_TRUE(sample);
  EXPECT_EQ(sample->shadowedFraction, 1);
  EXPECT_TRUE(sample->total);
  // With k = 0 and no cloud the EV is the darker end of the Moon's EV range.
  EXPECT_DOUBLE_EQ(sample->eclipseEv, lunarEvRange(peak).darkEv);
  // With the clear-sky k the extinction towards the Moon's altitude comes off.
  const double altitude = astro::moonAltitudeAt(peak, kLatitude, kLongitude);
  ASSERT_GT(altitude, 20);
  const std::optional<LunarEclipseSample> hazy = lunarEclipseSample(peak, kLatitude, kLongitude, 0.2, 1.5);
  ASSERT_TRUE(hazy);
  EXPECT_NEAR(hazy->eclipseEv, lunarEvRange(peak).darkEv - extinctionLoss(altitude, 0.2) - 1.5, 1e-12);
  // The extinction coefficient does not outlive the call: the default applies again.
  EXPECT_EQ(extinctionLoss(altitude), extinctionLoss(altitude, 0.2));
  // Partway into the partial phase: a share of the disc, not total.
  const std::int64_t partial = peak - std::llround((eclipse.semiDurationTotal + eclipse.semiDurationPartial) / 2 * 60000);
  const std::optional<LunarEclipseSample> part = lunarEclipseSample(partial, kLatitude, kLongitude, 0, 0);
  ASSERT_TRUE(part);
  EXPECT_GT(part->shadowedFraction, 0);
  EXPECT_LT(part->shadowedFraction, 1);
  EXPECT_FALSE(part->total);
  EXPECT_DOUBLE_EQ(part->shadowedFraction, umbralCoverageAt(partial));
  // Before the umbra is reached there is no sample.
  const std::int64_t before = peak - std::llround((eclipse.semiDurationPartial + 10) * 60000);
  EXPECT_FALSE(lunarEclipseSample(before, kLatitude, kLongitude, 0.2, 0));
  EXPECT_FALSE(lunarEclipseSample(peak - 86400000LL * 7, kLatitude, kLongitude, 0.2, 0));
}

}  // namespace
}  // namespace orvane::planning
