/*
 * Checks how computeDomeGrid turns light sources and a horizon profile into a SkyglowDome. Near
 * sources feed only localGlow, while distant ones light cells of glowGrid, which is indexed by
 * azimuth sector and then altitude bin. The grid is scaled so that its brightest visible cell is
 * 1, which lets the tests compare cells with plain formulas.
 */
#include "planning/skyglow/core/skyglow_dome_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace orvane::planning {
namespace {

std::set<int> litSectors(const SkyglowDome& dome) {
  std::set<int> lit;
  for (int s = 0; s < SkyglowDome::kAzimuthBins; ++s) {
    for (const double v : dome.glowGrid[s]) {
      // One lit altitude bin is enough for the sector to count.
      if (v > 0) lit.insert(s);
    }
  }
  return lit;
}

// Both ends are included, so range(20, 30) holds eleven sectors.
std::set<int> range(int from, int to) {
  std::set<int> out;
  for (int i = from; i <= to; ++i) out.insert(i);
  return out;
}

TEST(SkyglowDomeGrid, NoSourcesGiveAZeroDomeWithoutDividingByZero) {
  const SkyglowDome dome = computeDomeGrid({}, std::vector<double>(360, 0.0));
  EXPECT_TRUE(litSectors(dome).empty());
  EXPECT_EQ(dome.localGlow, 0);
  EXPECT_EQ(dome.horizonProfile.size(), 360u);
}

TEST(SkyglowDomeGrid, NearLightsOnlyWashOutThePlace) {
  // 100 x 10^-2.5 x e^(-10/45) at 10 km; 50 x 3^-2.5 x e^(-1/45) at 1 km.
  const std::vector<LightSource> sources = {{.bearing = 30, .distanceKm = 10, .radiance = 100},
                                            {.bearing = 200, .distanceKm = 1, .radiance = 50},
                                            {.bearing = 200, .distanceKm = 30, .radiance = 0}};
  const SkyglowDome dome = computeDomeGrid(sources, {});
  EXPECT_TRUE(litSectors(dome).empty());
  // The distance is raised to at least 3 km in the power term only; the exponential keeps the true
  // 1 km. The sum is about 3.39, which makes localGlow about 0.0153.
  const double sum = 100 * std::pow(10.0, -2.5) * std::exp(-10.0 / 45) + 50 * std::pow(3.0, -2.5) * std::exp(-1.0 / 45);
  EXPECT_NEAR(dome.localGlow, 1 - std::exp(-sum / 220), 1e-12);
}

TEST(SkyglowDomeGrid, ASourceSpreadsOverElevenSectorsWrappingPastNorth) {
  struct Case {
    double bearing;
    std::set<int> sectors;
    int centre;
  };
  std::set<int> at356 = range(84, 89), at358 = range(85, 89), at100 = range(20, 30);
  at356.merge(range(0, 4));
  at358.merge(range(0, 5));
  // Sectors are 4 degrees wide and a source reaches five to either side of its rounded one.
  // Bearing 358 gives 89.5, which rounds to 90 and wraps to sector 0; bearing 25 gives 6.25 and so
  // sector 6.
  const Case cases[] = {{356, at356, 89}, {358, at358, 0}, {100, at100, 25}, {25.0, range(1, 11), 6}};
  for (const Case& c : cases) {
    const SkyglowDome dome = computeDomeGrid({{.bearing = c.bearing, .distanceKm = 60, .radiance = 40}}, {});
    EXPECT_EQ(litSectors(dome), c.sectors) << c.bearing;
    EXPECT_DOUBLE_EQ(dome.glowGrid[c.centre][0], 1.0) << c.bearing;
    EXPECT_EQ(dome.localGlow, 0) << c.bearing;
  }
}

TEST(SkyglowDomeGrid, CellsFallOffInAzimuthAndAltitudeAsTheFormulaSays) {
  const double d = 80;
  const SkyglowDome dome = computeDomeGrid({{.bearing = 180, .distanceKm = d, .radiance = 100}}, {});
  // At 80 km this is 0.7 * 8.53 = 5.97 degrees, so the 2 degree minimum does not take effect here.
  const double spread = std::max(0.7 * std::atan2(12.0, d) * 180 / std::numbers::pi, 2.0);
  for (const int k : {-5, -2, 0, 3, 5}) {
    for (const int e : {0, 1, 7, 29}) {
      // The first factor is a Gaussian over 4k degrees of azimuth, the second a decay over
      // altitude bins 45 / 29 degrees apart. No scale factor is needed, as the peak at k = 0, e =
      // 0 is already 1.
      const double expected = std::exp(-(4.0 * k) * (4.0 * k) / 72) * std::exp(-e * 45.0 / 29 / spread);
      EXPECT_NEAR(dome.glowGrid[45 + k][e], expected, 1e-12) << k << " " << e;
    }
  }
}

TEST(SkyglowDomeGrid, TerrainHidesTheGlowBelowTheHorizon) {
  // 10 degrees of terrain towards the city (east), flat elsewhere.
  std::vector<double> horizon(360, 0.0);
  for (int a = 60; a <= 120; ++a) horizon[a] = 10;
  const SkyglowDome dome = computeDomeGrid({{.bearing = 90, .distanceKm = 40, .radiance = 200}}, horizon);
  // Bearing 90 is sector 22.5, which rounds to 23: sectors 18..28 are lit.
  EXPECT_EQ(litSectors(dome), range(18, 28));
  for (int s = 18; s <= 28; ++s) {
    // Bin 6 stands at 9.31 degrees, behind the 10 degree terrain, and bin 7 at 10.86 clears it.
    for (int e = 0; e <= 6; ++e) EXPECT_EQ(dome.glowGrid[s][e], 0) << s << " " << e;
    EXPECT_GT(dome.glowGrid[s][7], 0) << s;
  }
  // Scaling comes after the terrain is cut away; otherwise the hidden cells at the horizon would
  // hold the 1 and this one would be dimmer.
  EXPECT_DOUBLE_EQ(dome.glowGrid[23][7], 1.0);
  EXPECT_EQ(dome.horizonProfile, horizon);
}

}  // namespace
}  // namespace orvane::planning
