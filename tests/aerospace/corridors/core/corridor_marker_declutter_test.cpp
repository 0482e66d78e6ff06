/*
 * Checks which map markers stay visible when they would crowd each other at a given zoom. Markers
 * are taken in ascending order, with a valid preferred index first, and one lying closer than 52
 * pixels to a marker already kept is dropped. The result has one entry per input, empty where a
 * marker was dropped or missing, so positions still match the corridors.
 */
#include "aerospace/corridors/core/corridor_marker_declutter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::aerospace {
namespace {

CorridorSection at(double latitude, double longitude) {
  CorridorSection s;
  s.latitude = latitude;
  s.longitude = longitude;
  return s;
}

// Degrees of longitude covering `pixels` on the equator at `zoom`.
double degreesForPixels(double pixels, double zoom) { return pixels / (std::pow(2.0, zoom) * 256) * 360; }

std::vector<bool> keptOf(const std::vector<std::optional<common::GeoPoint>>& points) {
  std::vector<bool> kept;
  for (const auto& p : points) kept.push_back(p.has_value());
  return kept;
}

TEST(CorridorMarkerDeclutter, MarkersFortyPixelsApartKeepOnlyTheFirstInOrderAtZoomTen) {
  const double gap = degreesForPixels(40, 10);
  CorridorDeclutterRequest request{{at(0, 10), at(0, 10 + gap)}, 10, -1};
  EXPECT_EQ(keptOf(declutterCorridorMarkers(request)), (std::vector<bool>{true, false}));
  request.preferredIndex = 1;
  EXPECT_EQ(keptOf(declutterCorridorMarkers(request)), (std::vector<bool>{false, true})) << "the selected first";
  request.preferredIndex = 5;
  EXPECT_EQ(keptOf(declutterCorridorMarkers(request)), (std::vector<bool>{true, false})) << "out of range: ascending";
  // Two zoom levels closer, the same gap covers 40 * 4 = 160 pixels, so both markers fit.
  request.zoom = 12;
  const auto spread = declutterCorridorMarkers(request);
  EXPECT_EQ(keptOf(spread), (std::vector<bool>{true, true}));
  EXPECT_EQ(spread[1]->longitude, 10 + gap);
}

TEST(CorridorMarkerDeclutter, FiftyTwoPixelsIsFarEnough) {
  const double zoom = 8;
  const auto kept = [&](double pixels) {
    return declutterCorridorMarkers({{at(0, 0), at(0, degreesForPixels(pixels, zoom))}, zoom, -1})[1].has_value();
  };
  EXPECT_TRUE(kept(52.001));
  EXPECT_FALSE(kept(51.999));
}

TEST(CorridorMarkerDeclutter, MarkersAreComparedAcrossTheAntimeridian) {
  // The points are 0.02 degrees apart across the 180th meridian, about 15 pixels at zoom 10.
  // Without wrapping they would seem almost a whole world width apart.
  const auto points = declutterCorridorMarkers({{at(0, 179.99), at(0, -179.99)}, 10, -1});
  EXPECT_EQ(keptOf(points), (std::vector<bool>{true, false}));
}

TEST(CorridorMarkerDeclutter, PolarPointsAreClampedToTheMercatorLimitAndMissingPointsStayNone) {
  // Latitudes 89 and 88 both lie beyond the Mercator limit of about 85.05, so they clamp to one
  // spot and the later marker is dropped.
  const auto points = declutterCorridorMarkers({{std::nullopt, at(89, 20), at(88, 20)}, 10, -1});
  EXPECT_EQ(keptOf(points), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(points[1]->latitude, 89) << "the point itself, not the clamped one";
}

}  // namespace
}  // namespace orvane::aerospace
