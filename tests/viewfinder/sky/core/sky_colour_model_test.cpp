/*
 * Checks the model that colours the clouds of the sky dome. Sun and Moon give an ambient grey; for
 * a cloudy direction the model places the cloud on the sight line, corrects the Sun's altitude to
 * that place, asks the CloudLight for sunlight and, under a low Sun, dims it along a ray through
 * the level grid. A memo keeps the result per field object and rounded light. TestGrid and Probe
 * replace the real grid and light and record what is asked of them. The last test covers the
 * hourly aerosol lookup.
 */
#include "viewfinder/sky/core/sky_colour_model.h"
#include "common/sky/core/cloud_light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

TEST(SkyColourModel, AmbientGreyFollowsTheSunOnBothSidesOfEachBoundAndTheMoonWhileUp) {
  // The grey l falls linearly from 0.62 with the Sun at 6 degrees to 0.5 at the horizon, then to
  // 0.1 at -12. A Moon 30 degrees up adds 0.22 * sin(30) * 0.9 = 0.099; one on the horizon adds
  // nothing, and an illumination of 2 counts no more than 1.
  const struct {
    double sun, moon, illumination, l;
  } cases[] = {
      {6, -5, 1, 0.62},       {5.99, -5, 1, 0.5 + 0.12 * 5.99 / 6}, {0, -5, 1, 0.5},
      {-0.01, -5, 1, 0.1 + 0.4 * (-0.01 / 12 + 1)},                 {-12, -5, 1, 0.1},
      {-12.01, -5, 1, 0.1},   {-20, 30, 1, 0.1 + 0.22 * 0.5 * 0.9}, {-20, 30, 2, 0.1 + 0.22 * 0.5 * 0.9},
      {-20, 0, 1, 0.1},
  };
  for (const auto& c : cases) {
    const SkyRgb colour = common::sunlitCloudTint(c.sun, c.moon, c.illumination);
    EXPECT_NEAR(colour[0], 0.72 * c.l, 1e-12) << c.sun << " " << c.moon;
    EXPECT_NEAR(colour[1], 0.78 * c.l, 1e-12);
    EXPECT_NEAR(colour[2], 0.9 * c.l, 1e-12);
  }
  // Channels are clamped and rounded: 0.5 * 255 = 127.5 becomes 0x80, and -1 becomes 0.
  EXPECT_EQ(common::argbFromUnit({1, 0.5, -1}), 0xFFFF8000u);
}

// A flat test grid: every level the same height and cover everywhere, the
// place inside it unless told otherwise.
struct TestGrid {
  std::vector<double> heights;
  std::vector<double> covers;
  std::optional<double> ground;
  std::function<bool(double, double)> inside = [](double, double) { return true; };
  // Mutable because the lookups made by the const grid() count through this object.
  mutable int lookups = 0;

  // The lookups point back at this TestGrid, so it must outlive the returned grid. The inside
  // function is copied instead, so a new one takes effect only with another call of grid().
  CloudLevelGrid grid() const {
    return {.levels = static_cast<int>(heights.size()),
            .contains = inside,
            .heightAt = [this](int level, double, double) { ++lookups; return heights[static_cast<std::size_t>(level)]; },
            .coverAt = [this](int level, double, double) { return covers[static_cast<std::size_t>(level)]; },
            .groundGridAt = [this](double, double) { return ground; }};
  }
};

// Toward the east-north-east, 0.1 degree of longitude per 10 km.
const SunStep kEastward{1e-6, 1e-5};

