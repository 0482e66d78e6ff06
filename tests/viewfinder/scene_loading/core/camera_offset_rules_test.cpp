/*
 * Checks when a loaded scene can be kept while the camera moves, and how high the eye stands in
 * it. One group of cases turns a distance and bearing into an east, north and altitude offset, or
 * into nothing when the move is out of reach. Another works out the eye altitude for the scene
 * itself. The last two decide whether a kept scene may be reused and whether it can be shown
 * without any new load.
 */
#include "viewfinder/scene_loading/core/camera_offset_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

// A scene of 1500 vertices on ground at 500 m, its eye 1.7 m above it.
SceneGround flatScene() {
  // The eye altitude is the ground plus the camera height, 500 + 1.7 = 501.7. The height cases
  // below measure their change against this value.
  return {.vertexCount = 1500, .groundElevation = 500, .eyeAltitude = 501.7, .sampledGround = 500, .groundKnown = true};
}

// Builds inputs that pass the checks as they stand, so a case needs to change only what it tests.
// Bearings run clockwise from north: 90 gives a positive east offset, 0 a positive north one, and
// 180 at 100 m gives north -100.
CameraOffsetInputs at(double distance, double bearing = 90) {
  return {.cameraPointExists = true,
          .scene = flatScene(),
          .samplerHeight = 500,
          .distance = distance,
          .bearingDegrees = bearing,
          .cameraHeight = 1.7};
}

TEST(CameraOffsetRulesTest, TheEyeMovesInsideAScenePointWithinReach) {
  struct Case {
    std::string name;
    CameraOffsetInputs in;
    std::optional<CameraOffset> expected;
  };
  // The inputs are taken by value, so a change stays within its own case.
  auto with = [](CameraOffsetInputs in, auto change) {
    change(in);
    return in;
  };
  const std::vector<Case> cases{
      {"80 m east", at(80), CameraOffset{80, 501.7, 0}},
      {"80 m north", at(80, 0), CameraOffset{0, 501.7, 80}},
      {"100 m is still within reach", at(100, 180), CameraOffset{0, 501.7, -100}},
      {"100.5 m is too far", at(100.5), std::nullopt},
      {"120 m is too far", at(120), std::nullopt},
      {"no distance", with(at(80), [](auto& in) { in.distance.reset(); }), std::nullopt},
      {"the eye 24.9 m higher", with(at(80), [](auto& in) { in.samplerHeight = 524.9; }), CameraOffset{80, 526.6, 0}},
      {"the eye 25.5 m higher", with(at(80), [](auto& in) { in.samplerHeight = 525.5; }), std::nullopt},
      {"the eye 30 m higher", with(at(80), [](auto& in) { in.samplerHeight = 530; }), std::nullopt},
      {"999 vertices", with(at(80), [](auto& in) { in.scene.vertexCount = 999; }), std::nullopt},
      {"1000 vertices", with(at(80), [](auto& in) { in.scene.vertexCount = 1000; }), CameraOffset{80, 501.7, 0}},
      {"aerial", with(at(80), [](auto& in) { in.aerial = true; }), std::nullopt},
      {"sky only", with(at(80), [](auto& in) { in.skyOnly = true; }), std::nullopt},
      {"another background", with(at(80), [](auto& in) { in.syntheticBackground = false; }), std::nullopt},
      {"no camera point", with(at(80), [](auto& in) { in.cameraPointExists = false; }), std::nullopt},
      // At the origin the scene's own ground counts, not the sampler's.
      {"at the origin", with(at(0.1), [](auto& in) { in.samplerHeight = 510; }), CameraOffset{0.1, 501.7, 0}},
      {"beyond 0.25 m the sampler counts", with(at(0.3), [](auto& in) { in.samplerHeight = 510; }),
       CameraOffset{0.3, 511.7, 0}},
      // An explicit ground below the terrain by more than the eye: the terrain.
      {"explicit ground below the terrain", with(at(80), [](auto& in) { in.explicitGround = 495; }),
       CameraOffset{80, 501.7, 0}},
      {"explicit ground flattened",
       with(at(80),
            [](auto& in) {
              // With flattening the terrain no longer lifts the eye: 495 + 1.7 = 496.7 stands.
              // Without it, 496.7 lies below the terrain at 500, so the eye goes back to 500 + 1.7
              // = 501.7.
              in.explicitGround = 495;
              in.flattenBelowGround = true;
            }),
       CameraOffset{80, 496.7, 0}},
      {"explicit ground with the eye above the terrain", with(at(80), [](auto& in) { in.explicitGround = 499; }),
       CameraOffset{80, 500.7, 0}},
      {"explicit ground with the scene's sampled ground",
       with(at(80),
            [](auto& in) {
              // Without a sampler height the scene's sampled ground of 500 takes over as the
              // terrain, and 496.7 is again too low.
              in.explicitGround = 495;
              in.samplerHeight.reset();
            }),
       CameraOffset{80, 501.7, 0}},
      {"explicit ground without any terrain",
       with(at(80),
            [](auto& in) {
              // With neither a sampler height nor a known scene ground there is no terrain to
              // compare with, so the explicit ground decides: 490 + 1.7 = 491.7.
              in.explicitGround = 490;
              in.samplerHeight.reset();
              in.scene.groundKnown = false;
            }),
       CameraOffset{80, 491.7, 0}},
      {"a low camera stands 0.5 m up", with(at(80), [](auto& in) { in.cameraHeight = 0.2; }),
       CameraOffset{80, 500.5, 0}},
  };
  for (const Case& c : cases) {
    const std::optional<CameraOffset> got = cameraOffsetInScene(c.in);
    // Both sides must agree on having a value before either is dereferenced. The assertion ends
    // the test on a mismatch, and the next line skips the cases where both are empty.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
    if (!got) continue;
    // The tolerance absorbs floating-point rounding in the offsets and in sums such as 524.9 +
    // 1.7.
    EXPECT_NEAR(got->east, c.expected->east, 1e-9) << c.name;
    EXPECT_NEAR(got->north, c.expected->north, 1e-9) << c.name;
    EXPECT_NEAR(got->eyeAltitude, c.expected->eyeAltitude, 1e-9) << c.name;
  }
}

