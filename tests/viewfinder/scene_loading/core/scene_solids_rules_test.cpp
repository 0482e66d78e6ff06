/*
 * Checks the rules that decide which solids and model markers a view loads and shows. The eye
 * height and field of view give a load radius; boxes in degrees then bound the region, the far
 * wedge and the near surroundings, and a distance and horizon test picks the markers. Further
 * tests cover the key for retained solids, the buildings that give way to models, and the icon
 * colours. Expected values are worked out from metres, with 111320 m to a degree of latitude, and
 * many cases sit just either side of a limit.
 */
#include "viewfinder/scene_loading/core/scene_solids_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "viewfinder/scene_loading/core/marker_colours.h"

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(SceneSolidsRulesTest, EaseCurveMatchesTheTimingCurveAndItsEnds) {
  // Points of the curve (0, 0, 0.58, 1) solved independently by bisection.
  struct Case {
    double t;
    double eased;
  };
  // The input is the curve's horizontal coordinate, not its parameter, so the curve must be
  // inverted before the eased value is read; inputs outside 0 to 1 take the end values.
  for (const Case& c : std::vector<Case>{
           {-1, 0}, {0, 0}, {0.25, 0.378138131}, {0.5, 0.684643187}, {0.75, 0.906535349}, {1, 1}, {2, 1}}) {
    EXPECT_NEAR(easeOutCurve(c.t), c.eased, 1e-6) << c.t;
  }
}

TEST(SceneSolidsRulesTest, LoadRadiusFollowsTheHorizonAndNarrowsWithTheView) {
  struct Case {
    double eye;
    double fovDegrees;
    double radius;
  };
  const double low = 3860 * std::sqrt(2000.0);  // the eye at sea level: 172624.4 m
  // At 24 degrees the view is halfway between 8 and 40, so the eased share is 0.684643 and the
  // radius 250000 - 210000 x 0.684643, about 106225 m.
  for (const Case& c : std::vector<Case>{
           {0, 8, low},                                          // narrow view: up to the horizon
           {-50, 8, low},                                        // a negative eye counts as 0
           {0, 4, low},                                          // narrower still: clamped at 8 degrees
           {1000, 8, 250000},                                    // far horizon clamped to 250 km
           {0, 40, 40000},                                       // wide views load 40 km
           {0, 90, 40000},                                       //
           {1000, 24, 250000 + (40000 - 250000) * 0.684643187},  // halfway eased
       }) {
    EXPECT_NEAR(solidsLoadRadius(c.eye, c.fovDegrees), c.radius, 1e-3) << c.eye << " " << c.fovDegrees;
  }
  // Never below 40 km, even for a low eye.
  EXPECT_NEAR(solidsLoadRadius(-1, 100), 40000, 1e-9);
}

TEST(SceneSolidsRulesTest, QueryBoxWidensTheRegionByATenthAndABit) {
  // Each side moves out by a tenth of the span plus 0.002 degrees: the latitude span of 0.2 gives
  // 0.022, so 46.1 becomes 46.078; the longitude span of 0.4 gives 0.042.
  const common::GeoBox box = solidsQueryBox({.south = 46.1, .west = 7.2, .north = 46.3, .east = 7.6});
  EXPECT_NEAR(box.south, 46.078, 1e-9);
  EXPECT_NEAR(box.west, 7.158, 1e-9);
  EXPECT_NEAR(box.north, 46.322, 1e-9);
  EXPECT_NEAR(box.east, 7.642, 1e-9);
}