TEST(SunRayTransmittance, AnotherLevelOnTheRayDimsItAndTheOwnLevelNever) {
  // Cloud at 1000 m, Sun 2 degrees up: the first 25 km of the ray climb
  // through the 1500 m level (900..2100 m), later steps pass above it.
  TestGrid grid{.heights = {1000, 1500}, .covers = {100, 50}};
  // The cloud's own level at 1000 m is left out despite its full cover; the 1500 m level leaves 1
  // - 0.5.
  EXPECT_DOUBLE_EQ(sunRayTransmittance(grid.grid(), kEastward, 45, 7, 1000, 2), 0.5);
  // With the point off the grid no level counts as its own: its own full
  // cover blocks.
  grid.inside = [](double latitude, double) { return latitude != 45; };
  // Only the starting point has latitude 45 exactly. The ray drifts north as it goes, so its later
  // points are on the grid and meet the full cover at 1000 m.
  EXPECT_DOUBLE_EQ(sunRayTransmittance(grid.grid(), kEastward, 45, 7, 1000, 2), 0);
}

TEST(SunRayTransmittance, TerrainShadowsAlmostOpaqueCloudBlackensAndAHighRayKeepsItsLight) {
  TestGrid shadow{.heights = {1000, 1500}, .covers = {0, 0}, .ground = 5000};
  // The covers are 0, so the light is lost only to the ground at 5000 m, which stands above the
  // ray.
  EXPECT_DOUBLE_EQ(sunRayTransmittance(shadow.grid(), kEastward, 45, 7, 1000, 2), 0);
  TestGrid thick{.heights = {1000, 1500}, .covers = {0, 99}};
  // 1 - 0.99 leaves 0.01, which is cut to exactly 0.
  EXPECT_DOUBLE_EQ(sunRayTransmittance(thick.grid(), kEastward, 45, 7, 1000, 2), 0) << "below 0.02";
  // Sun 30 degrees up from 5000 m: the ray never meets the 3000 m level and
  // is above 14 km at the second step.
  TestGrid below{.heights = {3000}, .covers = {100}};
  EXPECT_DOUBLE_EQ(sunRayTransmittance(below.grid(), kEastward, 45, 7, 5000, 30), 1);
  // Leaving the grid ends the ray with what it kept.
  TestGrid edge{.heights = {1000, 1500}, .covers = {100, 50}};
  // Longitude 7.3 is 30 km out, beyond the stretch in which the ray crosses the 1500 m level, so
  // that level's dimming is already in the result when the ray ends.
  edge.inside = [](double, double longitude) { return longitude < 7.3; };
  EXPECT_DOUBLE_EQ(sunRayTransmittance(edge.grid(), kEastward, 45, 7, 1000, 2), 0.5);
}

// A dome with one cloudy direction, and a light that records where the
// colour model asked for sunlight.
struct Probe {
  std::vector<double> sunAltitudes;
  std::vector<double> heights;
  // The functions hold a pointer to this probe, so it has to outlive the models built with them.
  CloudLight light() {
    return {.directSunlight =
                [this](const SkyRgb&, double sunAltitude, double height) -> std::optional<SkyRgb> {
              sunAltitudes.push_back(sunAltitude);
              heights.push_back(height);
              return SkyRgb{1, 0.6, 0.2};
            },
            .glowWeight = [](double, double) { return 1.0; }};
  }
};

std::shared_ptr<SkyShadingField> fieldWith(int j, int l, double opacity, double height, double ground = 0) {
  auto field = std::make_shared<SkyShadingField>();
  field->opacity.assign(kSkyDomeAzimuths * kSkyDomeAltitudes, 0.0);
  field->baseHeight.assign(kSkyDomeAzimuths * kSkyDomeAltitudes, 0.0);
  // Index j stands for azimuth 3 * j degrees and l for altitude 2 * l degrees. The field's grid
  // stays empty, so a test with a low Sun has to set one.
  field->opacity[static_cast<std::size_t>(j * kSkyDomeAltitudes + l)] = opacity;
  field->baseHeight[static_cast<std::size_t>(j * kSkyDomeAltitudes + l)] = height;
  field->latitude = 45;
  field->longitude = 7;
  field->groundHeight = ground;
  return field;
}