// Unlike the offset cases, the result here is never below the scene's ground plus 0.5 m. An
// explicit ground of 495 with flattening gives 496.7, which is raised to 500.5, while 499.5 gives
// 501.2 and stands. Aerial adds its altitude to the ground instead of the camera height: 500 + 120
// = 620.
TEST(CameraOffsetRulesTest, TheEyeOfASceneStandsOnItsGroundAtLeastHalfAMetreUp) {
  struct Case {
    std::string name;
    EyeAltitudeInputs in;
    double expected;
  };
  // Its ground is marked as not known, so the cases using it fall back to the ground elevation of
  // 480.
  const SceneGround unknown{.vertexCount = 1500, .groundElevation = 480, .eyeAltitude = 0, .groundKnown = false};
  const std::vector<Case> cases{
      {"the sampled ground", {.scene = flatScene(), .cameraHeight = 1.7}, 501.7},
      {"no known ground", {.scene = unknown, .cameraHeight = 1.7}, 481.7},
      {"explicit ground under the terrain", {.scene = flatScene(), .explicitGround = 495, .cameraHeight = 1.7}, 501.7},
      // Flattened below the scene's own ground: never under its ground + 0.5 m.
      {"explicit ground flattened",
       {.scene = flatScene(), .explicitGround = 495, .cameraHeight = 1.7, .flattenBelowGround = true},
       500.5},
      {"explicit ground flattened above the scene's ground",
       {.scene = flatScene(), .explicitGround = 499.5, .cameraHeight = 1.7, .flattenBelowGround = true},
       501.2},
      {"explicit ground with the eye above", {.scene = flatScene(), .explicitGround = 499, .cameraHeight = 1.7}, 500.7},
      {"explicit ground without terrain", {.scene = unknown, .explicitGround = 470, .cameraHeight = 1.7}, 480.5},
      {"a low camera", {.scene = flatScene(), .cameraHeight = 0.2}, 500.5},
      {"aerial", {.aerial = true, .scene = flatScene(), .cameraHeight = 1.7, .aerialAltitude = 120}, 620},
      {"aerial near the ground", {.aerial = true, .scene = flatScene(), .aerialAltitude = 0.1}, 500.5},
  };
  for (const Case& c : cases) EXPECT_NEAR(eyeAltitudeForScene(c.in), c.expected, 1e-9) << c.name;
}

