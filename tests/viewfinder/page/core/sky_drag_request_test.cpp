/*
 * Checks how a dragged sky becomes a request for a camera position, and that the solver's answer
 * agrees with a freshly computed Sun. baseInput supplies one complete, consistent scene, and the
 * tests alter single fields of it before calling buildCameraSpotRequest. The last test hands the
 * unaltered request to searchCameraSpot over flat ground, then recomputes the Sun, the bearing and
 * the subject's elevation angle at the solved spot.
 */
#include "viewfinder/page/core/sky_drag_request.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"
#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"

namespace orvane::viewfinder {
namespace {

const GeoPoint kScene{46.55, 7.98};
// 21 June 2025 16:00 UTC: the Sun about 35 degrees up in the west-south-west
// over the Bernese Alps.
constexpr std::int64_t kTime = 1'750'521'600'000'000;

TargetDirection sunFrom(const GeoPoint& point, std::int64_t timeMicros) {
  // The integer division turns microseconds into milliseconds and drops the remainder.
  return map::targetDirectionAt({.kind = map::AlignmentTarget::sun}, point, timeMicros / 1000);
}

SkyDragRequestInput baseInput() {
  SkyDragRequestInput input;
  input.scenePin = kScene;
  // Seen from here the subject lies near bearing 70 + 180 = 250, which agrees with the subject
  // azimuth set below.
  input.camera = common::destinationPoint(kScene, 8000, 70);  // east-north-east of the subject
  input.sceneLoaded = true;
  input.sceneElevationAtPin = 3000;
  input.sceneGround = 1200;
  input.sceneHeight = 50;
  // The scene's ground, 1200, plus the eye's 1.6 above it: change the three values together.
  input.eyeAltitude = 1201.6;
  input.eyeElevation = 1.6;
  input.subject = SkyDirection{250, 12.5};
  // The Sun stands 0.4 degrees right of the subject and 0.6 above it; the tests expect these gaps
  // as azimuthOffset and defaultCorrection.
  input.candidate = SkyCandidate{SkyDragBody::sun, 250.4, 13.1};
  input.timeMicros = kTime;
  input.directionAt = sunFrom;
  return input;
}

TEST(SkyDragRequest, NeedsPinCameraSceneSubjectAndBody) {
  const auto without = [](auto drop) {
    SkyDragRequestInput input = baseInput();
    drop(input);
    return buildCameraSpotRequest(input).has_value();
  };
  // The control case: the untouched input builds a request, so each refusal below comes from the
  // one field dropped.
  EXPECT_TRUE(without([](SkyDragRequestInput&) {}));
  EXPECT_FALSE(without([](SkyDragRequestInput& i) { i.scenePin.reset(); }));
  EXPECT_FALSE(without([](SkyDragRequestInput& i) { i.camera.reset(); }));
  EXPECT_FALSE(without([](SkyDragRequestInput& i) { i.sceneLoaded = false; }));
  EXPECT_FALSE(without([](SkyDragRequestInput& i) { i.subject.reset(); }));
  EXPECT_FALSE(without([](SkyDragRequestInput& i) { i.candidate.reset(); }));
}

TEST(SkyDragRequest, SubjectTopAndOffsets) {
  struct Case {
    const char* name;
    std::optional<double> override, atPin, height;
    double top;
  } tops[] = {
      {"the user's ground first", 2900, 3000, 50, 2950},
      {"else the scene's elevation there", std::nullopt, 3000, 50, 3050},
      {"else the scene's ground; no height counts 0", std::nullopt, std::nullopt, std::nullopt, 1200},
  };
  for (const Case& c : tops) {
    SkyDragRequestInput input = baseInput();
    input.groundOverride = c.override;
    input.sceneElevationAtPin = c.atPin;
    input.sceneHeight = c.height;
    const CameraSpotRequest request = *buildCameraSpotRequest(input);
    EXPECT_DOUBLE_EQ(request.targetHeight, c.top) << c.name;
    // The offset is the subject's given altitude less the geometric angle to its top. For a top of
    // 3050 that angle is roughly atan(1848.4 / 8000), or 13 degrees, so the offset is about -0.5.
    EXPECT_NEAR(request.altitudeOffset, 12.5 - common::elevationAngleBetween(*input.camera, kScene, 1201.6, c.top),
                1e-12)
        << c.name;
  }

  const CameraSpotRequest loose = *buildCameraSpotRequest(baseInput());
  EXPECT_EQ(loose.body, "sun");
  EXPECT_NEAR(loose.distance, 8000, 1e-3);
  EXPECT_DOUBLE_EQ(loose.eyeElevation, 1.6);
  EXPECT_NEAR(loose.azimuthOffset, 0.4, 1e-12);
  EXPECT_NEAR(loose.defaultCorrection, 0.6, 1e-12);
  EXPECT_EQ(loose.limbAlignment, std::nullopt);

  SkyDragRequestInput snapped = baseInput();
  // The raw azimuth difference from the subject is 359.9 - 0.1 = 359.8, which folds to -0.2.
  snapped.candidate = SkyCandidate{SkyDragBody::moon, 359.9, 13.1};
  snapped.subject = SkyDirection{0.1, 12.5};
  snapped.snappedBody = SkyDragBody::moon;
  snapped.snappedLimb = SkyDragLimb::upperLimb;
  const CameraSpotRequest held = *buildCameraSpotRequest(snapped);
  EXPECT_EQ(held.body, "moon");
  // Exactly zero, not the measured -0.2: a snapped body counts as standing on the subject's
  // azimuth.
  EXPECT_EQ(held.azimuthOffset, 0);
  EXPECT_EQ(held.limbAlignment, LimbAlignment::upperLimb);
  // The snapped body no longer matches the candidate, the Moon, so the measured gap is used again.
  snapped.snappedBody = SkyDragBody::sun;
  EXPECT_NEAR(buildCameraSpotRequest(snapped)->azimuthOffset, -0.2, 1e-9) << "folded across north";
}

TEST(SkyDragRequest, SolvedSpotSeesTheRealSunWhereItWasDragged) {
  const CameraSpotRequest request = *buildCameraSpotRequest(baseInput());
  // The same height as sceneGround, so the eye stands at 1201.6 wherever the search puts the
  // camera.
  const auto flat = [](const GeoPoint&) -> std::optional<double> { return 1200.0; };
  const SkyDragTimeResult result = searchCameraSpot(request, flat);
  // The streamed text is evaluated only when the assertion fails, so failure is not dereferenced
  // on success.
  ASSERT_TRUE(result.spot) << static_cast<int>(*result.failure);
  const GeoPoint spot = result.spot->spot;
  EXPECT_NEAR(common::geodesicDistance(spot, kScene), 8000, 0.05);
  EXPECT_LT(std::abs(result.spot->timeMicros - kTime), 86'400'000'000LL);

  // Measured afresh: the astronomy engine's Sun at the solved time and place,
  // against the subject's top seen from the solved spot.
  const TargetDirection sun = sunFrom(spot, result.spot->timeMicros);
  const double bearing = common::vincentyBearing(spot, kScene);
  const double top = common::elevationAngleBetween(spot, kScene, 1201.6, 3050);
  EXPECT_NEAR(std::remainder(sun.azimuth - bearing - 0.4, 360.0), 0, 1e-4);
  // The 0.6 is the candidate's height above the subject, 13.1 - 12.5; the elevation checked below
  // leaves it out.
  EXPECT_NEAR(sun.altitude - top, request.altitudeOffset + 0.6, 1e-4);
  EXPECT_NEAR(result.spot->bearingDegrees, bearing, 1e-5);
  EXPECT_NEAR(result.spot->elevationDegrees, top + request.altitudeOffset, 1e-5)
      << "the subject's altitude, in the scene's measure";
}

}  // namespace
}  // namespace orvane::viewfinder