// The distance (metres) the model put a cloud at, from how far the Sun's
// altitude was corrected toward it (the Sun stands in the cloud's azimuth).
double cloudDistance(int j, int l, double height, double ground = 0) {
  Probe probe;
  // A Sun at 10 degrees is high enough that no ray is followed and the empty grid stays untouched.
  // Placing it in the cloud's own azimuth makes the whole distance show up in the altitude
  // correction.
  const SkyColourModel model = initSkyColourModel(fieldWith(j, l, 1, height, ground), 0.1, -10, 0, 10, 3.0 * j, probe.light());
  computeSkyColourGrid(model);
  EXPECT_EQ(probe.sunAltitudes.size(), 1u);
  // Turns the correction from degrees into an arc on the Earth's surface. A cloud 300 km away sees
  // the Sun about 2.7 degrees higher, so the probe records about 12.7.
  return probe.sunAltitudes.empty() ? -1 : (probe.sunAltitudes[0] - 10) / kDegrees * 6.371e6;
}

TEST(SkyColourGrid, CloudsAreColouredWhereTheSightLineMeetsThem) {
  EXPECT_NEAR(cloudDistance(10, 45, 3000), 0, 1e-6) << "the zenith looks at the place";
  EXPECT_NEAR(cloudDistance(10, 44, 1000), 1000 / std::tan(88 / kDegrees), 1e-6) << "88 degrees is not yet overhead";
  EXPECT_NEAR(cloudDistance(10, 10, 800, 1200), 0, 1e-6) << "a base below the ground";
  // Uncapped, 12000 / tan(2 degrees) would be about 343.6 km.
  EXPECT_NEAR(cloudDistance(10, 1, 12000), 300000, 1e-6) << "capped at 300 km";
  EXPECT_NEAR(cloudDistance(10, 1, 3000), 3000 / std::tan(2 / kDegrees), 1e-6);
}

TEST(SkyColourGrid, ClearDirectionsKeepTheAmbientColourAndLitOnesMixTheSunlight) {
  Probe probe;
  const auto field = fieldWith(0, 20, 0.8, 2000);
  const SkyColourModel model = initSkyColourModel(field, std::nullopt, -10, 0, 12, 0, probe.light());
  const SkyColourGrid grid = computeSkyColourGrid(model);
  ASSERT_EQ(grid.size(), 5520u);
  EXPECT_EQ(grid[1], model.ambientPacked());
  const SkyRgb a = model.ambient;
  // Sun above 8 degrees: full sunlight, no ray is followed (the empty grid is never read).
  EXPECT_EQ(grid[20], common::argbFromUnit({a[0] * 0.3 + 1, a[1] * 0.3 + 0.6, a[2] * 0.3 + 0.2}));
  // A missing aerosol depth counts as 0.06, which is then scaled per channel, less for red and
  // more for blue.
  EXPECT_NEAR(model.aodPerChannel[0], 0.06 * 0.855, 1e-15);
  EXPECT_NEAR(model.aodPerChannel[2], 0.06 * 1.26, 1e-15);
  // A model without sunlight is ambient everywhere.
  EXPECT_EQ(computeSkyColourGrid(initSkyColourModel(field, 3.5, -10, 0, 12, 0, {}))[20], model.ambientPacked());
  EXPECT_NEAR(initSkyColourModel(field, 3.5, -10, 0, 12, 0, {}).aodPerChannel[1], 2, 1e-15) << "AOD within 0..2";
}

TEST(SkyColourGrid, ALowSunFollowsTheRayOnlyBelowEightDegreesAtTheCloud) {
  const auto field = fieldWith(0, 20, 0.8, 2000);
  TestGrid grid{.heights = {2000}, .covers = {0}};
  field->grid = grid.grid();
  Probe probe;
  // The cloud lies about 2.4 km toward the Sun, where the Sun stands slightly above 8 degrees, so
  // no ray is needed.
  computeSkyColourGrid(initSkyColourModel(field, 0.1, -10, 0, 8, 0, probe.light()));
  EXPECT_EQ(grid.lookups, 0);
  // With the Sun behind, the correction lowers 7.9 a little further, and the ray reads the grid.
  computeSkyColourGrid(initSkyColourModel(field, 0.1, -10, 0, 7.9, 180, probe.light()));
  EXPECT_GT(grid.lookups, 0);
}