TEST(SceneSolidsRulesTest, FarSectorOnlyBeyond48KmAndCoversTheViewedWedge) {
  const SolidsCamera north{
      .latitude = 46, .longitude = 7, .metresPerDegreeLongitude = 77000, .viewAzimuth = 0, .halfView = 0.3};
  // The limit itself still counts as near: exactly 48 km gives no far box.
  EXPECT_FALSE(farSectorBox(north, 48000));
  const std::optional<common::GeoBox> box = farSectorBox(north, 100000);
  ASSERT_TRUE(box);
  // Looking north: the far edge is the radius straight ahead, the near one 34 km
  // at the wedge's edges.
  EXPECT_NEAR(box->north, 46 + 100000 / 111320.0 + 0.04, 1e-9);
  // The cosine is there because the ends of the near arc lie further south than its middle: 34000
  // x cos(0.3) is about 32481 m, which puts the edge near 46.2518 after the 0.04 degree margin.
  EXPECT_NEAR(box->south, 46 + 34000 * std::cos(0.3) / 111320.0 - 0.04, 1e-9);
  EXPECT_NEAR(box->east, 7 + 100000 * std::sin(0.3) / 77000 + 0.04, 1e-9);
  EXPECT_NEAR(box->west, 7 - 100000 * std::sin(0.3) / 77000 - 0.04, 1e-9);
  // A half view below 0.12 rad counts as 0.12; looking west the wedge lies west.
  const SolidsCamera west{
      .latitude = -20, .longitude = -60, .metresPerDegreeLongitude = 100000, .viewAzimuth = -kPi / 2, .halfView = 0.01};
  const std::optional<common::GeoBox> narrow = farSectorBox(west, 60000);
  ASSERT_TRUE(narrow);
  // With the half view raised to 0.12 the wedge reaches 60000 x sin(0.12), about 7183 m, to the
  // north; the given 0.01 would reach only 600 m.
  EXPECT_NEAR(narrow->north, -20 + 60000 * std::sin(0.12) / 111320.0 + 0.04, 1e-9);
  EXPECT_NEAR(narrow->west, -60 - 60000 / 100000.0 - 0.04, 1e-9);
  // The wedge starts well away from the camera, so the box must not reach back to the camera's own
  // longitude.
  EXPECT_LT(narrow->east, -60);
  // Clamped at the globe's edges.
  const SolidsCamera polar{
      .latitude = 84.9, .longitude = 179.9, .metresPerDegreeLongitude = 10000, .viewAzimuth = 0, .halfView = kPi};
  // Unclamped, the box would reach about 86.7 degrees north and 199.9 east. Both edges of a half
  // view of pi point due south, so the eastern reach has to come from bearings inside the wedge.
  const std::optional<common::GeoBox> clamped = farSectorBox(polar, 200000);
  ASSERT_TRUE(clamped);
  EXPECT_EQ(clamped->north, 85);
  EXPECT_EQ(clamped->east, 180);
}

TEST(SceneSolidsRulesTest, ModelsPassNearAlwaysAndFarOnlyOverTheHorizonInView) {
  const SolidsCamera camera{.eyeAltitude = 100, .viewAzimuth = 0, .halfView = 0.5};
  struct Case {
    double distance;
    double bearing;
    double base;
    double height;
    bool shown;
  };
  // The horizon distances of the eye and of the model's top add up, the top being base plus height
  // plus a 30 m allowance: 3975.8 x (10 + 24.083), about 135.5 km.
  const double reach = 3860 * 1.03 * (std::sqrt(100.0) + std::sqrt(500.0 + 50 + 30));
  // Each refused case fails for one reason. The last has a base of 5000 m, high enough to clear
  // the horizon, so only the 150 km radius can hide it.
  for (const Case& c : std::vector<Case>{
           {0.4, 0, 0, 10, false},        // at the eye
           {0.5, 0, 0, 10, true},         //
           {46000, kPi, 0, 10, true},     // near: behind the camera too
           {46001, kPi, 500, 50, false},  // far and behind
           {46001, 0.49, 500, 50, true},  // far, in view, over the horizon
           {reach - 1, -0.49, 500, 50, true},
           {reach + 1, 0, 500, 50, false},  // sunk under the horizon
           {150001, 0, 5000, 50, false},    // beyond the radius
       }) {
    EXPECT_EQ(modelMarkerInView(c.distance, c.bearing, c.base, c.height, camera, 150000), c.shown)
        << c.distance << " " << c.bearing;
  }
  // A model of unknown height counts 300 m over its base.
  const double unknown = 3860 * 1.03 * (std::sqrt(100.0) + std::sqrt(300.0));
  EXPECT_TRUE(modelMarkerInView(unknown - 1, 0, 0, 0, camera, 200000));
  EXPECT_FALSE(modelMarkerInView(unknown + 1, 0, 0, 0, camera, 200000));
}

TEST(SceneSolidsRulesTest, RetainedKeyNamesPlaceEyeAndSettings) {
  // Coordinates are written in millionths of a degree and the eye in tenths of a metre, rounded:
  // 1001.27 becomes 10013. Smaller camera movements can therefore keep the same key.
  EXPECT_EQ(retainedSolidsKey({.cameraLatitude = 46.5,
                               .cameraLongitude = -7.25,
                               .eyeAltitude = 1001.27,
                               .demSource = "copernicus30",
                               .flattenTerrain = false,
                               .showOnline = true,
                               .showMine = false,
                               .publishedOriginals = true,
                               .localMarkerRevision = 12}),
            "terrain-occlusion-v1|lat:46500000|lng:-7250000|eye:10013|dem:copernicus30|flat:false|online:true|"
            "mine:false|originals:true|localRev:12");
}

