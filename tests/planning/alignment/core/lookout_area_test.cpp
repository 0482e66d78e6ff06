/*
 * Checks two helpers that take a latitude or centre and a radius in metres: one picks the map zoom
 * that fits the radius, the other counts the one-degree elevation tiles its box touches. Both run
 * as tables of named cases.
 */
#include "planning/alignment/core/lookout_area.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

TEST(ZoomForRadius, ThreeRadiiAcross360PixelsWithinTwoToSixteen) {
  const struct {
    const char* name;
    double latitude;
    double radius;
    double zoom;
  } cases[] = {
      {"20 km at the equator", 0, 20'000, std::log2(40'075'016.686 / (20'000 * 3.0 / 360 * 256))},
      {"20 km at 60 degrees: half the metres of a pixel", 60, 20'000,
       std::log2(0.5 * 40'075'016.686 / (20'000 * 3.0 / 360 * 256))},
      {"the same south of the equator", -60, 20'000, std::log2(0.5 * 40'075'016.686 / (20'000 * 3.0 / 360 * 256))},
      {"89.9 degrees: the cosine held at 0.01", 89.9, 2'000, std::log2(0.01 * 40'075'016.686 / (2'000 * 3.0 / 360 * 256))},
      {"a radius of 0", 10, 0, 14},
      {"a negative radius", 10, -5, 14},
      {"a huge radius stops at 2", 0, 5'000'000, 2},
      {"a tiny radius stops at 16", 0, 10, 16},
  };
  // The limits act on the computed zoom: 5,000 km would give about 1.9 and 10 m about 20.8.
  for (const auto& c : cases) EXPECT_NEAR(zoomForRadius(c.latitude, c.radius), c.zoom, 1e-9) << c.name;
  // A literal value guards the table's own formula: 60 km over 360 pixels is 166.7 m per pixel,
  // and log2 of 939 tiles round the equator is about 9.875.
  EXPECT_NEAR(zoomForRadius(0, 20'000), 9.88, 0.005);
}

TEST(LookoutElevationTileCount, CountsTheDegreeTilesTheBoxTouches) {
  const struct {
    const char* name;
    common::GeoPoint centre;
    double radius;
    int tiles;
  } cases[] = {
      {"inside one tile", {46.5, 8.5}, 20'000, 1},
      {"near a corner of four tiles", {46.05, 8.05}, 20'000, 4},
      {"across a meridian line only", {46.5, 8.05}, 20'000, 2},
      {"100 km spans three by three", {46.5, 8.5}, 100'000, 3 * 3},
      {"across the antimeridian", {0.5, 179.95}, 20'000, 2},
      {"south of the equator", {-0.05, 20.5}, 20'000, 2},
  };
  // 20 km is about 0.18 degrees of latitude, so a centre at 46.05 reaches below 46. Past 180
  // degrees the box must wrap for the count to stay at 2.
  for (const auto& c : cases) EXPECT_EQ(lookoutElevationTileCount(c.centre, c.radius), c.tiles) << c.name;
}

}  // namespace
}  // namespace orvane::planning
