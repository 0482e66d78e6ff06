/*
 * Checks the arithmetic that turns an interval in seconds, a shooting time in minutes and a frame
 * rate into a frame count and a clip length, and what is built on it. Those figures go into
 * buildTimelapseSelection, which adds a start and yields a selection, or nothing when the shoot is
 * too short. The later tests cover which differences between selections alter the signature, and
 * how a host's window in microseconds becomes minutes. Inputs are fixed, so the tests share no
 * state.
 */
#include "planning/sequencer/core/timelapse_figures.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

// 2026-08-12 20:00:00 UTC.
constexpr std::int64_t kStartMs = 1'786'564'800'000;

base::DateTime at(std::int64_t ms) { return base::DateTime::fromMillisecondsSinceEpoch(ms, true); }

// Frames are the whole intervals that fit, rounded down, and the clip divides that whole count by
// the rate: 7 s over 60 min plays for 514 / 30 s, not 514.28 / 30. A rate of zero or less zeroes
// the clip but keeps the 900 frames.
TEST(TimelapseFiguresTest, FramesAndClipFollowIntervalShootingTimeAndFrameRate) {
  struct Case {
    double interval, minutes, fps;
    int frames;
    double clip;
  } cases[] = {
      {4, 60, 30, 900, 30},          // the defaults
      {7, 60, 30, 514, 514 / 30.0},  // 3600 / 7 = 514.28
      {5, 60, 24, 720, 30},         {60, 360, 23.976, 360, 360 / 23.976},
      {3601, 60, 30, 0, 0},                              // one interval longer than the shoot
      {3600, 60, 30, 1, 1 / 30.0},  {0, 60, 30, 0, 0},   // no interval
      {-2, 60, 30, 0, 0},           {4, 60, 0, 900, 0},  // no frame rate
      {4, 60, -24, 900, 0},
  };
  for (const Case& c : cases) {
    const TimelapseFigures figures = timelapseFigures(c.interval, c.minutes, c.fps);
    EXPECT_EQ(figures.frames, c.frames) << c.interval << " s over " << c.minutes << " min";
    EXPECT_DOUBLE_EQ(figures.clipSeconds, c.clip) << c.interval << " s at " << c.fps << " fps";
  }
}

TEST(TimelapseFiguresTest, TheSelectionSpansTheShootingTimeAndPlaysForTheClipLength) {
  const TimelapseFigures figures = timelapseFigures(4, 60, 30);
  const std::optional<ShootToolSelection> selection = buildTimelapseSelection(at(kStartMs), 60, figures);
  ASSERT_TRUE(selection.has_value());
  // The end follows the shooting time, 60 min or 3,600,000 ms, while the playback length is the
  // clip's 900 / 30 = 30 s.
  EXPECT_EQ(*selection, (ShootToolSelection{.start = at(kStartMs),
                                            .end = at(kStartMs + 3'600'000),
                                            .tool = ShootToolSelection::Tool::timelapse,
                                            .body = ShootPreviewBody::none,
                                            .playbackSeconds = 30}));
}

TEST(TimelapseFiguresTest, WithoutAClipTheSelectionPlaysForTheShootingTimeAndUnderHalfASecondThereIsNone) {
  // No frame rate: the shooting time in seconds.
  const std::optional<ShootToolSelection> noRate = buildTimelapseSelection(at(kStartMs), 2, timelapseFigures(4, 2, 0));
  ASSERT_TRUE(noRate.has_value());
  // 2 min × 60 = 120 s. The interval still gives 120 / 4 = 30 frames here, but without a rate they
  // have no clip length.
  EXPECT_DOUBLE_EQ(*noRate->playbackSeconds, 120);
  // No interval: no frames, so no clip either.
  const std::optional<ShootToolSelection> noInterval =
      buildTimelapseSelection(at(kStartMs), 2, timelapseFigures(0, 2, 30));
  ASSERT_TRUE(noInterval.has_value());
  EXPECT_DOUBLE_EQ(*noInterval->playbackSeconds, 120);

  // 0.5 s rounds to 1 s (away from zero), 0.49 s to none.
  const std::optional<ShootToolSelection> half =
      buildTimelapseSelection(at(kStartMs), 0.5 / 60, timelapseFigures(4, 0.5 / 60, 30));
  ASSERT_TRUE(half.has_value());
  // The rounded length moves the end as well: 500 ms of shooting gives a selection of 1000 ms.
  EXPECT_EQ(half->end, at(kStartMs + 1000));
  EXPECT_FALSE(buildTimelapseSelection(at(kStartMs), 0.49 / 60, timelapseFigures(4, 0.49 / 60, 30)).has_value());
  EXPECT_FALSE(buildTimelapseSelection(at(kStartMs), 0, timelapseFigures(4, 0, 30)).has_value());
}

TEST(TimelapseFiguresTest, TheSignatureChangesWithEachOfStartEndPlaybackAndFrames) {
  const ShootToolSelection base{.start = at(kStartMs), .end = at(kStartMs + 60'000), .playbackSeconds = 2};
  const std::string signature = timelapseSelectionSignature(base, 60);
  EXPECT_EQ(signature, timelapseSelectionSignature(base, 60));
  // Start and end lead the signature as epoch milliseconds, 13 digits and a colon each, so 2 × 14
  // = 28 characters. The format of the rest is not pinned.
  EXPECT_EQ(signature.substr(0, 28), "1786564800000:1786564860000:");
  // Each copy differs from the base in one field, and the fourth signature only in its frame
  // count, 61 for 60. A part dropped from the signature would make one of them equal to the
  // base's.
  ShootToolSelection later = base;
  later.start = at(kStartMs + 1);
  ShootToolSelection longer = base;
  longer.end = at(kStartMs + 61'000);
  ShootToolSelection slower = base;
  slower.playbackSeconds = 2.5;
  for (const std::string& other : {timelapseSelectionSignature(later, 60), timelapseSelectionSignature(longer, 60),
                                   timelapseSelectionSignature(slower, 60), timelapseSelectionSignature(base, 61)}) {
    EXPECT_NE(other, signature);
  }
}

// Less than one second sets nothing. From there the minutes round to the nearest, halves up, and a
// 0 is raised to 1: 29 s is 0.48 min and sets 1, 150 s is 2.5 min and sets 3.
TEST(TimelapseFiguresTest, AHostWindowSetsWholeMinutesOfAtLeastOne) {
  struct Case {
    std::int64_t micros;
    std::optional<double> minutes;
  } cases[] = {
      {89'000'000, 1},         {90'000'000, 2},   {29'000'000, 1},
      {150'000'000, 3},        {149'999'999, 2},  {1'000'000, 1},
      {999'999, std::nullopt}, {0, std::nullopt}, {-60'000'000, std::nullopt},
      {7'200'000'000, 120},
  };
  for (const Case& c : cases) EXPECT_EQ(timelapseWindowMinutes(c.micros), c.minutes) << c.micros;
}

}  // namespace
}  // namespace orvane::planning
