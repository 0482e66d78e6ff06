/*
 * Tests the shapes drawn for transit corridors and satellite crossings. Corridor points with a
 * heading and a half-width become edge points, pairs of them become zones, and the centre line is
 * cut wherever the track jumps across the antimeridian. The builders append to lists owned by the
 * caller, so the tests clear these between calls or count on what is left in them. Ids, colours
 * and drawing orders are checked exactly.
 */
#include "map/overlays/core/track_corridor_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

TEST(TrackCorridor, ZonesAndCentreLinesWithIdsColoursAndOrders) {
  std::vector<MapPolyline> lines;
  std::vector<MapPolygon> polygons;
  // Latitude, longitude, heading and half-width in km. The second pair steps from 179 to -179.
  const std::vector<TransitCorridorPoint> points{{10, 170, 90, 5}, {10, 179, 90, 0}, {10, -179, 90, 5}, {10, -170, 90, 5}};
  buildTrackCorridorShapes(lines, polygons, "sun", points, 0xFFFF8800u);
  // The pair across the antimeridian has no zone.
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].id, "track_corridor_sun_zone_0");
  // Zones keep the index of their pair, so the skipped pair leaves a gap in the numbers; the
  // centre line's parts below are counted without one.
  EXPECT_EQ(polygons[1].id, "track_corridor_sun_zone_2");
  EXPECT_EQ(polygons[0].strokeColour, 0xFFFFFFFFu);
  EXPECT_EQ(polygons[0].strokeWidth, 0);
  // The opacity replaces the alpha byte: 0.15 × 255 = 38.25, which is 0x26.
  EXPECT_EQ(polygons[0].fillColour, 0x26FF8800u);  // 15 %
  EXPECT_EQ(polygons[0].drawingOrder, 49);
  EXPECT_TRUE(polygons[0].holes.empty());
  // A zero half-width contributes its own position.
  EXPECT_EQ(polygons[0].outerRing[1], (common::GeoPoint{10, 179}));
  EXPECT_EQ(polygons[0].outerRing[2], (common::GeoPoint{10, 179}));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].id, "track_corridor_sun_0");
  EXPECT_EQ(lines[1].id, "track_corridor_sun_1");
  EXPECT_EQ(lines[0].points.size(), 2u);
  EXPECT_EQ(lines[0].width, 3);
  EXPECT_EQ(lines[0].drawingOrder, 51);
  EXPECT_EQ(lines[0].colour, 0xFFFF8800u);

  lines.clear();
  polygons.clear();
  // A single point makes neither a pair for a zone nor a line.
  buildTrackCorridorShapes(lines, polygons, "moon", {points[0]}, 0xFFFFFFFFu);
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(polygons.empty());
}

TEST(TrackCorridor, EdgePointsOnBothSides) {
  // 110.574 km is one degree of latitude. A degree of longitude at the equator is 111.32 km, so
  // the sideways shift is about 0.993 degrees.
  const TransitCorridorPoint east{0, 0, 0, 110.574};  // heading north: sides are east (+1) and west (-1)
  const auto right = corridorEdgePoint(east, 1);
  const auto left = corridorEdgePoint(east, -1);
  EXPECT_NEAR(right.latitude, 0, 1e-12);
  EXPECT_NEAR(right.longitude, 110.574 / 111.32, 1e-12);
  EXPECT_NEAR(left.longitude, -110.574 / 111.32, 1e-12);
  const TransitCorridorPoint north{0, 0, 270, 110.574};  // heading west: +1 is north
  EXPECT_NEAR(corridorEdgePoint(north, 1).latitude, 1, 1e-12);
  // A degree of longitude has no length at the pole, so the point itself is returned instead of
  // dividing by almost nothing.
  EXPECT_EQ(corridorEdgePoint({90, 5, 0, 10}, 1), (common::GeoPoint{90, 5}));  // at the pole
  const auto zone = corridorZone(east, {1, 0, 0, 110.574});
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->size(), 4u);
  // The corners go round the zone: the first point's +1 side opens the ring and its -1 side closes
  // it.
  EXPECT_GT((*zone)[0].longitude, 0);
  EXPECT_LT((*zone)[3].longitude, 0);
  // 358 degrees apart counts as a jump; the limit itself, 180, does not.
  EXPECT_FALSE(corridorZone({0, -179, 0, 1}, {0, 179, 0, 1}));
  EXPECT_TRUE(corridorZone({0, -90, 0, 1}, {0, 90, 0, 1}));  // exactly 180 apart still has one
}

