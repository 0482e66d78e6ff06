/*
 * Checks how a rocket transit map is turned into polygons and polylines for drawing, and how the
 * camera is fitted to a set of points. Shapes are looked up by id, a fixed prefix with an index or
 * a part suffix, so a renamed id fails here. Lines over the antimeridian are split, and the
 * builder calls the zone function it was given to get an outline for each part.
 */
#include "aerospace/rockets/core/rocket_transit_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace orvane::aerospace {
namespace {

const RocketTransitColours kColours{};

// Null means no shape has the id. The pointer refers into the vector, so it holds only while that
// vector is alive and unchanged.
template <typename Shape>
const Shape* findShape(const std::vector<Shape>& shapes, const std::string& id) {
  const auto it = std::find_if(shapes.begin(), shapes.end(), [&](const Shape& s) { return s.id == id; });
  return it == shapes.end() ? nullptr : &*it;
}

TEST(RocketTransitShapes, TransitLinesSplitAtTheAntimeridianRecursively) {
  // Longitude crosses twice, after the second and the fourth point. The first crossing gives west
  // and a remainder called east; the remainder splits again into east_west and east_east.
  const std::vector<std::vector<double>> points{{10, 178}, {11, 179.5}, {12, -179.5}, {13, -178}, {14, 179}, {15, 178}};
  const auto parts = splitTransitLine("rocket_transit_sun", points);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].first, "rocket_transit_sun_west");
  EXPECT_EQ(parts[0].second.size(), 2u);
  EXPECT_EQ(parts[1].first, "rocket_transit_sun_east_west");
  EXPECT_EQ(parts[2].first, "rocket_transit_sun_east_east");
  EXPECT_TRUE(splitTransitLine("x", {{1, 2}}).empty());
  EXPECT_EQ(splitTransitLine("x", {{1, 2}, {2, 3}}).at(0).first, "x");
}

TEST(RocketTransitShapes, TrackSegmentsAreColouredByPhaseAndSunlight) {
  // The four numbers are latitude, longitude, sunlight and stage. In the first case stage 1 at the
  // later point outweighs sunlight at both; in the third the unlit earlier point decides the
  // colour although the later one is lit.
  struct Case {
    std::array<double, 4> earlier;
    std::array<double, 4> later;
    std::uint32_t colour;
  };
  // A point without a stage (0) is no stage-1 point.
  for (const Case& c : {Case{{0, 0, 1, 2}, {0, 1, 1, 1}, 0xFFFF453Au}, Case{{0, 0, 1, 2}, {0, 1, 1, 2}, kColours.rocketSunlit},
                        Case{{0, 0, 0, 2}, {0, 1, 1, 2}, 0xFF8895A7u}, Case{{0, 0, 1, 0}, {0, 1, 1, 0}, kColours.rocketSunlit},
                        Case{{0, 0, 0, 0}, {0, 1, 0, 0}, 0xFF8895A7u}}) {
    EXPECT_EQ(trackSegmentColour(c.earlier, c.later, kColours), c.colour);
  }
}

