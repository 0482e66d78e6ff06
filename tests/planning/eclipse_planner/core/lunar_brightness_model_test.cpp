/*
 * Checks how the Earth's shadow on the Moon is turned into exposure values. The geometry is either
 * made up in kilometres, so that results can be worked by hand, or comes from the astronomy engine
 * for a UTC time. The covered share of the disc selects the scene value from an interpolated
 * table, while the brightest and darkest values come from the shadow at the limbs or from a
 * dark-side table. Keyframes then take those values for their moment and subtract the loss in the
 * air. The cases share no state and can run in any order.
 */
#include "planning/eclipse_planner/core/lunar_brightness_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "astronomy/sky/kasten_young_airmass.h"
#include "base/date_time.h"

namespace orvane::planning {
namespace {

std::int64_t utcMs(int y, int mo, int d, int h, int mi) {
  return base::DateTime::utc(y, mo, d, h, mi).millisecondsSinceEpoch();
}

// The axis distance (km) at which a shadow of radius d covers `fraction` of the disc.
double distanceForCoverage(double d, double fraction) {
  // Bisection between the distance of full coverage (d minus the Moon's radius) and that of none
  // (d plus it). Coverage falls as the distance grows, so a midpoint covered more than the target
  // becomes the new inner bound, otherwise the outer one. The target has to lie between 0 and 1,
  // and 100 halvings shrink the bracket to the precision of a double.
  double inside = d - kMoonRadiusKm;
  double outside = d + kMoonRadiusKm;
  for (int i = 0; i < 100; ++i) {
    const double mid = (inside + outside) / 2;
    (lunarCoverage(mid, d).fraction > fraction ? inside : outside) = mid;
  }
  return (inside + outside) / 2;
}

TEST(LunarBrightnessModelTest, TheEvTablesWhole) {
  const std::vector<EvTableEntry> partial = {{0.0, 13.6}, {0.3, 12.6}, {0.6, 11.6}, {0.8, 10.6},
                                             {0.9, 9.6},  {0.95, 8.6}, {1.0, 3.6}};
  const std::vector<EvTableEntry> darkSide = {{0.0, 13.6}, {0.1, 12.0}, {0.3, 9.5},  {0.6, 6.0},
                                              {0.8, 4.2},  {0.9, 3.8},  {0.95, 3.6}, {1.0, 3.6}};
  const std::vector<EvTableEntry> depth = {{0.0, 13.6}, {0.3, 6.6}, {0.6, 4.6},  {0.8, 3.3},  {0.9, 2.9},
                                           {1.0, 2.6},  {1.2, 1.6}, {1.4, -0.4}, {1.8, -1.4}, {2.0, -4.4}};
  EXPECT_EQ(std::vector<EvTableEntry>(kLunarPartialEvTable.begin(), kLunarPartialEvTable.end()), partial);
  EXPECT_EQ(std::vector<EvTableEntry>(kLunarDarkSideEvTable.begin(), kLunarDarkSideEvTable.end()), darkSide);
  EXPECT_EQ(std::vector<EvTableEntry>(kUmbralDepthEvTable.begin(), kUmbralDepthEvTable.end()), depth);
  // Reading at a key has to give that entry's own value, so neighbouring segments meet without a
  // jump.
  for (const auto& [key, ev] : depth) EXPECT_DOUBLE_EQ(interpolateEvTable(key, kUmbralDepthEvTable), ev) << key;
  EXPECT_EQ(std::vector<double>(kPartialProgressMarks.begin(), kPartialProgressMarks.end()),
            (std::vector<double>{0.3, 0.6, 0.8, 0.9, 0.95}));
}

TEST(LunarBrightnessModelTest, InterpolateEvTable) {
  // 0.5 lies two thirds of the way from key 0.3 to 0.6, so 12.6 falls by 0.667 to 11.933. The
  // dark-side table gives 9.5 - 2/3 × 3.5 = 7.167 in the same way.
  EXPECT_NEAR(interpolateEvTable(0.5, kLunarPartialEvTable), 12.6 + 0.2 / 0.3 * (11.6 - 12.6), 1e-12);
  EXPECT_NEAR(interpolateEvTable(0.5, kLunarPartialEvTable), 11.93, 0.01);
  EXPECT_NEAR(interpolateEvTable(0.5, kLunarDarkSideEvTable), 7.17, 0.01);
  EXPECT_EQ(interpolateEvTable(-1, kLunarPartialEvTable), 13.6) << "below the first key";
  EXPECT_EQ(interpolateEvTable(2.5, kUmbralDepthEvTable), -4.4) << "above the last key";
  // The entries are sorted before reading.
  const std::vector<EvTableEntry> shuffled = {{1.0, 0.0}, {0.0, 10.0}, {0.5, 4.0}};
  // In key order the points are (0, 10), (0.5, 4) and (1, 0), so 0.25 is halfway between 10 and 4,
  // and 0.75 halfway between 4 and 0.
  EXPECT_DOUBLE_EQ(interpolateEvTable(0.25, shuffled), 7.0);
  EXPECT_DOUBLE_EQ(interpolateEvTable(0.75, shuffled), 2.0);
}

TEST(LunarBrightnessModelTest, LunarCoverageAcrossTheShadowEdge) {
  const double d = 4600;
  EXPECT_EQ(lunarCoverage(d + kMoonRadiusKm, d).fraction, 0) << "limb touching from outside";
  EXPECT_FALSE(lunarCoverage(d + kMoonRadiusKm, d).depth);
  EXPECT_GT(lunarCoverage(d + kMoonRadiusKm - 1, d).fraction, 0);
  // Centre on the edge of a shadow much larger than the Moon: a little under half.
  const double onEdge = lunarCoverage(d, d).fraction;
  // The shadow's edge curves away from the Moon on both sides of its centre, which costs a sliver
  // of the half disc.
  EXPECT_LT(onEdge, 0.5);
  EXPECT_GT(onEdge, 0.45);
  EXPECT_FALSE(lunarCoverage(d, d).depth);
  // Just inside: whole, with the depth from the edge (0) to the centre (1).
  const LunarCoverage inside = lunarCoverage(d - kMoonRadiusKm, d);
  EXPECT_EQ(inside.fraction, 1);
  EXPECT_EQ(inside.depth, 0);
  EXPECT_LT(lunarCoverage(d - kMoonRadiusKm + 1, d).fraction, 1);
  // Depth runs linearly over the distances at which the whole disc fits in the shadow, so half of
  // d minus the Moon's radius gives 0.5.
  EXPECT_NEAR(*lunarCoverage((d - kMoonRadiusKm) / 2, d).depth, 0.5, 1e-12);
  EXPECT_EQ(lunarCoverage(0, d).depth, 1);
  // A shadow no larger than the Moon, centred: whole at depth 1.
  EXPECT_EQ(lunarCoverage(0, kMoonRadiusKm).depth, 1);
}

TEST(LunarBrightnessModelTest, ShadowPointEvOutsideInPenumbraAndUmbra) {
  const double u = 4600;
  const double p = 9000;
  EXPECT_EQ(shadowPointEv(p, u, p), 15.0) << "on the penumbra's outer edge";
  EXPECT_EQ(shadowPointEv(p + 1000, u, p), 15.0);
  // The penumbra takes the value from 15 down to 13.6. Smoothstep is 0.5 at its midpoint, so half
  // of the 1.4 drop is gone there.
  EXPECT_NEAR(shadowPointEv((u + p) / 2, u, p), 15 - 0.7, 1e-12) << "smoothstep at one half";
  EXPECT_NEAR(shadowPointEv(u + 1e-6, u, p), 13.6, 1e-6) << "penumbra side of the umbra's edge";
  EXPECT_DOUBLE_EQ(shadowPointEv(u, u, p), 13.6) << "umbra side";
  EXPECT_NEAR(shadowPointEv(u - kMoonDiameterKm, u, p), 2.6, 1e-12) << "one diameter deep";
  // 2.5 diameters are about 8,700 km, more than the 4600 km umbra can hold, hence the larger
  // shadow here. The depth is past the table's last key, 2.0, so the last value applies.
  EXPECT_EQ(shadowPointEv(10000 - 2.5 * kMoonDiameterKm, 10000, 14000), -4.4) << "2.5 diameters deep";
}

TEST(LunarBrightnessModelTest, SceneAndRangeOfTheMoonOutsidePartlyAndWhollyInTheUmbra) {
  const double u = 4600;
  const double p = 9000;
  const ShadowAtMoon clear{20000, u, p};
  // The scene value comes from the coverage table, which starts at 13.6 for no coverage, whereas
  // the range reads points of the disc, which are 15.0 outside the penumbra. The two differ even
  // with no shadow on the Moon.
  EXPECT_EQ(lunarSceneEv(clear), 13.6);
  EXPECT_EQ(lunarEvRange(clear).brightEv, 15.0);
  EXPECT_EQ(lunarEvRange(clear).darkEv, 15.0);

  // The largest axis distance that still counts as whole coverage: the far limb lies at u and the
  // near limb at u minus one Moon diameter.
  const ShadowAtMoon whole{u - kMoonRadiusKm, u, p};
  EXPECT_EQ(lunarSceneEv(whole), 3.6);
  EXPECT_DOUBLE_EQ(lunarEvRange(whole).brightEv, 13.6) << "the far limb on the umbra's edge";
  EXPECT_NEAR(lunarEvRange(whole).darkEv, 2.6, 1e-9) << "the near limb one diameter deep";

  const ShadowAtMoon half{distanceForCoverage(u, 0.5), u, p};
  EXPECT_NEAR(lunarSceneEv(half), 11.93, 0.01);
  const LunarEvRange range = lunarEvRange(half);
  // While the Moon is only partly covered, the dark end follows the coverage through the dark-side
  // table. The near limb, about half a diameter deep, would give a value near 5 from the depth
  // table instead.
  EXPECT_NEAR(range.darkEv, 7.17, 0.01) << "the dark-side table";
  EXPECT_EQ(range.brightEv, shadowPointEv(half.axisDistanceKm + kMoonRadiusKm, u, p)) << "the far limb";
}

TEST(LunarBrightnessModelTest, RealEclipsesFromTheEngine) {
  // Total lunar eclipses: greatest 2022-11-08 10:59 and 2025-03-14 06:59 UTC.
  for (const std::int64_t greatest : {utcMs(2022, 11, 8, 10, 59), utcMs(2025, 3, 14, 6, 59)}) {
    EXPECT_EQ(umbralCoverageAt(greatest), 1);
    EXPECT_EQ(lunarSceneEv(greatest), 3.6);
    const LunarEvRange range = lunarEvRange(greatest);
    EXPECT_LT(range.darkEv, range.brightEv);
    EXPECT_LE(range.brightEv, 13.6);
  }
  // A full Moon without an eclipse (2024-01-25 17:54 UTC).
  EXPECT_EQ(umbralCoverageAt(utcMs(2024, 1, 25, 17, 54)), 0);
  EXPECT_EQ(lunarSceneEv(utcMs(2024, 1, 25, 17, 54)), 13.6);
}

TEST(LunarBrightnessModelTest, ExtinctionLossDefaultsToTheClearSky) {
  // An exact zero is expected although the air mass formula gives slightly less than 1 at the
  // zenith, which would otherwise turn the loss into a tiny gain.
  EXPECT_EQ(extinctionLoss(90), 0) << "never below 0";
  const double airmass30 = astro::sky::kastenYoungAirmass(30);
  EXPECT_NEAR(extinctionLoss(30), 0.2 * 1.3288 * (airmass30 - 1), 1e-12);
  EXPECT_NEAR(extinctionLoss(30, 0.5), 0.5 * 1.3288 * (airmass30 - 1), 1e-12);
  EXPECT_NEAR(extinctionLoss(-5), 0.2 * 1.3288 * 39, 1e-9) << "air mass capped at 40";
}

TEST(LunarBrightnessModelTest, AddPartialProgressKeyframe) {
  const std::int64_t t = utcMs(2025, 3, 14, 6, 15);  // during the partial phase
  std::vector<EclipseExposureKeyframe> keyframes;
  const PartialProgressLabel label = [](const std::string& percent) { return "<" + percent + ">"; };
  // The progress mark only shapes the label. The exposure comes from the moment t, so the 0.95 and
  // 0.3 keyframes start from the same scene value and differ by the loss at altitudes 30 and 90.
  addPartialProgressKeyframe(keyframes, label, "lunar_partial_ingress", 0.95, {t, 30});
  addPartialProgressKeyframe(keyframes, label, std::nullopt, 0.3, {t, 90});
  ASSERT_EQ(keyframes.size(), 2u);
  const double loss = extinctionLoss(30);
  const EclipseExposureKeyframe& k = keyframes[0];
  EXPECT_EQ(k.label, "<95%>");
  EXPECT_EQ(k.timeMs, t);
  EXPECT_NEAR(k.ev, lunarSceneEv(t) - loss, 1e-12);
  EXPECT_NEAR(*k.brightEv, lunarEvRange(t).brightEv - loss, 1e-12);
  EXPECT_NEAR(*k.darkEv, lunarEvRange(t).darkEv - loss, 1e-12);
  EXPECT_TRUE(k.interpolate);
  EXPECT_FALSE(k.contact);
  EXPECT_FALSE(k.note);
  EXPECT_FALSE(k.windowEndMs);
  EXPECT_EQ(k.phaseKey, "lunar_partial_ingress");
  EXPECT_EQ(keyframes[1].label, "<30%>");
  EXPECT_EQ(keyframes[1].ev, lunarSceneEv(t)) << "no loss at the zenith";
  EXPECT_FALSE(keyframes[1].phaseKey);
}

TEST(LunarBrightnessModelTest, KeyframesOrderByTime) {
  std::vector<EclipseExposureKeyframe> keyframes = {{.timeMs = 30}, {.timeMs = 10}, {.timeMs = 20}};
  std::sort(keyframes.begin(), keyframes.end(), keyframeEarlier);
  EXPECT_EQ(keyframes[0].timeMs, 10);
  EXPECT_EQ(keyframes[2].timeMs, 30);
  // std::sort needs a strict ordering, so a keyframe must not come before itself.
  EXPECT_FALSE(keyframeEarlier(keyframes[1], keyframes[1]));
}

}  // namespace
}  // namespace orvane::planning