TEST(SceneSolidsRulesTest, NearBoxIsTheRegionWithin8KmOfTheCamera) {
  const double m = 111320 * std::cos(45 * kPi / 180);
  const std::optional<common::GeoBox> box = solidsNearBox({.south = 44, .west = 5, .north = 46, .east = 7}, 45, 6, m);
  ASSERT_TRUE(box);
  // Eight kilometres to each side is 16000 / 111320 degrees of latitude; the region reaches a full
  // degree each way, so it cuts nothing here.
  EXPECT_NEAR(box->north - box->south, 0.1437297879985627, 1e-12);
  EXPECT_NEAR(box->east - box->west, 0.20326, 1e-5);
  // Cut by the region's edge on one side.
  const std::optional<common::GeoBox> cut =
      solidsNearBox({.south = 45, .west = 5, .north = 46, .east = 7}, 45.01, 6, m);
  ASSERT_TRUE(cut);
  // Eight kilometres is about 0.072 degrees, so the uncut south edge would be near 44.938, below
  // the region's 45.
  EXPECT_EQ(cut->south, 45);
  // A camera outside the region: nothing near.
  EXPECT_FALSE(solidsNearBox({.south = 44, .west = 5, .north = 44.5, .east = 7}, 45, 6, m));
}

TEST(SceneSolidsRulesTest, OsmBuildingsGiveWayToModelsAndAreas) {
  const double m = 80000;
  const std::vector<SolidsSite> sites{{46, 7}};
  // Turns offsets in metres from the single site into degrees, using the same scales as the
  // expected overlap test.
  const auto at = [](double northMetres, double eastMetres, double m) {
    return SolidsSite{46 + northMetres / 111320, 7 + eastMetres / m};
  };
  struct Case {
    double north;
    double east;
    bool overlaps;
  };
  // The limit of 45 m applies to each axis by itself: the case at -44, -44 is about 62 m away in a
  // straight line and still overlaps.
  for (const Case& c :
       std::vector<Case>{{44, 10, true}, {45.01, 0, false}, {-44, -44, true}, {0, 45.01, false}, {0, -44.9, true}}) {
    const SolidsSite centre = at(c.north, c.east, m);
    EXPECT_EQ(osmBuildingOverlapsModels(centre.latitude, centre.longitude, sites, {}, m), c.overlaps)
        << c.north << " " << c.east;
  }
  // No sites are passed with these areas, so the area alone decides, and its edges count as
  // inside.
  const std::vector<common::GeoBox> areas{{.south = 45.5, .west = 6.5, .north = 45.6, .east = 6.6}};
  EXPECT_TRUE(osmBuildingOverlapsModels(45.6, 6.55, {}, areas, m));    // on the edge
  EXPECT_TRUE(osmBuildingOverlapsModels(45.55, 6.5, {}, areas, m));    // on the other edge
  EXPECT_FALSE(osmBuildingOverlapsModels(45.61, 6.55, {}, areas, m));  // just outside
}

TEST(SceneSolidsRulesTest, MarkerColoursByIconId) {
  struct Case {
    std::int64_t icon;
    std::uint32_t colour;
  };
  // The ids sit at the ends of the ranges so that a limit off by one shows: 201 and 216 share one
  // colour while 202 and 215 between them have another. Ids outside the known ranges, such as 99,
  // 500 and -1, fall back to 0xFF666666.
  for (const Case& c : std::vector<Case>{
           {0, 0xFFE8421F},   {1, 0xFFFF9800},   {2, 0xFFFFFF00},   {3, 0xFF009245},   {4, 0xFF00B7EB},
           {5, 0xFF0071BC},   {6, 0xFFA020F0},   {7, 0xFFFFC0CB},   {8, 0xFFFFD700},   {9, 0xFFC0C0C0},
           {10, 0xFF964B00},  {11, 0xFFFF00FF},  {12, 0xFF808000},  {13, 0xFF666666},  {99, 0xFF666666},
           {100, 0xFF0071BC}, {199, 0xFF0071BC}, {200, 0xFFFF9800}, {201, 0xFFFF9800}, {202, 0xFFC2185B},
           {215, 0xFFC2185B}, {216, 0xFFFF9800}, {220, 0xFFFF9800}, {221, 0xFFC2185B}, {299, 0xFFC2185B},
           {300, 0xFF00B7EB}, {399, 0xFF00B7EB}, {400, 0xFF009245}, {499, 0xFF009245}, {500, 0xFF666666},
           {-1, 0xFF666666},
       }) {
    EXPECT_EQ(markerColourForIcon(c.icon), c.colour) << c.icon;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
