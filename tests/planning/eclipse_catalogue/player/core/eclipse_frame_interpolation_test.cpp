/*
 * Checks how a position from 0 to 1 is turned into a frame of an eclipse animation, either by
 * picking a stored frame or by blending two neighbours. The frames are synthetic and change
 * evenly, so the expected values can be worked out by hand. Angles get special care, because a
 * plain average goes wrong across north.
 */
#include <gtest/gtest.h>

#include <vector>

#include "planning/eclipse_catalogue/player/core/eclipse_frame_interpolation.h"

namespace orvane::planning {
namespace {

using base::ZonedDateTime;

// Each value is linear in the index, so a blended value shows where between two frames it was
// taken. The shadow angle and azimuth run past 360 on purpose.
std::vector<LunarEclipseFrame> lunarFrames(int count) {
  std::vector<LunarEclipseFrame> frames;
  for (int i = 0; i < count; ++i) {
    frames.push_back({.time = ZonedDateTime::fromMillisecondsSinceEpoch(i * 1000),
                      .axisDistanceKm = 100.0 * i,
                      .umbraRadiusKm = 4000.0 + i,
                      .penumbraRadiusKm = 9000.0 - i,
                      .rotation = 10.0 * i,
                      .shadowAngle = 350.0 + 2 * i,
                      .moonAltitude = 1.0 * i,
                      .moonAzimuth = 358.0 + i,
                      .moonDistanceKm = 380000.0 + i});
  }
  return frames;
}

TEST(FrameAtPosition, PicksTheEarlierFrameWithoutInterpolating) {
  const std::vector<LunarEclipseFrame> frames = lunarFrames(120);
  struct Case {
    double position;
    double expectedAxis;
  };
  // The position is scaled by count - 1 and rounded down: 0.5 × 119 = 59.5 picks frame 59.
  // Positions outside 0 to 1 are clamped to the first or last frame.
  for (const Case c : {Case{0.0, 0}, Case{1.0, 11900}, Case{0.5, 5900}, Case{-3, 0}, Case{7, 11900},
                       Case{59.999 / 119, 5900}, Case{60.0 / 119, 6000}}) {
    EXPECT_EQ(frameAtPosition(frames, c.position).axisDistanceKm, c.expectedAxis) << c.position;
  }
  const std::vector<LunarEclipseFrame> one = lunarFrames(1);
  // Comparing addresses shows that a reference into the vector is returned, not a copy.
  for (const double position : {0.0, 0.3, 1.0}) EXPECT_EQ(&frameAtPosition(one, position), &one.front());
}

TEST(InterpolateAngle, GoesTheShorterWayRound) {
  struct Case {
    double a, b, t, expected;
  };
  // The result is not wrapped: 359 to 1 is a step of +2, so halfway is 360, not 0. From -170 to
  // 170 the step is -20, giving -180.
  for (const Case c : {Case{359, 1, 0.5, 360}, Case{1, 359, 0.5, 0}, Case{10, 30, 0.25, 15}, Case{350, 10, 1, 370},
                       Case{0, 180, 0.5, 90}, Case{180, 0, 0.5, 90}, Case{-170, 170, 0.5, -180}}) {
    EXPECT_DOUBLE_EQ(interpolateAngle(c.a, c.b, c.t), c.expected) << c.a << " " << c.b;
  }
}

// Position 0.5 of 120 frames lies halfway between frames 59 and 60.
TEST(InterpolateLunarFrame, BlendsTheTwoFramesAroundThePosition) {
  const std::vector<LunarEclipseFrame> frames = lunarFrames(120);
  const LunarEclipseFrame f = interpolateLunarFrame(frames, 0.5);
  // Time is not blended but taken from the earlier frame.
  EXPECT_EQ(f.time, frames[59].time);
  EXPECT_DOUBLE_EQ(f.axisDistanceKm, 5950);
  EXPECT_DOUBLE_EQ(f.umbraRadiusKm, 4059.5);
  EXPECT_DOUBLE_EQ(f.penumbraRadiusKm, 8940.5);
  EXPECT_DOUBLE_EQ(f.rotation, 595);
  EXPECT_DOUBLE_EQ(f.moonAltitude, 59.5);
  EXPECT_DOUBLE_EQ(f.moonDistanceKm, 380059.5);
  // Angles beyond 360 stay unwrapped, the shorter way from frame 59.
  EXPECT_DOUBLE_EQ(f.shadowAngle, 350 + 119);
  EXPECT_DOUBLE_EQ(f.moonAzimuth, 358 + 59.5);
  const LunarEclipseFrame first = interpolateLunarFrame(frames, 0);
  // Position 1 has no following frame to blend with, so the last one comes back as it is.
  const LunarEclipseFrame last = interpolateLunarFrame(frames, 1);
  EXPECT_DOUBLE_EQ(first.axisDistanceKm, 0);
  EXPECT_DOUBLE_EQ(last.axisDistanceKm, 11900);
  EXPECT_EQ(last.time, frames.back().time);
  EXPECT_DOUBLE_EQ(interpolateLunarFrame(lunarFrames(1), 0.7).axisDistanceKm, 0);
}

TEST(InterpolateSolarFrame, BlendsLinearValuesAndAzimuthsAcrossNorth) {
  // The values are positional: time, sun radius, moon radius, separation, then azimuth and
  // altitude of the sun and of the moon.
  const SolarEclipseFrame a{ZonedDateTime::fromMillisecondsSinceEpoch(0), 0.26, 0.27, 0.5, 359, 10, 358, 11};
  const SolarEclipseFrame b{ZonedDateTime::fromMillisecondsSinceEpoch(60000), 0.28, 0.25, 0.1, 1, 12, 2, 13};
  const SolarEclipseFrame f = interpolateSolarFrame({a, b}, 0.5);
  EXPECT_EQ(f.dateTime, a.dateTime);
  EXPECT_DOUBLE_EQ(f.sunRadius, 0.27);
  EXPECT_DOUBLE_EQ(f.moonRadius, 0.26);
  EXPECT_DOUBLE_EQ(f.separation, 0.3);
  EXPECT_DOUBLE_EQ(f.sunAzimuth, 360);
  EXPECT_DOUBLE_EQ(f.sunAltitude, 11);
  EXPECT_DOUBLE_EQ(f.moonAzimuth, 360);
  EXPECT_DOUBLE_EQ(f.moonAltitude, 12);
  EXPECT_DOUBLE_EQ(interpolateSolarFrame({a, b}, 1).separation, 0.1);
  EXPECT_DOUBLE_EQ(interpolateSolarFrame({a}, 0.5).separation, 0.5);
}

}  // namespace
}  // namespace orvane::planning
