#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astronomy/engine/refraction_model.h"

namespace orvane::astro {
namespace {

TEST(InverseRefractionOffset, ValuesAndRange) {
  EXPECT_NEAR(inverseRefractionOffset(0.0), -0.5739, 1e-4);
  EXPECT_NEAR(inverseRefractionOffset(10.0), -0.0909, 1e-4);
  for (double bad : {91.0, -91.0, std::numeric_limits<double>::infinity(), std::nan("")})
    EXPECT_EQ(inverseRefractionOffset(bad), 0.0) << bad;
}

TEST(RefractionModelFor, ConditionsDefaultsClampsAndMemo) {
  const RefractionModelPtr standard = refractionModelFor();
  EXPECT_EQ(standard->observerHeight, 0.0);
  EXPECT_EQ(standard->pressure, 1010.0);
  EXPECT_EQ(standard->temperature, 10.0);
  EXPECT_EQ(refractionModelFor(), standard);
  EXPECT_EQ(refractionModelFor(0.0, 1010.0, 10.0), standard);
  EXPECT_EQ(defaultRefractionModel(), standard);

  EXPECT_EQ(refractionModelFor(9500.0)->observerHeight, 9000.0);
  EXPECT_EQ(refractionModelFor(-1000.0)->observerHeight, -400.0);
  EXPECT_EQ(refractionModelFor(0.0, 200.0)->pressure, 300.0);
  EXPECT_EQ(refractionModelFor(0.0, std::nullopt, 75.0)->temperature, 60.0);
  const RefractionModelPtr high = refractionModelFor(1000.0);
  EXPECT_EQ(high->temperature, 3.5);
  EXPECT_EQ(high->pressure, 893.9);
  const RefractionModelPtr odd = refractionModelFor(0.75);
  EXPECT_EQ(odd->observerHeight, 1.0);
  EXPECT_EQ(odd->pressure, 1009.9);
  EXPECT_EQ(odd->temperature, 10.0);
  EXPECT_EQ(refractionModelFor(std::nan(""), std::nan(""))->observerHeight, 0.0);
}

TEST(RefractionModelFor, SeventhConditionEvictsTheLeastRecentlyUsed) {
  const RefractionModelPtr first = refractionModelFor(100.0);
  const RefractionModelPtr second = refractionModelFor(200.0);
  for (double h : {300.0, 400.0, 500.0, 600.0}) refractionModelFor(h);
  EXPECT_EQ(refractionModelFor(100.0), first);  // touched: 200 is now the least recently used
  refractionModelFor(700.0);                    // the seventh set evicts it
  EXPECT_EQ(refractionModelFor(100.0), first);
  const RefractionModelPtr rebuilt = refractionModelFor(200.0);
  EXPECT_NE(rebuilt, second);
  EXPECT_EQ(rebuilt->observerHeight, second->observerHeight);
}

TEST(RefractionTables, GridsAndLookups) {
  const RefractionModelPtr standard = defaultRefractionModel();
  const RefractionTables& t = standard->tables();
  EXPECT_EQ(t.apparentAltitudes.size(), 280u);
  EXPECT_EQ(t.apparentAltitudes.front(), 0.0);
  EXPECT_EQ(t.apparentAltitudes.back(), 90.0);
  EXPECT_EQ(&t, &standard->tables());  // built once
  EXPECT_NEAR(trueFromApparent(*standard, 0.0), -0.5644, 5e-4);
  EXPECT_NEAR(trueFromApparent(*standard, 10.0), 9.9117, 5e-4);
  EXPECT_NEAR(trueFromApparent(*standard, 45.0), 44.9839, 5e-4);
  EXPECT_EQ(trueFromApparent(*standard, 90.0), 90.0);
  for (double a : {0.3, 1.7, 5.55, 33.3}) EXPECT_NEAR(apparentFromTrue(*standard, trueFromApparent(*standard, a)), a, 1e-4);

  const RefractionTables& odd = refractionModelFor(0.75)->tables();
  EXPECT_EQ(odd.apparentAltitudes.size(), 282u);
  EXPECT_NEAR(odd.apparentAltitudes.front(), -0.0291, 5e-4);
  const RefractionTables& mountain = refractionModelFor(1000.0)->tables();
  EXPECT_EQ(mountain.apparentAltitudes.size(), 327u);
  EXPECT_NEAR(mountain.apparentAltitudes.front(), -0.9254, 5e-4);
  // Below the table: straight-line extension, no failure.
  EXPECT_TRUE(std::isfinite(trueFromApparent(*standard, -5.0)));
}

TEST(RefractedDisc, FlatteningNearTheHorizon) {
  const RefractedDisc low = refractedDisc(0.0, 0.25);
  EXPECT_NEAR(low.trueAltitude, -0.5739, 5e-4);
  EXPECT_NEAR(low.apparentAltitude, -0.0078, 5e-4);
  EXPECT_NEAR(low.upperLimbScale(), 0.833, 2e-3);
  EXPECT_NEAR(low.lowerLimbScale(), 0.826, 2e-3);
  EXPECT_FALSE(isDiscUndistorted(low));
  EXPECT_TRUE(isDiscUndistorted(refractedDisc(14.0, 0.25)));
  EXPECT_TRUE(isDiscUndistorted(refractedDisc(20.0, 0.25)));
  EXPECT_TRUE(isDiscUndistorted(refractedDisc(-7.0, 0.25)));
  EXPECT_TRUE(isDiscUndistorted(refractedDisc(0.0, 0.0)));
  const RefractedDisc modelled = refractedDisc(1.0, 0.25, refractionModelFor(1000.0));
  EXPECT_EQ(modelled.apparentAltitude, 1.0);
  EXPECT_LT(modelled.trueAltitude, 1.0);
}

TEST(AtmosphereProfile, LayersMeetContinuously) {
  const AtmosphereProfile p(1010.0, 283.15, 0.0);
  EXPECT_NEAR(temperatureAt(p, 11000.0 - 1e-6), temperatureAt(p, 11000.0), 1e-6);
  EXPECT_NEAR(pressureAt(p, 11000.0 - 1e-6), pressureAt(p, 11000.0), 1e-6);
  EXPECT_NEAR(pressureAt(p, 20000.0 - 1e-6), pressureAt(p, 20000.0), 1e-6);
  EXPECT_NEAR(refractiveIndexAt(p, 0.0) - 1.0, 0.00007895580162842338 * 1010.0 / 283.15, 1e-15);
  EXPECT_LT(refractiveIndexGradientAt(p, 100.0), 0.0);
  EXPECT_EQ(refractionIntegral(p, 1.0, 10.0, 10.0), 0.0);
}

}  // namespace
}  // namespace orvane::astro
