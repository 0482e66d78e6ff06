#include "planning/exposure/core/exposure_smoothing.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

using R = MeteringReliability;
constexpr auto kRun = ScheduleFeedbackPhase::running;

ExposureTarget solvedWith(double correction, bool subjectClipped = false) {
  ExposureTarget t;
  t.correction = correction;
  t.solved = true;
  t.subjectClipped = subjectClipped;
  t.levels = {0.5, 0.5, 0.5};
  return t;
}

// Photos taken at the reference exposure (current offset 0) with the given corrections and times.
ExposureTarget feed(ExposureSmoothingHistory& h, const std::vector<std::pair<double, double>>& photos) {
  ExposureTarget last;
  for (auto [time, correction] : photos) last = smoothExposureTarget(h, time, solvedWith(correction), kRun, 10, 10);
  return last;
}

TEST(ExposureSmoothingTest, PassesThroughWhatItMustNotSmooth) {
  ExposureSmoothingHistory h;
  EXPECT_DOUBLE_EQ(smoothExposureTarget(h, 0, solvedWith(2), ScheduleFeedbackPhase::preparation, 10, 10).correction, 2);
  EXPECT_DOUBLE_EQ(smoothExposureTarget(h, 0, solvedWith(-2, true), kRun, 10, 10).correction, -2);
  EXPECT_EQ(smoothExposureTarget(h, 0, ExposureTarget{}, kRun, 10, 10).solved, false);
  EXPECT_TRUE(h.entries.empty());
}

TEST(ExposureSmoothingTest, NeedsTwoPhotosTwelveSecondsApart) {
  ExposureSmoothingHistory h;
  EXPECT_EQ(feed(h, {{0, -1}}).verdict, R::smoothing);
  EXPECT_EQ(feed(h, {{11.9, -1}}).verdict, R::smoothing);
  const ExposureTarget t = feed(h, {{14, -1}});
  ASSERT_TRUE(t.solved);
  EXPECT_DOUBLE_EQ(t.correction, -14.0 / 80);  // darkening at 1/80 EV per second since the oldest photo
}

TEST(ExposureSmoothingTest, ChangeAllowedSinceTheLastStepOnBothSidesOfASixthOfAStop) {
  struct Case {
    double correction, seconds;
    bool solved;
  };
  // Brightening: 1/240 EV per second, so 40 s allow 1/6 EV; darkening 1/80, so 13.33 s.
  for (const Case c : {Case{1, 40, true}, Case{1, 39.9, false}, Case{-1, 13.4, true}, Case{-1, 13.3, false}}) {
    ExposureSmoothingHistory h;
    feed(h, {{0, c.correction}});
    noteStepTime(h, 100);
    feed(h, {{100, c.correction}});
    const ExposureTarget t = feed(h, {{100 + c.seconds, c.correction}});
    EXPECT_EQ(t.solved, c.solved) << c.correction << " " << c.seconds;
    if (c.solved)
      EXPECT_DOUBLE_EQ(t.correction, c.correction > 0 ? c.seconds * (1.0 / 240) : -c.seconds * (1.0 / 80));
  }
}

TEST(ExposureSmoothingTest, UsesTheMedianRelativeToTheCurrentOffset) {
  ExposureSmoothingHistory h;
  // Wanted offsets 0.3, 0.4, 0.5 at offset 0; the photo now is taken at +0.2 (sent EV100 one fifth lower).
  feed(h, {{0, 0.3}, {100, 0.4}});
  const ExposureTarget t = smoothExposureTarget(h, 200, solvedWith(0.3), kRun, 9.8, 10);
  ASSERT_TRUE(t.solved);
  EXPECT_NEAR(t.correction, 0.4 - 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(t.levels[0], 0.5);  // the rest of the target is kept
}

TEST(ExposureSmoothingTest, DisagreeingPhotosHold) {
  ExposureSmoothingHistory h;
  // Two thirds must agree with the median's direction (or lie within 0.2 EV of the offset).
  const ExposureTarget split = feed(h, {{0, 1}, {60, -1}, {120, 1}, {180, -1}});
  EXPECT_FALSE(split.solved);
  ExposureSmoothingHistory agree;
  const ExposureTarget mostly = feed(agree, {{0, 1}, {60, 1}, {120, -1}});
  EXPECT_TRUE(mostly.solved);
  ExposureSmoothingHistory quiet;
  EXPECT_TRUE(feed(quiet, {{0, 1}, {60, 1}, {120, -0.1}, {180, 1}, {240, -0.1}, {300, -0.1}}).solved);
}

TEST(ExposureSmoothingTest, ForgetsPhotosOlderThanTenMinutes) {
  ExposureSmoothingHistory h;
  feed(h, {{0, -3}, {10, -3}, {20, -3}, {700, 1}, {740, 1}});
  EXPECT_EQ(h.entries.size(), 2u);
  EXPECT_DOUBLE_EQ(h.entries.front().timeSeconds, 700);
}

}  // namespace
}  // namespace orvane::planning