TEST(TrackCorridor, RocketTransitBandRunsOutOnOneSideAndBackOnTheOther) {
  // Body due north: the band widens east-west; the last row has no half-width
  // or azimuth, so the band narrows to the line there.
  const double km = 110.574;
  // Half-width is the third value and azimuth the fifth. Three rows give six points, one side
  // outwards and the other back, so the last row's position appears twice in the middle.
  const auto ring = transitCorridorPolygon({{0, 10, km, 0, 0}, {1, 10, km, 12.5, 0}, {2, 10}});
  ASSERT_EQ(ring.size(), 6u);
  const double atEquator = km / 111.32;
  // At latitude 1 a degree of longitude is shorter by cos 1°, so the same km spans slightly more
  // degrees.
  const double atOne = km / (std::cos(std::numbers::pi / 180) * 111.32);
  const std::vector<std::pair<double, double>> expected{{0, 10 + atEquator}, {1, 10 + atOne}, {2, 10},
                                                        {2, 10},             {1, 10 - atOne}, {0, 10 - atEquator}};
  for (std::size_t k = 0; k < ring.size(); ++k) {
    EXPECT_NEAR(ring[k].latitude, expected[k].first, 1e-9) << k;
    EXPECT_NEAR(ring[k].longitude, expected[k].second, 1e-9) << k;
  }
  // Body due east: the band widens north-south.
  const auto eastward = transitCorridorPolygon({{0, 0, km, 0, 90}, {0, 1, km, 0, 90}});
  ASSERT_EQ(eastward.size(), 4u);
  // The side to the right of the azimuth comes first: south when the body is due east.
  EXPECT_NEAR(eastward[0].latitude, -1, 1e-9);
  EXPECT_NEAR(eastward[3].latitude, 1, 1e-9);
  EXPECT_TRUE(transitCorridorPolygon({}).empty());
}

TEST(TrackCorridor, AntimeridianParts) {
  EXPECT_EQ(splitAtAntimeridian(std::vector<common::GeoPoint>{{1, 2}}).size(), 1u);
  // Even an empty track gives one part, an empty one.
  EXPECT_EQ(splitAtAntimeridian(std::vector<common::GeoPoint>{}).size(), 1u);
  const auto parts = splitAtAntimeridian(std::vector<common::GeoPoint>{{0, 170}, {0, 179}, {0, -179}, {0, -170}, {0, 10}});
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].size(), 2u);
  EXPECT_EQ(parts[1].size(), 3u);  // -170 to 10 is 180 exactly: no jump
}

TEST(SatelliteCrossing, BandLineAndNothing) {
  std::vector<MapPolygon> polygons;
  std::vector<MapPolyline> lines;
  const auto points = pairsToGeoPoints({{10, 20}, {11, 21}, {12, 20}});
  EXPECT_EQ(points[1], (common::GeoPoint{11, 21}));
  // The first list becomes the line and the second the band; the result tells whether anything was
  // added.
  EXPECT_TRUE(buildSatelliteCrossingShapes(polygons, lines, "sat_live_25544_sun", points, points, 0xFF3366FFu));
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].id, "sat_live_25544_sun_band");
  // Alpha is rounded to the nearest step: 0.45 × 255 = 114.75 gives 0x73, and 0.14 × 255 = 35.7
  // gives 0x24.
  EXPECT_EQ(polygons[0].strokeColour, 0x733366FFu);  // 45 %
  EXPECT_EQ(polygons[0].fillColour, 0x243366FFu);    // 14 %
  EXPECT_EQ(polygons[0].strokeWidth, 1);
  EXPECT_EQ(polygons[0].drawingOrder, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].id, "sat_live_25544_sun_line");
  EXPECT_EQ(lines[0].width, 4);
  EXPECT_EQ(lines[0].drawingOrder, 3);

  polygons.clear();
  lines.clear();
  // Two points enclose no area, so the band is left out while the line is still drawn.
  EXPECT_TRUE(buildSatelliteCrossingShapes(polygons, lines, "p", points, {points[0], points[1]}, 0xFF000000u));
  EXPECT_TRUE(polygons.empty());
  EXPECT_EQ(lines.size(), 1u);
  // With one point for the line nothing is drawn, not even the band, although its three points
  // would do. The single line counted next is left from the call before.
  EXPECT_FALSE(buildSatelliteCrossingShapes(polygons, lines, "q", {points[0]}, points, 0xFF000000u));
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_TRUE(polygons.empty());
}

TEST(SatelliteLabel, TextAndSize) {
  EXPECT_EQ(satelliteLabelText("  ISS (ZARYA) "), "ISS (ZARYA)");
  EXPECT_EQ(satelliteLabelText("   "), "SAT");
  // The width is held within limits: 40 is raised to 100 and 400 is cut to 156.
  EXPECT_EQ(satelliteLabelSize(40).width, 100);
  EXPECT_EQ(satelliteLabelSize(400).width, 156);
  EXPECT_EQ(satelliteLabelSize(400).height, 33);
}

}  // namespace
}  // namespace orvane::map
