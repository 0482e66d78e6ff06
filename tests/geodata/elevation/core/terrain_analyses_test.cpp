/*
 * Checks the analyses that read terrain through the ElevationGrid interface: the rise of a point
 * above its surroundings, the colour hues along a line of sight, and the key and tile count of an
 * area. FunctionTerrain supplies heights from a formula, so each expected value can be worked out
 * by hand. A terrain that returns nullopt stands for missing data, and the tests tell that case
 * apart from a true zero.
 */
#include "geodata/elevation/core/terrain_analyses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/geo/geodesy.h"

namespace orvane::geodata {
namespace {

using common::GeoPoint;

class FunctionTerrain : public common::ElevationGrid {
 public:
  explicit FunctionTerrain(std::function<std::optional<double>(double, double)> f) : f_(std::move(f)) {}
  std::optional<double> elevationAt(double latitude, double longitude) const override { return f_(latitude, longitude); }

 private:
  std::function<std::optional<double>(double, double)> f_;
};

const GeoPoint kSummit{46.0, 8.0};

TEST(TerrainAnalyses, HeightAboveSurroundings) {
  // A summit 800 m above the lowest valley within 15 km.
  const FunctionTerrain cone([](double lat, double lon) -> std::optional<double> {
    // The slope reaches its floor of 1200 m at 800 / 0.08 = 10,000 m, so the ground from 10 to 15
    // km is all at the lowest height and the result does not hang on where exactly the samples
    // fall.
    return std::max(1200.0, 2000.0 - 0.08 * common::distanceBetween(kSummit, {lat, lon}));
  });
  const SurroundingsHeight summit = heightAboveSurroundings(cone, kSummit);
  EXPECT_TRUE(summit.found);
  EXPECT_NEAR(summit.metres, 800, 1e-6);
  const FunctionTerrain flat([](double, double) -> std::optional<double> { return 420.0; });
  EXPECT_EQ(heightAboveSurroundings(flat, kSummit), (SurroundingsHeight{0.0, true}));
  // In a hollow the point rises 0, never below.
  const FunctionTerrain hollow([](double lat, double lon) -> std::optional<double> {
    // The point itself lies at 0 m and all ground around it is higher, so the plain difference
    // would be negative.
    return 0.01 * common::distanceBetween(kSummit, {lat, lon});
  });
  EXPECT_EQ(heightAboveSurroundings(hollow, kSummit), (SurroundingsHeight{0.0, true}));
  const FunctionTerrain missing([](double, double) -> std::optional<double> { return std::nullopt; });
  EXPECT_EQ(heightAboveSurroundings(missing, kSummit), (SurroundingsHeight{0.0, false}));
  // Only the point itself known: nothing lower is found.
  const FunctionTerrain lonely([](double lat, double lon) -> std::optional<double> {
    // Exact comparison works only if the analysis asks for the point with its coordinates
    // unchanged.
    if (lat == kSummit.latitude && lon == kSummit.longitude) return 500.0;
    return std::nullopt;
  });
  EXPECT_EQ(heightAboveSurroundings(lonely, kSummit), (SurroundingsHeight{0.0, true}));
}

TEST(TerrainAnalyses, LineOfSightHues) {
  const GeoPoint a{46.0, 8.0};
  const GeoPoint b{46.0, 8.2};
  const FunctionTerrain flat([](double, double) -> std::optional<double> { return 0.0; });
  // Two raised ends over flat ground: clear all along, green at 50 m and more.
  const auto high = lineOfSightHues(a, 5, flat, b, 1000, 1000);
  ASSERT_TRUE(high);
  ASSERT_EQ(high->size(), 5u);
  // Each hue must be either 120 or 144; the two checks after the loop pin the ends to 120.
  for (const double hue : *high) EXPECT_NEAR(hue, hue == 120.0 ? 120.0 : 144.0, 1e-9);
  EXPECT_EQ(high->front(), 120.0);
  EXPECT_EQ(high->back(), 120.0);
  // A ridge in the middle higher than the line: red there.
  const FunctionTerrain ridge([](double, double lon) -> std::optional<double> {
    // The five samples are about 0.05 degrees apart, so only the middle one meets the ridge and
    // its neighbours stay over ground at 0 m.
    return std::abs(lon - 8.1) < 0.01 ? 2000.0 : 0.0;
  });
  const auto blocked = lineOfSightHues(a, 5, ridge, b, 1000, 1000);
  ASSERT_TRUE(blocked);
  EXPECT_EQ((*blocked)[2], 0.0);
  EXPECT_NEAR((*blocked)[1], 144.0, 1e-9);
  // Barely clear: between orange and green.
  const auto barely = lineOfSightHues(a, 3, FunctionTerrain([](double, double) { return std::optional(975.0); }), b,
                                      1000, 1000);
  ASSERT_TRUE(barely);
  // The ground lies 25 m below the ends, half of the 50 m needed for full green, so the hue is
  // only bounded.
  EXPECT_GT((*barely)[1], 30.0);
  EXPECT_LT((*barely)[1], 144.0);
  // One sample asked: the two ends, both green.
  EXPECT_EQ(lineOfSightHues(a, 1, flat, b, 10, 10), (std::vector<double>{120.0, 120.0}));
  // A request for 1000 samples is cut to 512, just as a request for one is raised to two.
  EXPECT_EQ(lineOfSightHues(a, 1000, flat, b, 10, 10)->size(), 512u);
  EXPECT_FALSE(lineOfSightHues(a, 5, flat, a, 10, 10));
  const FunctionTerrain missing([](double, double) -> std::optional<double> { return std::nullopt; });
  EXPECT_FALSE(lineOfSightHues(a, 5, missing, b, 10, 10));
  // With two samples there are only the ends, whose heights are passed in.
  EXPECT_TRUE(lineOfSightHues(a, 2, missing, b, 10, 10)) << "no inner sample needs the terrain";
}

TEST(TerrainAnalyses, AreaKeyAndTileCount) {
  // Degrees are written with six decimals and metres with one, so 1234.56 becomes 1234.6.
  EXPECT_EQ(demAreaKey(45.5, 46.5, 6.25, 7.75, 1234.56, 5000), "45.500000,46.500000,6.250000,7.750000,1234.6,5000.0");
  EXPECT_EQ(demAreaTileCount(45.5, 46.5, 6.25, 7.75), 4);
  EXPECT_EQ(demAreaTileCount(45.5, 45.9, 6.25, 7.75), 2);
  // Cells are floored: -0.5 falls in cell -1 and 0.5 in cell 0, which makes 2 x 2 tiles.
  // Truncating toward zero would put both in cell 0 and count one.
  EXPECT_EQ(demAreaTileCount(-0.5, 0.5, -0.5, 0.5), 4);
}

}  // namespace
}  // namespace orvane::geodata