TEST(RocketTransitShapes, TheMapBecomesCellsContoursNotamsTrackAndLines) {
  RocketTransitMap map;
  const std::vector<PlumeCellRegion> cells{
      {.skyClass = 2, .outer = {{0, 0}, {0, 1}, {1, 1}}, .holes = {{{0.2, 0.5}, {0.3, 0.6}, {0.4, 0.5}}}},
      {.skyClass = 1, .outer = {{2, 0}, {2, 1}, {3, 1}}, .holes = {}}};
  // Segment n joins points n - 1 and n counted from 0, so five points give four segments, and
  // segment 3 runs from 179.9 to -179.9.
  map.track = {{28.5, 179.0, 0, 1}, {28.6, 179.5, 1, 1}, {28.7, 179.9, 1, 2}, {28.8, -179.9, 1, 2},
               {28.9, -179.0, 1, 2}};
  map.sunTransit = {{30, 178}, {30.5, 179}, {31, -179}, {31.5, -178}};
  const std::vector<PlumeContour> contours{{.level = 10, .points = {{1, 1}, {2, 2}}}};
  const std::vector<map::NotamArea> notams{{.id = "", .points = {{5, 5}, {5, 6}, {6, 6}}}};
  // Two line points give the four outline points a zone needs, shifted 0.1 degrees north and
  // south.
  const auto zone = [](const std::vector<std::vector<double>>& part) {
    std::vector<common::GeoPoint> outline;
    for (const auto& p : part) outline.push_back({p[0] + 0.1, p[1]});
    for (const auto& p : part) outline.push_back({p[0] - 0.1, p[1]});
    return outline;
  };
  const RocketTransitShapes shapes = buildRocketTransitShapes(map, cells, contours, notams, kColours, zone);

  const map::MapPolygon* good = findShape(shapes.polygons, "rocket_transit_cell_0");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->fillColour, colourAtOpacity(kColours.statusGood, 0.28));
  EXPECT_EQ(good->strokeWidth, 0);
  EXPECT_EQ(good->holes.size(), 1u);
  // The top byte is the opacity: 0x47 is 71, or 0.28 x 255 rounded.
  EXPECT_EQ(findShape(shapes.polygons, "rocket_transit_cell_1")->fillColour, 0x47BF5AF2u);
  const map::MapPolygon* notam = findShape(shapes.polygons, "rocket_transit_notam_0");
  ASSERT_TRUE(notam);
  EXPECT_EQ(notam->strokeColour, 0xF2FF453Au);
  EXPECT_EQ(notam->fillColour, 0x40FF453Au);

  EXPECT_TRUE(findShape(shapes.polylines, "rocket_transit_alt_edge_0"));
  EXPECT_TRUE(findShape(shapes.polylines, "rocket_transit_alt_0"));
  // Segments 1, 2 and 4 are drawn; 3 crosses the antimeridian.
  EXPECT_TRUE(findShape(shapes.polylines, "rocket_transit_track_1"));
  EXPECT_TRUE(findShape(shapes.polylines, "rocket_transit_track_2"));
  EXPECT_FALSE(findShape(shapes.polylines, "rocket_transit_track_3"));
  EXPECT_TRUE(findShape(shapes.polylines, "rocket_transit_track_4"));
  // Each part of the Sun line gets a zone from its own points.
  EXPECT_TRUE(findShape(shapes.polylines, "rocket_transit_sun_west"));
  EXPECT_TRUE(findShape(shapes.polylines, "rocket_transit_sun_east"));
  EXPECT_TRUE(findShape(shapes.polygons, "rocket_transit_sun_west_zone"));
  EXPECT_TRUE(findShape(shapes.polygons, "rocket_transit_sun_east_zone"));
  EXPECT_FALSE(findShape(shapes.polylines, "rocket_transit_moon"));

  // Halos under lines, lines under NOTAM areas in one drawing order: the list keeps them apart.
  const auto indexOf = [&](const std::string& id) {
    return std::find_if(shapes.polylines.begin(), shapes.polylines.end(), [&](const auto& l) { return l.id == id; }) -
           shapes.polylines.begin();
  };
  EXPECT_LT(indexOf("rocket_transit_alt_edge_0"), indexOf("rocket_transit_alt_0"));
  EXPECT_LT(indexOf("rocket_transit_track_1"), indexOf("rocket_transit_sun_west"));
}

TEST(RocketTransitShapes, ZonesNeedFourOutlinePoints) {
  RocketTransitMap map;
  map.moonTransit = {{10, 10}, {11, 11}};
  const auto zone = [](const std::vector<std::vector<double>>&) {
    return std::vector<common::GeoPoint>{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  };
  const RocketTransitShapes shapes = buildRocketTransitShapes(map, {}, {}, {}, kColours, zone);
  const map::MapPolygon* moonZone = findShape(shapes.polygons, "rocket_transit_moon_zone");
  ASSERT_TRUE(moonZone);
  EXPECT_EQ(moonZone->strokeColour, colourAtOpacity(kColours.moon, 0.55));
  EXPECT_EQ(moonZone->fillColour, colourAtOpacity(kColours.moon, 0.16));
  EXPECT_EQ(moonZone->drawingOrder, 2);
  EXPECT_EQ(findShape(shapes.polylines, "rocket_transit_moon")->drawingOrder, 3);
}

TEST(RocketCameraFit, FramesTheBoxWithinTheZoomLimits) {
  const RocketCameraFit fit = fitRocketCamera({{28, -81}, {30, -77}});
  EXPECT_EQ(fit.target, (common::GeoPoint{29, -79}));
  // The box is 4 degrees wide and 2 high. Width gives 7.10 and height 7.46; the smaller fits both,
  // and less 0.4 makes about 6.70.
  EXPECT_NEAR(fit.zoom, std::min(std::log2(548.4375 / 4), std::log2(351.5625 / 2)) - 0.4, 1e-12);
  // At 0.05 degrees the height gives about 12.38 after the 0.4 is taken off, which the default
  // limit cuts to 12.
  EXPECT_EQ(fitRocketCamera({{28, -81}}).zoom, 12);  // a point is at least 0.05 degrees wide
  EXPECT_EQ(fitRocketCamera({{28, -81}}, 0.6, 11).zoom, 11);
  // A width of 358 degrees gives about 0.2, raised to the lower limit of 2.
  EXPECT_EQ(fitRocketCamera({{-80, -179}, {80, 179}}).zoom, 2);
  const RocketCameraFit padded = fitRocketCamera({{28, -81}, {30, -77}}, 0.6, 11);
  // Padding of 0.6 on both sides makes the span 1 + 2 x 0.6 = 2.2 times as large.
  EXPECT_NEAR(padded.zoom, fit.zoom - std::log2(2.2), 1e-12);
}

}  // namespace
}  // namespace orvane::aerospace
