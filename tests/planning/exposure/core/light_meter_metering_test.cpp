/*
 * Turns light sensor readings into exposure settings. A lux value becomes an EV at ISO 100, a
 * short window smooths it with a median, and the solver computes the one missing setting from the
 * EV and the other two. The exact result is then snapped to a camera rung if it lies within the
 * ladder; otherwise a hint says which way to change the other settings. The remaining tests cover
 * the texts of the reading and the scene names by lux.
 */
#include "planning/exposure/core/light_meter_metering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

TEST(LightMeterMetering, LuxToEv100UsesTheIncidentConstant250) {
  EXPECT_DOUBLE_EQ(luxToEv100(2.5, 0), 0);
  // EV is log2(lux · 100 / 250): 40960 / 2.5 = 16384 = 2^14. The second argument is a correction
  // in stops, added at the end.
  EXPECT_DOUBLE_EQ(luxToEv100(40960, 0), 14);
  EXPECT_DOUBLE_EQ(luxToEv100(40960, -0.5), 13.5);
  // The logarithm of 0 is minus infinity, and the sample window relies on this to drop dark
  // readings.
  EXPECT_FALSE(std::isfinite(luxToEv100(0, 0)));
}

TEST(LightMeterMetering, TheWindowKeepsFiveAndGivesTheUpperMedian) {
  std::vector<double> window;
  std::optional<double> median;
  for (double ev : {10.0, 12.0, 11.0, 15.0, 9.0}) median = pushEvSample(window, ev);
  // Sorted, the samples are 9, 10, 11, 12, 15, with 11 in the middle.
  EXPECT_EQ(median, 11);
  // A sixth value drops the oldest (10): [12, 11, 15, 9, 14] gives 12.
  EXPECT_EQ(pushEvSample(window, 14), 12);
  EXPECT_EQ(window.size(), 5u);
  // The window itself stays in order of arrival; sorting it in place would make the next push drop
  // the smallest sample instead of the oldest.
  EXPECT_EQ(window.front(), 12);

  std::vector<double> two;
  pushEvSample(two, 10);
  // With an even count the higher of the two middle values is taken, not their mean.
  EXPECT_EQ(pushEvSample(two, 12), 12);
  // 0 lux gives -infinity: dropped, the window stays.
  EXPECT_EQ(pushEvSample(two, luxToEv100(0, 0)), std::nullopt);
  // A dropped sample returns no value, not the median of the samples still held, so a caller has
  // to keep its last median if it wants to go on showing one.
  EXPECT_EQ(pushEvSample(two, std::nan("")), std::nullopt);
  EXPECT_EQ(two.size(), 2u);
  EXPECT_EQ(evWindowMedian({}), std::nullopt);
}

TEST(LightMeterMetering, SnapsInsideTheLaddersOnlyWithTheirTieRules) {
  // Values outside the ladder give nothing here, unlike nearestLadderIso, which goes to the end
  // rung. The solver needs the difference to know when to give a hint.
  EXPECT_EQ(snapIsoInRange(49.9), std::nullopt);
  EXPECT_EQ(snapIsoInRange(50), 50);
  EXPECT_EQ(snapIsoInRange(102400), 102400);
  EXPECT_EQ(snapIsoInRange(102401), std::nullopt);
  EXPECT_EQ(snapIsoInRange(735), 800);
  // 38400 is as far from 25600 as from 51200.
  EXPECT_EQ(snapIsoInRange(38400), 25600);  // tie: the lower rung
  EXPECT_EQ(snapIsoInRange(std::numeric_limits<double>::infinity()), std::nullopt);

  EXPECT_EQ(snapApertureInRange(0.99), std::nullopt);
  EXPECT_EQ(snapApertureInRange(1), 1.0);
  EXPECT_EQ(snapApertureInRange(32), 32.0);
  EXPECT_EQ(snapApertureInRange(32.4), std::nullopt);
  EXPECT_EQ(snapApertureInRange(5.3), 5.0);  // tie: the wider rung
  EXPECT_EQ(snapApertureInRange(std::nan("")), std::nullopt);

  EXPECT_EQ(snapShutterInRange(1.0 / 32001), std::nullopt);
  EXPECT_EQ(snapShutterInRange(1.0 / 32000), 1.0 / 32000);
  EXPECT_EQ(snapShutterInRange(30), 30.0);
  EXPECT_EQ(snapShutterInRange(30.01), std::nullopt);
  EXPECT_EQ(snapShutterInRange(256.0 / 32768), 1.0 / 125);  // by ratio
  EXPECT_EQ(snapShutterInRange(0.7), 0.8);
}

