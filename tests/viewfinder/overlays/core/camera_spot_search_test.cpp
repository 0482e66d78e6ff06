/*
 * Finds where and when to place a camera so that the Sun or another body stands on top of a
 * target. The pieces build on each other: an offset aims at the disc's upper or lower limb, a
 * circle of points surrounds the target at the wanted distance, and a box covers the terrain
 * around that circle. The search takes a request with a function for the body's direction and one
 * for ground heights, and returns a spot or the reason there is none. The tests use flat ground
 * and a body with a simple linear climb, so a found time converts straight back to an altitude.
 */
#include "viewfinder/overlays/core/camera_spot_search.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

constexpr double kSunRadius = 0.2666;  // degrees
constexpr std::int64_t kHourMicros = 3'600'000'000;
const GeoPoint kTarget{46.5, 8.0};

TEST(LimbAltitudeOffset, HighDiscsAimOneRadiusAndLowOnesLess) {
  struct Case {
    LimbAlignment alignment;
    double altitude, radius, expected;
  };
  // The offset is positive for the upper limb and negative for the lower one. Aiming at the
  // centre, or a radius of zero or less, gives none. The 15° limit itself already counts as a
  // round disc.
  const Case exact[] = {
      {LimbAlignment::centre, 0.2, kSunRadius, 0},
      {LimbAlignment::upperLimb, 0.2, 0, 0},
      {LimbAlignment::lowerLimb, 0.2, -0.1, 0},
      // 15 degrees up or more the disc is round.
      {LimbAlignment::upperLimb, 30, kSunRadius, kSunRadius},
      {LimbAlignment::lowerLimb, 30, kSunRadius, -kSunRadius},
      {LimbAlignment::upperLimb, 15, kSunRadius, kSunRadius},
  };
  for (const Case& c : exact) {
    EXPECT_DOUBLE_EQ(limbAltitudeOffset(c.alignment, c.altitude, c.radius), c.expected) << c.altitude;
  }
  // At 0.2 degrees refraction squeezes the disc: the aimed limb lies nearer
  // the centre than one radius, the lower one more so.
  const double upper = limbAltitudeOffset(LimbAlignment::upperLimb, 0.2, kSunRadius);
  const double lower = limbAltitudeOffset(LimbAlignment::lowerLimb, 0.2, kSunRadius);
  // The checks allow a range, about 0.187° to 0.267°, instead of one exact squeezed value.
  EXPECT_GT(upper, 0.7 * kSunRadius);
  EXPECT_LT(upper, kSunRadius);
  EXPECT_LT(lower, 0);
  EXPECT_GT(lower, -kSunRadius);
  EXPECT_LT(-lower, upper);
}

TEST(CameraSpotCircle, TwentyFourPointsAtTheDistanceEveryFifteenDegrees) {
  const auto circle = cameraSpotCircle(kTarget, 5000);
  // Point 0 lies north of the target and the bearing grows clockwise by 15° per index, so index 6
  // is due east at 90°.
  for (std::size_t i = 0; i < circle.size(); ++i) {
    EXPECT_NEAR(common::geodesicDistance(kTarget, circle[i]), 5000, 1e-3) << i;
    EXPECT_NEAR(common::vincentyBearing(kTarget, circle[i]), std::fmod(15.0 * static_cast<double>(i), 360.0), 1e-6)
        << i;
  }
}

TEST(CameraSpotTerrainBox, ReachesTwoKilometresBeyondTheCircle) {
  // The box is asked for with the circle's 10 km, and the function adds the 2 km margin itself.
  const GeoBox box = cameraSpotTerrainBox(kTarget, 10000);
  // 12 km is 0.1080 degrees of meridian here and 0.1563 of the parallel
  // (WGS-84 radii of curvature at 46.5 degrees).
  EXPECT_NEAR(kTarget.latitude - box.south, 0.1080, 5e-4);
  EXPECT_NEAR(box.north - kTarget.latitude, 0.1080, 5e-4);
  EXPECT_NEAR(kTarget.longitude - box.west, 0.1563, 5e-4);
  EXPECT_NEAR(box.east - kTarget.longitude, 0.1563, 5e-4);
  EXPECT_NEAR(common::geodesicDistance(kTarget, {box.north, kTarget.longitude}), 12000, 1e-3);
}