// The age limit includes its end: 300 s is still reused and 301 s is not. The text for an old
// scene drops the fraction of a second, so 301.9 reads as 301 s.
TEST(CameraOffsetRulesTest, AKeptSceneIsReusedForTheSameKeyWithinFiveMinutesAndReach) {
  EXPECT_EQ(retainedReuseVerdict(true, 299, true), RetainedReuse::reuse);
  EXPECT_EQ(retainedReuseVerdict(true, 300, true), RetainedReuse::reuse);
  EXPECT_EQ(retainedReuseVerdict(true, 301, true), RetainedReuse::tooOld);
  EXPECT_EQ(retainedReuseVerdict(false, 10, true), RetainedReuse::keyChanged);
  EXPECT_EQ(retainedReuseVerdict(true, 10, false), RetainedReuse::noOffset);
  EXPECT_EQ(retainedNotReusedReason(RetainedReuse::tooOld, "a", "a", 301.9), "older than 5 min (301 s)");
  EXPECT_EQ(retainedNotReusedReason(RetainedReuse::keyChanged, "old", "new", 1), "key changed (was old, now new)");
  EXPECT_EQ(retainedNotReusedReason(RetainedReuse::noOffset, "a", "a", 1),
            "no camera offset (moved too far / sky-only / aerial)");
}

TEST(CameraOffsetRulesTest, AKeptSceneNeedsNoLoadOnlyForTheSameViewAndEye) {
  const RetainedFraming kept{.yaw = 1, .pitch = 0.03, .fieldOfView = 0.69, .projection = 0, .zoom = 1};
  RetainedFraming now = kept;
  // A yaw change of 0.9e-6 still counts as the same view and 2e-6 does not, so rounding noise
  // alone does not force a load.
  now.yaw += 1e-6 * 0.9;
  EXPECT_TRUE(retainedFramingExact(kept, now));
  now.yaw = kept.yaw + 2e-6;
  EXPECT_FALSE(retainedFramingExact(kept, now));
  now = kept;
  now.projection = 1;
  EXPECT_FALSE(retainedFramingExact(kept, now));
  now = kept;
  now.zoom = 1.00001;
  EXPECT_FALSE(retainedFramingExact(kept, now));

  // Both flags must be set. Offsets of 0.2 on each axis pass and 0.3 on one fails; an eye altitude
  // 0.01 m away passes and 0.02 m fails.
  EXPECT_TRUE(retainedSceneShownUnchanged(true, true, 0.2, -0.2, 501.71, 501.7));
  EXPECT_FALSE(retainedSceneShownUnchanged(true, true, 0.3, 0, 501.7, 501.7));
  EXPECT_FALSE(retainedSceneShownUnchanged(true, true, 0, 0, 501.72, 501.7));
  EXPECT_FALSE(retainedSceneShownUnchanged(false, true, 0, 0, 501.7, 501.7));
  EXPECT_FALSE(retainedSceneShownUnchanged(true, false, 0, 0, 501.7, 501.7));
}

}  // namespace
}  // namespace orvane::viewfinder