TEST(LightMeterMetering, SolvesEachTargetWithItsHintsOnBothSides) {
  struct Case {
    const char* name;
    ExposureSolveTarget target;
    double ev, aperture, shutter;
    std::int64_t iso;
    std::optional<double> snapped;
    std::optional<std::string_view> hint;
  };
  using T = ExposureSolveTarget;
  // The setting being solved for is passed as well but does not enter the result. In the shutter
  // row 16² / 2^15 gives 1/128 s, which snaps to 1/125 whatever the 0.008 says. The rows out of
  // range lie far beyond the ladder: an ISO too low comes out at 100 · 256 / 32768, about 0.8.
  const Case cases[] = {
      {"shutter in range", T::shutter, 15, 16, 0.008, 100, 1.0 / 125, std::nullopt},
      {"shutter too short", T::shutter, 20, 1, 0.008, 102400, std::nullopt, kHintNdOrStopDown},
      {"shutter too long", T::shutter, -10, 22, 0.008, 50, std::nullopt, kHintOpenApertureRaiseIso},
      {"aperture too narrow", T::aperture, 15, 8, 0.008, 400, std::nullopt, kHintLowerIsoSlowerShutter},
      {"aperture too wide", T::aperture, 0, 8, 1.0 / 8000, 100, std::nullopt, kHintRaiseIsoFasterShutter},
      {"aperture in range", T::aperture, 15, 8, 1.0 / 1000, 100, 5.6, std::nullopt},
      {"iso in range", T::iso, 5, 2.8, 1.0 / 30, 100, 800, std::nullopt},
      {"iso too low", T::iso, 15, 16, 1, 100, std::nullopt, kHintStopDownFasterShutter},
      {"iso too high", T::iso, -10, 1, 1.0 / 8000, 100, std::nullopt, kHintOpenApertureSlowerShutter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LightMeterSolution solution = solveLightMeterExposure(c.target, c.ev, c.aperture, c.shutter, c.iso);
    EXPECT_EQ(solution.snapped, c.snapped);
    EXPECT_EQ(solution.hintKey, c.hint);
  }
  // The worked figures.
  EXPECT_NEAR(solveLightMeterExposure(T::shutter, 15, 16, 0.008, 100).exact, 256.0 / 32768, 1e-12);
  // ISO 400 counts as four times the light: sqrt(2^15 · 0.008 · 4) = 32.38, just past the last
  // rung of 32.
  EXPECT_NEAR(solveLightMeterExposure(T::aperture, 15, 8, 0.008, 400).exact, 32.38, 0.01);
  EXPECT_NEAR(solveLightMeterExposure(T::iso, 5, 2.8, 1.0 / 30, 100).exact, 735, 0.1);
  // Not a number passes neither range test: no rung, no hint.
  const auto nan = solveLightMeterExposure(T::iso, std::nan(""), 2.8, 1.0 / 30, 100);
  // Elsewhere exactly one of rung and hint is set; here both are empty, so a caller cannot infer
  // one from the absence of the other.
  EXPECT_EQ(nan.snapped, std::nullopt);
  EXPECT_EQ(nan.hintKey, std::nullopt);
}

TEST(LightMeterMetering, TextsOfTheReading) {
  EXPECT_EQ(formatFNumber(8), "8");
  EXPECT_EQ(formatFNumber(5.6), "5.6");
  // Rounded to one decimal this is 1.0, and a zero decimal is left out.
  EXPECT_EQ(formatFNumber(1.04), "1");
  EXPECT_EQ(formatFNumber(32), "32");
  EXPECT_EQ(formatLuxReadout(12345), "12.3k");
  // The short form starts at 10000 and keeps its decimal even when it is zero, unlike the
  // f-number.
  EXPECT_EQ(formatLuxReadout(10000), "10.0k");
  EXPECT_EQ(formatLuxReadout(9.87), "9.87");
  EXPECT_EQ(formatLuxReadout(150), "150");
  EXPECT_EQ(formatLuxReadout(10), "10");
  EXPECT_EQ(formatSignedOffset(0.5), "+0.5");
  // -1.25 is an exact tie in binary and goes to the even digit, -1.2.
  EXPECT_EQ(formatSignedOffset(-1.25), "-1.2");
}

TEST(LightMeterMetering, SceneRowsFromTheirLowerLimits) {
  struct Case {
    double lux;
    const char* key;
  };
  // Each scene includes its lower limit, so the pairs test a limit and a value just below it.
  // Night has no limit of its own and takes what is left, down to 0.
  const Case cases[] = {
      {80000, "light_meter_scene_direct_sun"},   {79999, "light_meter_scene_bright_sun"},
      {20000, "light_meter_scene_bright_sun"},   {19999, "light_meter_scene_overcast_bright"},
      {10000, "light_meter_scene_overcast_bright"}, {9999, "light_meter_scene_overcast"},
      {3000, "light_meter_scene_overcast"},      {2999, "light_meter_scene_open_shade"},
      {500, "light_meter_scene_open_shade"},     {499, "light_meter_scene_indoor"},
      {100, "light_meter_scene_indoor"},         {150, "light_meter_scene_indoor"},
      {99, "light_meter_scene_indoor_dim"},      {10, "light_meter_scene_indoor_dim"},
      {9.9, "light_meter_scene_dusk"},           {1, "light_meter_scene_dusk"},
      {0.99, "light_meter_scene_twilight"},      {0.1, "light_meter_scene_twilight"},
      {0.09, "light_meter_scene_night"},         {0, "light_meter_scene_night"},
  };
  for (const Case& c : cases) EXPECT_EQ(sceneForLux(c.lux), c.key) << c.lux;
}

}  // namespace
}  // namespace orvane::planning