// A body due south that climbs 10 degrees an hour from the horizon at the
// start time, with the Sun's radius.
CameraSpotRequest climbingBodyRequest() {
  CameraSpotRequest request;
  request.target = kTarget;
  // The body stands in the south, so a camera 5 km north of the target has target and body in one
  // line.
  request.camera = common::destinationPoint(kTarget, 5000, 0);
  request.body = "sun";
  request.targetHeight = 100;
  request.distance = 5000;
  request.eyeElevation = 1.7;
  request.timeMicros = 1'800'000'000'000'000;
  request.draggedAzimuth = 180;
  // Matches the target's top as seen from the camera: 100 m less the 1.7 m eye height is 98.3 m
  // over 5000 m, or about 1.1°. The body gets there between six and seven minutes after the start.
  request.draggedAltitude = 1.1;
  // The start time is copied into the function, which has to outlive this local request. The place
  // is ignored, so the body has the same direction from every point.
  request.directionAt = [start = request.timeMicros](const GeoPoint&, std::int64_t timeMicros) {
    const double hours = static_cast<double>(timeMicros - start) / static_cast<double>(kHourMicros);
    return TargetDirection{.azimuth = 180, .altitude = 10 * hours, .angularRadius = kSunRadius};
  };
  return request;
}

TEST(SearchCameraSpot, FindsTheSpotOnTheCircleAndAimsTheChosenLimb) {
  const CameraSpotRequest centre = climbingBodyRequest();
  // The return type is spelled out because the search expects an optional height, where an empty
  // value means no terrain.
  const auto flat = [](const GeoPoint&) -> std::optional<double> { return 0.0; };
  const SkyDragTimeResult found = searchCameraSpot(centre, flat);
  ASSERT_TRUE(found.spot);
  EXPECT_NEAR(common::geodesicDistance(kTarget, found.spot->spot), 5000, 0.05);
  EXPECT_NEAR(found.spot->bearingDegrees, 180, 1e-3) << "the camera looks south at the body";
  // Reverses directionAt: the time since the start, in hours, times 10° gives the altitude of the
  // body's centre at the found moment.
  const double centreAltitude = 10 * static_cast<double>(found.spot->timeMicros - centre.timeMicros) / kHourMicros;

  CameraSpotRequest upper = centre;
  upper.limbAlignment = LimbAlignment::upperLimb;
  const SkyDragTimeResult limb = searchCameraSpot(upper, flat);
  ASSERT_TRUE(limb.spot);
  const double limbAltitude = 10 * static_cast<double>(limb.spot->timeMicros - centre.timeMicros) / kHourMicros;
  // The upper limb on the subject's top: the centre stands lower by the limb's offset.
  EXPECT_NEAR(centreAltitude - limbAltitude, limbAltitudeOffset(LimbAlignment::upperLimb, limbAltitude, kSunRadius),
              1e-4);
  // At 10° an hour this asks for a spot more than 36 seconds earlier, so the chosen limb clearly
  // moves the result.
  EXPECT_GT(centreAltitude - limbAltitude, 0.1);
}

TEST(SearchCameraSpot, PassesTheSolversFailuresOn) {
  const CameraSpotRequest request = climbingBodyRequest();
  // Ground without any height is reported as missing terrain, not taken as sea level.
  EXPECT_EQ(searchCameraSpot(request, [](const GeoPoint&) { return std::optional<double>(); }).failure,
            SkyDragTimeFailure::noTerrain);
  CameraSpotRequest unreachable = request;
  unreachable.directionAt = [](const GeoPoint&, std::int64_t) {
    // The body stays at −30° at all times, far below the target's top, so no time can solve it.
    return TargetDirection{.azimuth = 180, .altitude = -30, .angularRadius = kSunRadius};
  };
  EXPECT_EQ(searchCameraSpot(unreachable, [](const GeoPoint&) { return std::optional<double>(0.0); }).failure,
            SkyDragTimeFailure::bodyNeverReaches);
}

}  // namespace
}  // namespace orvane::viewfinder
