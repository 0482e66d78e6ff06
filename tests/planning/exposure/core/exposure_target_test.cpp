/*
 * Feeds hand-built frame analyses to the exposure solver and checks the correction in stops, the
 * verdict and the clipping figures it returns. The helpers build a metered region, wrap it into a
 * frame and recompute the expected stops from linear light. Subjects are added by key, and the
 * priorities decide whether the frame or a subject sets the limit. The last two tests keep state
 * between calls: the caller owns the tracked subjects and the dark-foreground counters, so the
 * order of photos matters.
 */
#include "planning/exposure/core/exposure_target.h"

#include <gtest/gtest.h>

#include <cmath>

#include "planning/exposure/core/srgb_level.h"

namespace orvane::planning {
namespace {

using P = TimelapseExposurePriority;
using R = MeteringReliability;

// Red carries the given level, with green at half and blue at a third by integer division, so the
// brightest channel is known: 200 gives 200, 100 and 66. The defaults describe a region with no
// clipping and no shadows.
RegionMetering region(int pixels, int brightest, int clipped = 0, bool clippedFlag = false, double shadowMean = 0,
                      int shadowPixels = 0) {
  RegionMetering m;
  m.pixelCount = pixels;
  m.percentileRed = brightest;
  m.percentileGreen = brightest / 2;
  m.percentileBlue = brightest / 3;
  m.clippedPixelCount = clipped;
  m.highlightsClipped = clippedFlag;
  m.shadowMean = shadowMean;
  m.shadowPixelCount = shadowPixels;
  return m;
}

// Width and height stay 100 x 100 whatever pixel count is passed, so fractions in the tests refer
// to the region's pixelCount. No subjects are set, and a region without pixels gets unknown
// confidence.
FrameExposureAnalysis frameOf(RegionMetering whole) {
  FrameExposureAnalysis a;
  a.width = 100;
  a.height = 100;
  a.frame = whole;
  a.confidence = whole.pixelCount > 0 ? ValueConfidence::high : ValueConfidence::unknown;
  return a;
}

// Stops are the log2 of a ratio of linear light, not of levels: from 200 to 235 is about 0.52 EV.
// A negative result means darkening.
double headroom(int target, int level) { return std::log2(srgbLevelToLinear(target) / srgbLevelToLinear(level)); }

TEST(ExposureTargetTest, LinearLightOfLevels) {
  EXPECT_DOUBLE_EQ(srgbLevelToLinear(0), 0);
  EXPECT_DOUBLE_EQ(srgbLevelToLinear(255), 1);
  EXPECT_DOUBLE_EQ(srgbLevelToLinear(300), 1);
  EXPECT_DOUBLE_EQ(srgbLevelToLinear(10), 10 / 255.0 / 12.92);  // on the straight part (v <= 0.04045)
  EXPECT_NEAR(srgbLevelToLinear(128), 0.2158605, 1e-7);
  EXPECT_NEAR(shadowTargetLinear(), 0.011612, 1e-6);
}

TEST(ExposureTargetTest, UnusableFramesAreUnreliable) {
  EXPECT_EQ(solveExposureTarget(frameOf(region(0, 100)), {P::skyAndClouds}).verdict, R::measurementUnreliable);
  // Pixels exist here, but a brightest level of 0 makes the ratio to the target infinite, so there
  // is no finite correction to return.
  RegionMetering black = region(100, 0);
  const ExposureTarget t = solveExposureTarget(frameOf(black), {P::skyAndClouds});
  EXPECT_FALSE(t.solved);
  EXPECT_EQ(t.verdict, R::measurementUnreliable);
  EXPECT_TRUE(t.levels.empty());
  EXPECT_TRUE(std::isinf(t.highlightHeadroom));
}

TEST(ExposureTargetTest, HighlightTargetLevelFollowsPriorities) {
  struct Case {
    ExposurePrioritySet priorities;
    int level;
  };
  // With two priorities the lower level wins: city lights at 228 and snow at 220 give 220.
  for (const Case& c : std::vector<Case>{{{P::skyAndClouds}, 235},
                                         {{P::cityLights}, 228},
                                         {{P::snowAndReflections}, 220},
                                         {{P::cityLights, P::snowAndReflections}, 220},
                                         {{P::silhouette}, 235}}) {
    const ExposureTarget t = solveExposureTarget(frameOf(region(10000, 200)), c.priorities);
    ASSERT_TRUE(t.solved);
    EXPECT_DOUBLE_EQ(t.correction, headroom(c.level, 200)) << c.level;
    EXPECT_EQ(t.verdict, R::none);
    ASSERT_EQ(t.levels.size(), 3u);
    EXPECT_DOUBLE_EQ(t.levels[0], 200 / 255.0);
    EXPECT_DOUBLE_EQ(t.levels[1], 100 / 255.0);
  }
}

TEST(ExposureTargetTest, AllowedClippedFractionOfTheFrameOnBothSides) {
  struct Case {
    ExposurePrioritySet priorities;
    double allowed;
  };
  // Where two priorities are mixed the looser limit applies, 0.01 over 0.003 and 0.003 over
  // 0.0005, the opposite of the highlight level.
  for (const Case& c : std::vector<Case>{{{P::starsAndMilkyWay, P::cityLights}, 0.01},
                                         {{P::cityLights}, 0.003},
                                         {{P::silhouette, P::snowAndReflections}, 0.003},
                                         {{P::snowAndReflections}, 0.0005},
                                         {{P::skyAndClouds}, 0.001}}) {
    const int pixels = 100000;
    // Rounding avoids losing a pixel when the product falls just under a whole number. For 0.003
    // this gives 300 pixels, which count as clipping, while 299 give severity 0.
    const int at = static_cast<int>(std::lround(c.allowed * pixels));
    const ExposureTarget clipped = solveExposureTarget(frameOf(region(pixels, 255, at, true)), c.priorities);
    EXPECT_DOUBLE_EQ(clipped.clippingSeverity, static_cast<double>(at) / pixels) << c.allowed;
    const ExposureTarget below = solveExposureTarget(frameOf(region(pixels, 255, at - 1, true)), c.priorities);
    EXPECT_DOUBLE_EQ(below.clippingSeverity, 0) << c.allowed;
  }
}

TEST(ExposureTargetTest, MissingSunProtectsTheFrameWithTheTolerance) {
  // 1 % of the frame clipped: over the default 0.1 %, under a tolerance of 5 %.
  const FrameExposureAnalysis a = frameOf(region(10000, 255, 100, true));
  // No sun region exists, so the whole frame is measured and, unlike a missing moon, the verdict
  // stays none. From 255 down to 235 is about -0.27 EV.
  const ExposureTarget strict = solveExposureTarget(a, {P::sun});
  ASSERT_TRUE(strict.solved);
  EXPECT_DOUBLE_EQ(strict.clippingSeverity, 0.01);
  EXPECT_DOUBLE_EQ(strict.correction, headroom(235, 255));
  EXPECT_EQ(strict.verdict, R::none);
  EXPECT_DOUBLE_EQ(solveExposureTarget(a, {P::sun}, 0.05).clippingSeverity, 0);
}

TEST(ExposureTargetTest, DarkMoonRegionIsUnlocatedAndOnlyDarkeningIsReturned) {
  FrameExposureAnalysis bright = frameOf(region(10000, 250));
  // Level 8 is too dark to count as the moon, so the frame decides. Darkening cannot burn an
  // unseen moon and is returned; the dim frame would ask for about +2.7 EV and stays unsolved.
  bright.subjects[ProtectedSubject::moon] = {region(500, 8), true};
  const ExposureTarget darker = solveExposureTarget(bright, {P::moon});
  ASSERT_TRUE(darker.solved);
  EXPECT_LT(darker.correction, 0);
  EXPECT_EQ(darker.verdict, R::subjectUnlocated);

  FrameExposureAnalysis dim = frameOf(region(10000, 100));
  dim.subjects[ProtectedSubject::moon] = {region(500, 8), true};
  const ExposureTarget brighter = solveExposureTarget(dim, {P::moon});
  EXPECT_FALSE(brighter.solved);
  EXPECT_EQ(brighter.verdict, R::subjectUnlocated);
  // A moon of level 9 is found.
  dim.subjects[ProtectedSubject::moon] = {region(500, 9), true};
  EXPECT_EQ(solveExposureTarget(dim, {P::moon}).verdict, R::none);
}

TEST(ExposureTargetTest, SmallSubjectStopsTheSolver) {
  FrameExposureAnalysis a = frameOf(region(10000, 200));
  a.subjects[ProtectedSubject::moon] = {region(20, 200), false};
  EXPECT_EQ(solveExposureTarget(a, {P::moon}).verdict, R::subjectTooSmall);
  a.subjects.clear();
  a.subjects[ProtectedSubject::user] = {region(20, 200), false};
  EXPECT_EQ(solveExposureTarget(a, {P::foregroundDetail}).verdict, R::subjectTooSmall);
}

TEST(ExposureTargetTest, ClippedMoonDarkensByAtLeastAThirdAndSetsSeverityAndHeadroom) {
  FrameExposureAnalysis a = frameOf(region(10000, 120));
  // Level 180 alone would leave about 0.86 EV of room, but clipping turns the correction into a
  // third of a stop darker. Severity is 40 of the moon's 400 pixels, 0.1, not a share of the
  // frame.
  a.subjects[ProtectedSubject::moon] = {region(400, 180, 40, true), true};
  const ExposureTarget t = solveExposureTarget(a, {P::moon, P::skyAndClouds});
  ASSERT_TRUE(t.solved);
  EXPECT_TRUE(t.subjectClipped);
  EXPECT_DOUBLE_EQ(t.correction, -1.0 / 3.0);
  EXPECT_DOUBLE_EQ(t.clippingSeverity, 0.1);
  EXPECT_DOUBLE_EQ(t.highlightHeadroom, headroom(235, 180));  // from the moon, not the frame
  // An over-bright moon gives headroom 0, never negative.
  a.subjects[ProtectedSubject::moon] = {region(400, 250), true};
  EXPECT_DOUBLE_EQ(solveExposureTarget(a, {P::moon}).highlightHeadroom, 0);
}

TEST(ExposureTargetTest, ForegroundShadowsRaiseOrConflict) {
  const double fourStopsDark = shadowTargetLinear() / 16;
  // Only the foreground is a priority: the frame is not protected, the shadow need decides.
  FrameExposureAnalysis a = frameOf(region(10000, 200));
  a.subjects[ProtectedSubject::user] = {region(2000, 100, 0, false, fourStopsDark, 800), true};
  const ExposureTarget raise = solveExposureTarget(a, {P::foregroundDetail});
  ASSERT_TRUE(raise.solved);
  EXPECT_NEAR(raise.correction, 4.0, 1e-12);
  EXPECT_EQ(raise.verdict, R::none);

  FrameExposureAnalysis clipped = a;
  // 500 of 10000 pixels clip, so raising the shadows conflicts even though no priority protects
  // the frame.
  clipped.frame = region(10000, 255, 500, true);
  EXPECT_EQ(solveExposureTarget(clipped, {P::foregroundDetail}).verdict, R::targetsConflict);

  // With the sky protected the highlights allow less than the shadows need: conflict.
  const ExposureTarget sky = solveExposureTarget(a, {P::foregroundDetail, P::skyAndClouds});
  // Shadows ask for 4 EV and the highlights allow about 0.52, so the smaller highlight figure is
  // returned with the conflict.
  EXPECT_EQ(sky.verdict, R::targetsConflict);
  EXPECT_DOUBLE_EQ(sky.correction, headroom(235, 200));

  // A silhouette ignores the shadows.
  EXPECT_DOUBLE_EQ(solveExposureTarget(a, {P::foregroundDetail, P::silhouette}).correction, headroom(235, 200));

  // No shadow pixels in the foreground: never brighter.
  FrameExposureAnalysis bright = a;
  bright.subjects[ProtectedSubject::user] = {region(2000, 100), true};
  EXPECT_DOUBLE_EQ(solveExposureTarget(bright, {P::foregroundDetail}).correction, 0);

  // Absent foreground region: unlocated, unsolved when brightening.
  FrameExposureAnalysis none = frameOf(region(10000, 100));
  EXPECT_EQ(solveExposureTarget(none, {P::foregroundDetail}).verdict, R::subjectUnlocated);
  EXPECT_FALSE(solveExposureTarget(none, {P::foregroundDetail}).solved);
}

TEST(ExposureTargetTest, StarsWithoutSubjectsNeverBrighten) {
  const ExposureTarget t = solveExposureTarget(frameOf(region(10000, 60)), {P::starsAndMilkyWay});
  ASSERT_TRUE(t.solved);
  // Level 60 has room to brighten, yet the correction is capped at 0; only darkening passes
  // through.
  EXPECT_DOUBLE_EQ(t.correction, 0);
  EXPECT_LT(solveExposureTarget(frameOf(region(10000, 250)), {P::starsAndMilkyWay}).correction, 0);
}

TEST(ExposureTargetTest, MoonThatSuddenlyDarkensIsDropped) {
  TrackedSubjects tracked;
  FrameExposureAnalysis first = frameOf(region(10000, 100));
  first.subjects[ProtectedSubject::moon] = {region(400, 200), true};
  EXPECT_EQ(trackProtectedSubjects(tracked, first, 10.0, 1000).subjects.size(), 1u);
  ASSERT_EQ(tracked.count(ProtectedSubject::moon), 1u);

  FrameExposureAnalysis cloud = first;
  cloud.subjects[ProtectedSubject::moon] = {region(400, 70), true};
  // 200 to 70 within 50 s at nearly the same exposure is taken for a cloud. Storing 70 would make
  // the next clouded photo look normal.
  EXPECT_TRUE(trackProtectedSubjects(tracked, cloud, 10.1, 1050).subjects.empty());
  EXPECT_EQ(tracked.at(ProtectedSubject::moon).brightness, 200);  // the record stays

  // Past 120 s, or at another exposure, the same drop is believed.
  TrackedSubjects later = tracked;
  EXPECT_EQ(trackProtectedSubjects(later, cloud, 10.0, 1121).subjects.size(), 1u);
  EXPECT_EQ(later.at(ProtectedSubject::moon).brightness, 70);
  // A fresh copy is used because an accepted photo overwrites the record.
  TrackedSubjects otherExposure = tracked;
  EXPECT_EQ(trackProtectedSubjects(otherExposure, cloud, 10.3, 1050).subjects.size(), 1u);
  // A faint region (31 or less) leaves no record.
  TrackedSubjects faint;
  FrameExposureAnalysis dim = first;
  dim.subjects[ProtectedSubject::moon] = {region(400, 31), true};
  trackProtectedSubjects(faint, dim, 10, 0);
  EXPECT_TRUE(faint.empty());
}

TEST(ExposureTargetTest, DarkForegroundStreaks) {
  DarkForegroundCounters c;
  const double dark = shadowTargetLinear() / 4;     // 2 EV below
  const double nearly = shadowTargetLinear() / 2.5; // 1.32 EV below
  FrameExposureAnalysis a = frameOf(region(10000, 200, 0, false, dark, 5000));
  countDarkForeground(c, a, {P::skyAndClouds});
  countDarkForeground(c, a, {P::skyAndClouds});
  EXPECT_EQ(c.darkStreak, 2);
  // The frame is still 2 EV too dark, so the reset shows that the user region is judged instead:
  // its shadows are 1.32 EV below and fill 100 of 500 pixels.
  a.subjects[ProtectedSubject::user] = {region(500, 200, 0, false, nearly, 100), true};
  countDarkForeground(c, a, {P::foregroundDetail});
  EXPECT_EQ(c.darkStreak, 0);
  EXPECT_EQ(c.normalStreak, 1);
  EXPECT_EQ(c.photos, 3);
}

}  // namespace
}  // namespace orvane::planning
