/*
 * Treats playback as a pure function of elapsed time: playbackTickAt takes the anchor or range
 * with the milliseconds since the start and returns the time to show, along with signals to stop,
 * restart a loop or record a step. It keeps no state, so the caller carries lastStep and the start
 * progress from one call to the next. The other tests cover the speed list, what is left of a
 * range after stopping, and changing the speed.
 */
#include "viewfinder/page/core/playback_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

using common::PlayRange;
using common::PlayRangeBody;

constexpr std::int64_t kHourMs = 3600 * 1000;
constexpr std::int64_t kStartMs = 1'750'000'000'000;

// Twelve hours in ten seconds, so one second of play covers 1.2 hours. The tests change copies of
// it for steps, loops and bodies.
PlayRange twelveHours() {
  return {.sequence = 1, .startMs = kStartMs, .endMs = kStartMs + 12 * kHourMs, .durationSeconds = 10};
}

TEST(PlaybackRules, SpeedListLabelsAndDefault) {
  const std::vector<std::pair<double, std::string>> expected{
      {0.1, "0.1x"}, {0.2, "0.2x"}, {0.5, "0.5x"},  {1, "1x"},         {4, "4x"},          {16, "16x"},
      {30, "30x"},   {60, "60x"},   {120, "120x"}, {240, "240x"},     {480, "480x"},      {1000, "1k\u00d7"},
      {2000, "2k\u00d7"}, {4000, "4k\u00d7"}};
  // Asserted before the loop, which indexes both lists by the same number.
  ASSERT_EQ(kPlaybackSpeeds.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(kPlaybackSpeeds[i].multiplier, expected[i].first) << i;
    EXPECT_EQ(kPlaybackSpeeds[i].label, expected[i].second) << i;
  }
  EXPECT_DOUBLE_EQ(playbackSpeedAt(kDefaultPlaybackSpeedIndex).multiplier, 1000);
  // An index outside the 14 entries is held to the nearest end, here below 0 and just past the
  // last index, 13.
  EXPECT_EQ(playbackSpeedAt(-3).label, "0.1x");
  EXPECT_EQ(playbackSpeedAt(14).label, "4k\u00d7");
}

TEST(PlaybackRules, FreeRunningFromTheAnchor) {
  // The time is the anchor plus elapsed x multiplier, rounded: 16.6 x 0.1 = 1.66 becomes 2 ms.
  const struct {
    const char* name;
    std::optional<std::int64_t> anchor;
    double multiplier;
    double elapsedMs;
    std::optional<std::int64_t> time;
  } cases[] = {
      {"1000x for a second", kStartMs, 1000, 1000, kStartMs + 1'000'000},
      {"0.1x rounds to whole milliseconds", kStartMs, 0.1, 16.6, kStartMs + 2},
      {"the first frame", kStartMs, 4000, 0, kStartMs},
      {"no anchor", std::nullopt, 1000, 1000, std::nullopt},
  };
  for (const auto& c : cases) {
    const PlaybackTick tick =
        playbackTickAt({.anchorMs = c.anchor, .speedMultiplier = c.multiplier, .elapsedMs = c.elapsedMs});
    // The expected tick sets just the time, so a stray stop, loop restart or reached step would
    // fail the comparison as well.
    EXPECT_EQ(tick, (PlaybackTick{.timeMs = c.time})) << c.name;
  }
}

TEST(PlaybackRules, SteppedRangeWithTheSunTrack) {
  PlayRange range = twelveHours();
  range.steps = 4;
  range.body = PlayRangeBody::sun;
  const struct {
    double elapsedMs;
    std::int64_t time;
    int step;
  } frames[] = {{0, kStartMs, 0},
                {2499, kStartMs, 0},
                {2500, kStartMs + 4 * kHourMs, 1},
                {5000, kStartMs + 8 * kHourMs, 2},
                {7500, kStartMs + 12 * kHourMs, 3},
                {9999, kStartMs + 12 * kHourMs, 3}};
  // -1 stands for no step reached yet, which lets step 0 be reported on the first frame.
  int lastStep = -1;
  std::vector<int> trackPoints;
  for (const auto& f : frames) {
    // Passing the last reported step back in keeps a step from being reported twice, as at 2499 ms
    // and 9999 ms.
    const PlaybackTick tick = playbackTickAt({.range = range, .lastStep = lastStep, .elapsedMs = f.elapsedMs});
    EXPECT_EQ(tick.timeMs, f.time) << f.elapsedMs;
    EXPECT_FALSE(tick.stop) << f.elapsedMs;
    if (tick.reachedStep) {
      EXPECT_EQ(*tick.reachedStep, f.step) << f.elapsedMs;
      lastStep = *tick.reachedStep;
      trackPoints.push_back(lastStep);
    }
  }
  EXPECT_EQ(trackPoints, (std::vector<int>{0, 1, 2, 3})) << "one Sun point per step";

  range.body = PlayRangeBody::none;
  EXPECT_EQ(playbackTickAt({.range = range, .lastStep = -1, .elapsedMs = 2500}).reachedStep, std::nullopt)
      << "no track without a body";
}

