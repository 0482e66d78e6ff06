/*
 * Checks the rings and sunlit footprint computed for one cloud height, and the map lines and
 * polygons drawn from them. A level is built from the camera, the cloud height, the eye height and
 * the Sun's direction; the shape builder then takes a list of bands with their levels. The tests
 * use a low Sun in the west, because a shadow edge needs part of the ring lit and part dark. Ids
 * and their order are checked as well as positions.
 */
#include "weather/camera_cloud/core/camera_cloud_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace orvane::weather {
namespace {

constexpr GeoPoint kCamera{46.5, 8.0};

// The Sun just below the horizon in the west: the shadow lines of low and high
// clouds both pass within sight of the camera.
const Vector3 kTwilightSun = sunDirectionAt(kCamera, 270, -1);

// Lines and polygons share one set, and a repeated id would collapse into one entry, so this shows
// which ids are present but not how often.
std::set<std::string> idsOf(const CameraCloudShapes& shapes) {
  std::set<std::string> ids;
  for (const auto& line : shapes.polylines) ids.insert(line.id);
  for (const auto& polygon : shapes.polygons) ids.insert(polygon.id);
  return ids;
}

CloudLevelGeometry levelAt(double height, double eye = 0) {
  return cloudLevelGeometry(kCamera, height, eye, kTwilightSun);
}

TEST(CloudLevelGeometry, ThicknessAndHorizonDistances) {
  struct Case {
    double height;
    double thickness;
  };
  // The margin changes exactly at 3000 and 6000, and each limit already belongs to the thicker
  // step.
  for (const Case c : {Case{2999, 600}, Case{3000, 1000}, Case{5999, 1000}, Case{6000, 1200}}) {
    EXPECT_EQ(cloudLayerMargin(c.height), c.thickness) << c.height;
  }
  const double r = 6'371'000;
  // This is the arc from the camera to the point where a cloud 1460 m up sinks below the horizon,
  // about 136 km.
  EXPECT_NEAR(horizonRange(1460, 0), r * std::acos(r / (r + 1460)), 1e-6);
  // A raised eye sees past its own horizon, so the ranges of the cloud and of the eye simply add
  // up.
  EXPECT_NEAR(horizonRange(1460, 500), horizonRange(1460, 0) + horizonRange(500, 0), 1e-6);

  const CloudLevelGeometry low = levelAt(1460, 200);
  // The margin at 1460 m is 600, so the base is at 860 and the top at 2060.
  EXPECT_NEAR(low.baseRadius, horizonRange(860, 200), 1e-6);
  EXPECT_NEAR(low.anchorRadius, horizonRange(1460, 200), 1e-6);
  EXPECT_NEAR(low.topRadius, horizonRange(2060, 200), 1e-6);
  // A base below sea level counts as at sea level.
  EXPECT_NEAR(levelAt(400, 200).baseRadius, horizonRange(0, 200), 1e-6);
}

TEST(CloudLevelGeometry, SunDirectionRoundTripsAndTheFootprintIsTheLitSide) {
  EXPECT_NEAR(sunAltitudeFromDirection(kCamera, kTwilightSun), -1, 1e-9);
  EXPECT_NEAR(sunAzimuthFromDirection(kCamera, kTwilightSun), 270, 1e-9);
  const CloudLevelGeometry high = levelAt(9160);
  ASSERT_FALSE(high.footprint.empty());
  // The full ring has 120 points, so fewer means that some directions are left out as unlit.
  EXPECT_LT(high.footprint.size(), 120u);
  // Points are compared exactly, so the bearing asked for must be one the footprint is built from.
  const auto has = [&](double bearing) {
    return std::find(high.footprint.begin(), high.footprint.end(),
                     sphericalDestination(kCamera, bearing, high.topRadius)) != high.footprint.end();
  };
  EXPECT_TRUE(has(270));
  EXPECT_FALSE(has(90));
  EXPECT_TRUE(hasSunlitEdge(kCamera, high));
  // At noon every cloud is lit: no edge.
  EXPECT_FALSE(hasSunlitEdge(kCamera, cloudLevelGeometry(kCamera, 9160, 0, sunDirectionAt(kCamera, 180, 60))));
}

TEST(CameraCloudShapes, OneBandDrawsBaseTopAnchorAndDashedShadow) {
  const CloudLevelGeometry low = levelAt(1460);
  const CameraCloudShapes shapes = buildCameraCloudShapes(kCamera, {{CloudBand::low, low}});
  ASSERT_EQ(shapes.polygons.size(), 3u);
  EXPECT_EQ(shapes.polygons[0].id, "camera_cloud_base");
  EXPECT_EQ(shapes.polygons[1].id, "camera_cloud_top");
  const map::MapPolygon& anchor = shapes.polygons[2];
  EXPECT_EQ(anchor.id, "camera_cloud_anchor_low");
  EXPECT_EQ(anchor.strokeColour, 0xFF4DD0E1u);
  EXPECT_EQ(anchor.strokeWidth, 2);
  EXPECT_EQ(anchor.drawingOrder, 6);
  // Zero is fully transparent: the anchor is drawn as an outline only.
  EXPECT_EQ(anchor.fillColour, 0u);
  EXPECT_EQ(anchor.outerRing.size(), 120u);
  EXPECT_EQ(anchor.labelPoint, kCamera);
  // The base has the anchor's colour with a lower alpha, 8C in place of FF.
  EXPECT_EQ(shapes.polygons[0].strokeColour, 0x8C4DD0E1u);

  ASSERT_FALSE(shapes.polylines.empty());
  EXPECT_EQ(shapes.polylines[0].id, "camera_cloud_shadow_low_0");
  EXPECT_EQ(shapes.polylines[0].colour, 0xD94DD0E1u);
  for (const auto& dash : shapes.polylines) {
    // Corridor lines lie outside the anchor ring by design, so the distance check below does not
    // apply to them.
    if (dash.id.starts_with("camera_cloud_corridor_")) continue;
    for (const GeoPoint& p : dash.points) {
      // Shadow dashes stay within the anchor ring; the extra metre allows for rounding at its
      // edge.
      EXPECT_LT(distanceAndBearing(kCamera, p).distance, low.anchorRadius + 1) << dash.id;
    }
  }
}

TEST(CameraCloudShapes, TwoBandsDrawNoBaseOrTopAndNumberDashesTogether) {
  const CameraCloudShapes shapes =
      buildCameraCloudShapes(kCamera, {{CloudBand::low, levelAt(1460)}, {CloudBand::high, levelAt(9160)}});
  const std::set<std::string> ids = idsOf(shapes);
  EXPECT_FALSE(ids.contains("camera_cloud_base"));
  EXPECT_FALSE(ids.contains("camera_cloud_top"));
  ASSERT_EQ(shapes.polygons.size(), 2u);
  EXPECT_EQ(shapes.polygons[0].id, "camera_cloud_anchor_low");
  EXPECT_EQ(shapes.polygons[1].id, "camera_cloud_anchor_high");
  // The numbering of the high band's dashes follows on from the low band's.
  std::size_t lowDashes = 0;
  for (const auto& line : shapes.polylines) lowDashes += line.id.starts_with("camera_cloud_shadow_low_");
  // With no low dash the high band would start at 0, and the two checks below would contradict
  // each other.
  ASSERT_GT(lowDashes, 0u);
  EXPECT_TRUE(ids.contains("camera_cloud_shadow_high_" + std::to_string(lowDashes)));
  EXPECT_FALSE(ids.contains("camera_cloud_shadow_high_0"));
}

TEST(CameraCloudShapes, CorridorNeedsThreeFootprintPointsBeyondTheAnchors) {
  // This copy is changed on purpose: its computed footprint is replaced by hand-placed points
  // while the radii stay as they were.
  CloudLevelGeometry level = levelAt(1460);
  const double d = level.anchorRadius + 1000;
  // Both points lie 50 km beyond d, so only their number can keep the corridor from being drawn.
  level.footprint = {sphericalDestination(kCamera, 0, d + 50'000), sphericalDestination(kCamera, 120, d + 50'000)};
  const auto count = [](const CameraCloudShapes& shapes) {
    return std::count_if(shapes.polylines.begin(), shapes.polylines.end(),
                         [](const auto& line) { return line.id.starts_with("camera_cloud_corridor_"); });
  };
  EXPECT_EQ(count(buildCameraCloudShapes(kCamera, {{CloudBand::low, level}})), 0);
  // The third point closes a triangle around the camera.
  level.footprint.push_back(sphericalDestination(kCamera, 240, d + 50'000));
  const CameraCloudShapes withCorridor = buildCameraCloudShapes(kCamera, {{CloudBand::low, level}});
  ASSERT_GT(count(withCorridor), 0);
  const auto first = std::find_if(withCorridor.polylines.begin(), withCorridor.polylines.end(),
                                  [](const auto& line) { return line.id == "camera_cloud_corridor_0"; });
  ASSERT_NE(first, withCorridor.polylines.end());
  EXPECT_EQ(first->colour, kCloudCorridorColour);
  // The triangle's sides pass about 94 km from the camera, nearer than d at about 137 km, so a run
  // that followed a whole side would fail here.
  for (const GeoPoint& p : first->points) EXPECT_GT(distanceAndBearing(kCamera, p).distance, d);
  // Corridor runs come after every shadow dash.
  EXPECT_TRUE(withCorridor.polylines.back().id.starts_with("camera_cloud_corridor_"));
}

// An empty list of bands is valid input and gives empty lists, without even a base or top ring.
TEST(CameraCloudShapes, NoBandsGiveNothing) {
  const CameraCloudShapes shapes = buildCameraCloudShapes(kCamera, {});
  EXPECT_TRUE(shapes.polylines.empty());
  EXPECT_TRUE(shapes.polygons.empty());
}

}  // namespace
}  // namespace orvane::weather
