/*
 * Builds models from square footprints around a fixed camera and checks their faces, colours and
 * labels. One test sorts the triangles by the direction of their normals and compares each with a
 * colour worked out by hand from the neutral light; the other checks that options given by the
 * caller reach the model and that an empty list gives none.
 */
#include "viewfinder/models/footprint_model_instance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kLatitude = 46.0;
constexpr double kLongitude = 7.0;
// Metres per degree of longitude shrink with the cosine of the latitude: about 77,329 m at 46
// degrees, against 111,320 m per degree of latitude.
const double kPerLongitude = 111320 * std::cos(kLatitude * std::numbers::pi / 180);

// North is the distance to the centre of the square, so 100 with side 20 spans 90 to 110 m north
// and 10 m to either side. The corners run anticlockwise seen from above, starting in the
// south-west.
FootprintPolygon squareNorthOfCamera(double north, double side, double height) {
  const auto at = [](double n, double e) {
    return common::GeoPoint{kLatitude + n / 111320, kLongitude + e / kPerLongitude};
  };
  const double h = side / 2;
  return {{at(north - h, -h), at(north - h, h), at(north + h, h), at(north + h, -h)}, height};
}

// Each channel must stay within 0 to 255, or its bits would spill into the next one.
std::uint32_t argb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

TEST(FootprintModelInstance, FacesAreLitByTheirOutwardNormals) {
  const GroundSampler ground = [](double, double) { return 500.0; };
  const std::shared_ptr<ModelInstance> model =
      buildFootprintModelInstance(ground, {squareNorthOfCamera(100, 20, 10)}, nullptr, neutralSceneLighting, 501.7,
                                  kLatitude, kLongitude, kPerLongitude, {.colour = argb(100, 100, 100)});
  ASSERT_TRUE(model);
  // Two triangles for the roof and two for each of the four walls; there is no floor.
  EXPECT_EQ(model->triangleCount(), 10);
  EXPECT_EQ(model->name, "OSM");
  EXPECT_EQ(model->kind, BuildingSource::osm);
  EXPECT_EQ(model->distance, 0);
  EXPECT_TRUE(model->linePositions.empty());
  EXPECT_FALSE(model->texture);
  EXPECT_TRUE(model->specularColours.empty());
  EXPECT_EQ(model->baseColours, std::vector<std::uint32_t>(10, argb(100, 100, 100)));

  // The neutral light comes from (−0.35, 0.45, 0.82); ambient 0.4 · 2.2 =
  // 0.88 over the sky tint (0.72, 0.82, 1) and the ground tint (0.84, 0.80,
  // 0.68), weighted by w = (up + 1) / 2. For grey 100:
  //   roof  (d 0.82, w 1):    100 · (0.82 + 0.88 · sky): green 0.82 + 0.72 = 154.16
  //   north (d 0.45, w 0.5):  100 · (0.45 + 0.88 · (sky + ground) / 2)
  //   west  (d 0.35, w 0.5):  100 · (0.35 + …), south and east: no direct light.
  const std::map<std::string, std::uint32_t> expected{{"roof", argb(145, 154, 170)},
                                                      {"north", argb(114, 116, 119)},
                                                      {"west", argb(104, 106, 109)},
                                                      {"south", argb(69, 71, 74)},
                                                      {"east", argb(69, 71, 74)}};
  // Red of the north wall, traced: 100 · (0.45 + 0.88 · 0.78) = 113.64, which rounds to 114.
  std::map<std::string, int> seen;
  for (int f = 0; f < 10; ++f) {
    const double* v = model->vertices.data() + f * 9;
    const double ux = v[3] - v[0], uy = v[4] - v[1], uz = v[5] - v[2];
    const double wx = v[6] - v[0], wy = v[7] - v[1], wz = v[8] - v[2];
    // The cross product of two edges points outwards only if the corners run anticlockwise seen
    // from outside, so a wall wound the wrong way would land on the opposite side and fail on
    // colour. Its length does not matter, as only signs and relative sizes are used.
    const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    const char* side = nz > 0                          ? "roof"
                       : std::fabs(ny) > std::fabs(nx) ? (ny > 0 ? "north" : "south")
                                                       : (nx > 0 ? "east" : "west");
    ++seen[side];
    // Colours are stored per corner and base colours per triangle; a face is lit evenly, so its
    // three corners agree.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(model->colours[f * 3 + k], expected.at(side)) << side;
  }
  // A floor facing down would be sorted as west above, and the count of two would expose it.
  EXPECT_EQ(seen, (std::map<std::string, int>{{"roof", 2}, {"north", 2}, {"west", 2}, {"south", 2}, {"east", 2}}));
}

TEST(FootprintModelInstance, BuildingAreasPassTheirOwnColourSourceAndName) {
  const GroundSampler ground = [](double, double) { return 0.0; };
  const std::shared_ptr<ModelInstance> model = buildFootprintModelInstance(
      ground, {squareNorthOfCamera(50, 10, 5)}, nullptr, neutralSceneLighting, 1.7, kLatitude, kLongitude,
      kPerLongitude, {.colour = 0xFFD2CCC0u, .maxFootprints = 1500, .source = BuildingSource::model, .name = "Yard"});
  ASSERT_TRUE(model);
  EXPECT_EQ(model->kind, BuildingSource::model);
  EXPECT_EQ(model->name, "Yard");
  // The base colour is the one passed in, before any light is applied.
  EXPECT_EQ(model->baseColours.front(), 0xFFD2CCC0u);
  // Without footprints there is no model at all, so callers must be ready for a null pointer.
  EXPECT_FALSE(buildFootprintModelInstance(ground, {}, nullptr, neutralSceneLighting, 1.7, kLatitude, kLongitude,
                                           kPerLongitude));
}

}  // namespace
}  // namespace orvane::viewfinder