TEST(PlaybackRules, ContinuousRangeStartProgressAndItsEnd) {
  PlayRange range = twelveHours();
  EXPECT_EQ(playbackTickAt({.range = range, .elapsedMs = 5000}).timeMs, kStartMs + 6 * kHourMs);
  range.steps = 1;
  EXPECT_EQ(playbackTickAt({.range = range, .elapsedMs = 2500}).timeMs, kStartMs + 3 * kHourMs)
      << "a single step plays continuously";

  // Play pressed a quarter into the range sweeps on from there.
  const double start = playRangeStartProgress(range, kStartMs + 3 * kHourMs);
  EXPECT_DOUBLE_EQ(start, 0.25);
  EXPECT_EQ(playbackTickAt({.range = range, .rangeStartProgress = start, .elapsedMs = 0}).timeMs,
            kStartMs + 3 * kHourMs);
  // Progress is 0.25 + elapsed / 10000, so it reaches 1 at 7500 ms, and one millisecond earlier
  // the range is still playing.
  EXPECT_EQ(playbackTickAt({.range = range, .rangeStartProgress = start, .elapsedMs = 7499}).stop, false);
  EXPECT_EQ(playbackTickAt({.range = range, .rangeStartProgress = start, .elapsedMs = 7500}),
            (PlaybackTick{.timeMs = kStartMs + 12 * kHourMs, .stop = true}));
  EXPECT_DOUBLE_EQ(playRangeStartProgress(range, kStartMs), 0) << "at the start";
  // A time past the end has no progress to go on from, so play starts over at the beginning.
  EXPECT_DOUBLE_EQ(playRangeStartProgress(range, kStartMs + 13 * kHourMs), 0) << "after the end";
  EXPECT_DOUBLE_EQ(playRangeStartProgress(std::nullopt, kStartMs), 0);

  range.durationSeconds = 0;
  EXPECT_EQ(playbackTickAt({.range = range, .elapsedMs = 0}),
            (PlaybackTick{.timeMs = kStartMs + 12 * kHourMs, .stop = true}))
      << "no duration ends at once";

  range.durationSeconds = 10;
  range.loop = true;
  // With loop set the end gives the start time and restartLoop instead of stop, and the old
  // lastStep of 3 reports no step.
  EXPECT_EQ(playbackTickAt({.range = range, .lastStep = 3, .elapsedMs = 10000}),
            (PlaybackTick{.timeMs = kStartMs, .restartLoop = true}));
}

TEST(PlaybackRules, StoppingKeepsOnlyAKeptRange) {
  PlayRange range = twelveHours();
  EXPECT_EQ(rangeAfterStop(range), std::nullopt);
  range.keepAfterStop = true;
  EXPECT_EQ(rangeAfterStop(range), range);
  EXPECT_EQ(rangeAfterStop(std::nullopt), std::nullopt);
}

TEST(PlaybackRules, ChoosingASpeed) {
  EXPECT_EQ(playbackSpeedChange(11, std::nullopt, true), std::nullopt) << "dismissed";
  EXPECT_EQ(playbackSpeedChange(11, 11, true), std::nullopt) << "the same speed";
  // A new multiplier applied to the old anchor would make the time jump: after 10 s, going from
  // 1000x (index 11) to 1x (index 3) would drop it from 10,000 s past the anchor to 10 s. The
  // reanchor flag asks for a fresh anchor and follows the third argument.
  EXPECT_EQ(playbackSpeedChange(11, 3, true), (PlaybackSpeedChange{.speedIndex = 3, .reanchor = true}));
  EXPECT_EQ(playbackSpeedChange(11, 13, false), (PlaybackSpeedChange{.speedIndex = 13, .reanchor = false}));
}

}  // namespace
}  // namespace orvane::viewfinder