TEST(SkyColourGrid, ClearFieldsAreThoseWithoutOpacityAboveFiveHundredths) {
  EXPECT_TRUE(isCloudFieldClear(*fieldWith(3, 3, 0.05, 1000)));
  EXPECT_FALSE(isCloudFieldClear(*fieldWith(3, 3, 0.051, 1000)));
}

TEST(SkyColourMemo, OneSlotPerFieldObjectAndQuantisedLight) {
  SkyColourMemo memo;
  const std::shared_ptr<const SkyShadingField> field = fieldWith(0, 20, 0.8, 2000);
  Probe probe;
  memo.skyColourGridFor(field, std::nullopt, -10, 0.5, 10.0, 100, probe.light());
  // 10.0 and 10.1 times 4 both round to 40, and 100 and 100.9 halved both round to 50, so the
  // stored grid is reused. The 10.2 below gives 40.8, hence 41 and a new computation.
  memo.skyColourGridFor(field, std::nullopt, -10, 0.5, 10.1, 100.9, probe.light());
  EXPECT_EQ(memo.computations(), 1) << "within a quarter degree and two degrees of azimuth";
  memo.skyColourGridFor(field, std::nullopt, -10, 0.5, 10.2, 100, probe.light());
  EXPECT_EQ(memo.computations(), 2);
  // An equal copy still misses, because the memo compares field objects and not their contents.
  const std::shared_ptr<const SkyShadingField> same = std::make_shared<SkyShadingField>(*field);
  memo.skyColourGridFor(same, std::nullopt, -10, 0.5, 10.2, 100, probe.light());
  EXPECT_EQ(memo.computations(), 3) << "a new field object";
  EXPECT_EQ(skyColourKey(std::nullopt, -10, 0.5, 10.2, 100), "41_50_-2_5_1");
  // An azimuth of 359 rounds to 180 and is not wrapped round to the 0 of due north.
  EXPECT_EQ(skyColourKey(0.3, 12, 0.04, -3, 359), "-12_180_2_0_6");
}

TEST(CachedAerosolOpticalDepth, TheHourOfTheTimeOrItsNearestKnownNeighbourOfTheSameCell) {
  const base::DateTime start = base::DateTime::utc(2026, 3, 1, 12);
  // One value per hour from 12:00 UTC, with known values only at 13:00 and 15:00; the last string
  // is the cell the series belongs to.
  const AerosolSeries series{start, {std::nullopt, 0.2, std::nullopt, 0.5, std::nullopt, std::nullopt, std::nullopt}, "900_140"};
  const auto at = [&](base::Duration offset) { return cachedAerosolOpticalDepth(series, start.add(offset), "900_140"); };
  EXPECT_EQ(at(base::Duration::minutes(-30)), 0.2) << "index 0 is missing, then the later neighbour";
  EXPECT_EQ(at(base::Duration::minutes(90)), 0.2);
  // 150 minutes is cut down to hour 2, which has no value. Hours 1 and 3 are equally near, and the
  // earlier one wins, so the answer is 0.2 and not 0.5.
  EXPECT_EQ(at(base::Duration::minutes(150)), 0.2) << "earlier first";
  EXPECT_EQ(at(base::Duration::hours(6)), 0.5) << "three hours back";
  EXPECT_EQ(at(base::Duration::hours(7)), std::nullopt) << "past the end";
  EXPECT_EQ(at(base::Duration::hours(-4)), std::nullopt);
  // A series of another cell gives nothing, even at a time it covers.
  EXPECT_EQ(cachedAerosolOpticalDepth(series, start, "901_140"), std::nullopt);
  const AerosolSeries first{start, {0.3}, "k"};
  EXPECT_EQ(cachedAerosolOpticalDepth(first, start.subtract(base::Duration::minutes(30)), "k"), 0.3)
      << "a series starting 30 minutes after the time still answers index 0";
}

}  // namespace
}  // namespace orvane::viewfinder
