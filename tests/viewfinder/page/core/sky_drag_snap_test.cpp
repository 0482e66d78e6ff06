#include "viewfinder/page/core/sky_drag_snap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace orvane::viewfinder {
namespace {

// 0.1 degree a pixel: the 6 px reach is 0.6 degrees before widening.
constexpr double kDegreesPerPixel = 0.1;
constexpr SkyDirection kSubject{180, 5};

SkySnapInput sunAt(double azimuthGap, double altitude, SkyDragBody previous = SkyDragBody::none) {
  return {.subject = kSubject,
          .bodies = {.sun = {kSubject.azimuth + azimuthGap, altitude}, .moon = {0, -30}},
          .degreesPerPixel = kDegreesPerPixel,
          .previousBody = previous};
}

TEST(SkyDragSnap, AzimuthReachOnBothSidesOfItsBoundary) {
  struct Case {
    const char* name;
    SkySnapInput input;
    bool snaps;
  } cases[] = {
      // 0.6 / cos(20 deg) = 0.6385
      {"inside the reach", sunAt(0.63, 20), true},
      {"just outside, even as the only body", sunAt(-0.645, 20), false},
      {"held before: 1.6 times the reach", sunAt(1.02, 20, SkyDragBody::sun), true},
      {"held before, beyond it", sunAt(1.03, 20, SkyDragBody::sun), false},
      {"held Moon widens nothing for the Sun", sunAt(0.7, 20, SkyDragBody::moon), false},
      // 0.6 / cos(80 deg) = 3.4553
      {"high: the reach grows with 1 / cos", sunAt(3.45, 80), true},
      {"high, outside", sunAt(3.46, 80), false},
      // cos(88 deg) = 0.0349 is floored at 0.05: 12 degrees, not 17.2
      {"near the zenith at most 20 times", sunAt(11.9, 88), true},
      {"near the zenith, outside", sunAt(12.1, 88), false},
      {"at -1.9 degrees still a candidate", sunAt(0, -1.9), true},
      {"below -2 degrees never", sunAt(0, -2.1), false},
  };
  for (const Case& c : cases) {
    const SkySnap snap = snapSkyRotation(c.input);
    EXPECT_EQ(snap.body, c.snaps ? SkyDragBody::sun : SkyDragBody::none) << c.name;
    if (!c.snaps) {
      EXPECT_EQ(snap.rotation, c.input.proposed) << c.name;
      continue;
    }
    // The Sun now stands on the subject's azimuth at its own altitude.
    const SkyDirection seen = rotateSkyDirection(snap.rotation, c.input.bodies.sun);
    if (c.input.bodies.sun.altitude < 89) {
      EXPECT_NEAR(std::remainder(seen.azimuth - kSubject.azimuth, 360.0), 0, 1e-9) << c.name;
    }
    EXPECT_NEAR(seen.altitude, c.input.bodies.sun.altitude, 1e-9) << c.name;
  }
}

TEST(SkyDragSnap, NearerBodyWinsAndTheProposedTurnIsKept) {
  // The sky was already turned 10 degrees west: the Moon comes to 0.2
  // degrees east of the subject, the Sun to 0.3 west.
  const SkyRotation proposed = rotationBetweenDirections({190, 0}, {180, 0});
  const SkySnap snap = snapSkyRotation({.proposed = proposed,
                                        .subject = kSubject,
                                        .bodies = {.sun = {189.7, 10}, .moon = {190.2, 10}},
                                        .degreesPerPixel = kDegreesPerPixel});
  EXPECT_EQ(snap.body, SkyDragBody::moon);
  EXPECT_NEAR(rotateSkyDirection(snap.rotation, {190.2, 10}).azimuth, 180, 1e-9);
  EXPECT_NEAR(rotateSkyDirection(snap.rotation, {189.7, 10}).azimuth, 179.5, 1e-9);

  SkySnapInput none = sunAt(0, 10);
  none.subject.reset();
  EXPECT_EQ(snapSkyRotation(none).body, SkyDragBody::none);
}

TEST(SkyDragSnap, LimbOnTheSubjectsTop) {
  // At 30 degrees the disc is round: each limb lies one radius from the centre.
  constexpr double kRadius = 0.25;
  constexpr SkyDirection kHigh{180, 30};
  struct Case {
    const char* name;
    double sunAltitude;
    SkyDragLimb previous;
    SkyDragLimb limb;
    double centre;  // where the Sun's centre ends
  } cases[] = {
      {"lower limb nearest", 30.4, SkyDragLimb::none, SkyDragLimb::lowerLimb, 30.25},
      {"centre nearest", 30.05, SkyDragLimb::none, SkyDragLimb::centre, 30},
      {"upper limb nearest", 29.7, SkyDragLimb::none, SkyDragLimb::upperLimb, 29.75},
      {"every limb beyond 0.6", 31.0, SkyDragLimb::none, SkyDragLimb::none, 31.0},
      // 0.88 above the lower limb's place: only the held limb's 0.96 reaches it.
      {"held limb keeps its wider reach", 31.13, SkyDragLimb::lowerLimb, SkyDragLimb::lowerLimb, 30.25},
      {"a limb not held does not", 31.13, SkyDragLimb::upperLimb, SkyDragLimb::none, 31.13},
  };
  for (const Case& c : cases) {
    const SkySnap snap =
        snapSkyRotation({.subject = kHigh,
                         .bodies = {.sun = {180.1, c.sunAltitude}, .moon = {0, -30}, .sunRadius = kRadius},
                         .degreesPerPixel = kDegreesPerPixel,
                         .previousBody = SkyDragBody::sun,
                         .previousLimb = c.previous});
    EXPECT_EQ(snap.body, SkyDragBody::sun) << c.name;
    EXPECT_EQ(snap.limb, c.limb) << c.name;
    const SkyDirection seen = rotateSkyDirection(snap.rotation, {180.1, c.sunAltitude});
    EXPECT_NEAR(seen.altitude, c.centre, 1e-9) << c.name;
    EXPECT_NEAR(seen.azimuth, 180, 1e-9) << c.name;
  }
  // Near the horizon refraction squeezes the disc: the centre sits less than
  // a radius above the lower limb, and above the upper limb less again.
  EXPECT_LT(limbOffset(SkyDragLimb::lowerLimb, 0.3, kRadius), kRadius);
  EXPECT_GT(limbOffset(SkyDragLimb::lowerLimb, 0.3, kRadius), 0.5 * kRadius);
  EXPECT_LT(limbOffset(SkyDragLimb::upperLimb, 0.3, kRadius), 0);
  EXPECT_EQ(limbOffset(SkyDragLimb::centre, 0.3, kRadius), 0);
  EXPECT_EQ(limbOffset(SkyDragLimb::lowerLimb, 30, 0), 0);

  // No radius yet: the azimuth snap alone.
  const SkySnap bare = snapSkyRotation(sunAt(0.1, 5.2));
  EXPECT_EQ(bare.body, SkyDragBody::sun);
  EXPECT_EQ(bare.limb, SkyDragLimb::none);
}

TEST(SkyDragSnap, TicksOnlyWhenTheSnapTakesSomethingNew) {
  SkySnapInput input = sunAt(0.1, 5.2);
  input.bodies.sunRadius = 0.25;
  struct Case {
    const char* name;
    SkyDragBody previousBody;
    SkyDragLimb previousLimb;
    bool feedback;
  } cases[] = {
      {"first snap", SkyDragBody::none, SkyDragLimb::none, true},
      {"same body and limb", SkyDragBody::sun, SkyDragLimb::lowerLimb, false},
      {"a new limb", SkyDragBody::sun, SkyDragLimb::centre, true},
      {"the other body", SkyDragBody::moon, SkyDragLimb::lowerLimb, true},
  };
  for (const Case& c : cases) {
    input.previousBody = c.previousBody;
    input.previousLimb = c.previousLimb;
    const SkySnap snap = snapSkyRotation(input);
    ASSERT_EQ(snap.limb, SkyDragLimb::lowerLimb) << c.name;
    EXPECT_EQ(snap.feedback, c.feedback) << c.name;
  }
  // A limb that goes while the body stays: no tick.
  SkySnapInput limbless = sunAt(0.1, 7);
  limbless.bodies.sunRadius = 0.25;
  limbless.previousBody = SkyDragBody::sun;
  limbless.previousLimb = SkyDragLimb::upperLimb;
  const SkySnap gone = snapSkyRotation(limbless);
  EXPECT_EQ(gone.limb, SkyDragLimb::none);
  EXPECT_FALSE(gone.feedback);
}

TEST(SkyDragSnap, NearestCandidatePrefersTheSnappedBody) {
  const SkyDragBodies bodies{.sun = {100, 10}, .moon = {200, 10}};
  const SkyDirection nearSun{105, 12};
  EXPECT_EQ(nearestSkyCandidate(kIdentitySkyRotation, bodies, SkyDragBody::none, nearSun)->body, SkyDragBody::sun);
  EXPECT_EQ(nearestSkyCandidate(kIdentitySkyRotation, bodies, SkyDragBody::moon, nearSun)->body, SkyDragBody::moon);
  // Across north the azimuth difference is folded: 350 is 20 from 10.
  const SkyDragBodies acrossNorth{.sun = {300, 0}, .moon = {350, 0}};
  EXPECT_EQ(nearestSkyCandidate(kIdentitySkyRotation, acrossNorth, SkyDragBody::none, {10, 0})->body,
            SkyDragBody::moon);
  const SkyDragBodies set{.sun = {100, -5}, .moon = {200, -3}};
  EXPECT_EQ(nearestSkyCandidate(kIdentitySkyRotation, set, SkyDragBody::sun, nearSun), std::nullopt);
  // Under the rotation the set Sun is lifted into the sky.
  const std::optional<SkyCandidate> lifted =
      nearestSkyCandidate(rotationBetweenDirections({100, -5}, {100, 5}), set, SkyDragBody::none, nearSun);
  ASSERT_TRUE(lifted);
  EXPECT_EQ(lifted->body, SkyDragBody::sun);
  EXPECT_NEAR(lifted->altitude, 5, 1e-9);
}

TEST(SkyDragSnap, CandidatesAreTheBodiesInTheDraggedSkyDownToTwoBelowTheHorizon) {
  const auto expectCandidates = [](const std::vector<SkyCandidate>& actual, const std::vector<SkyCandidate>& expected,
                                   const char* name) {
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_EQ(actual[i].body, expected[i].body) << name;
      EXPECT_NEAR(actual[i].azimuth, expected[i].azimuth, 1e-9) << name;
      EXPECT_NEAR(actual[i].altitude, expected[i].altitude, 1e-9) << name;
    }
  };
  expectCandidates(skyCandidates(kIdentitySkyRotation, {.sun = {120, 20}, .moon = {250, -1.5}}),
                   {{SkyDragBody::sun, 120, 20}, {SkyDragBody::moon, 250, -1.5}}, "a Moon at -1.5 is listed");
  const SkyDragBodies low{.sun = {120, 20}, .moon = {250, -5}};
  expectCandidates(skyCandidates(kIdentitySkyRotation, low), {{SkyDragBody::sun, 120, 20}}, "one at -5 is not");
  // Dragged up by 4 degrees, the Moon at -5 is seen at -1 and listed in its
  // dragged place.
  const std::vector<SkyCandidate> dragged = skyCandidates(rotationBetweenDirections({250, -5}, {250, -1}), low);
  ASSERT_EQ(dragged.size(), 2u);
  expectCandidates({dragged[1]}, {{SkyDragBody::moon, 250, -1}}, "dragged");
}

}  // namespace
}  // namespace orvane::viewfinder
