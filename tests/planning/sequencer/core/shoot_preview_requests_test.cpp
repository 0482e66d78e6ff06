/*
 * Checks how the state of the shoot tool panel becomes a preview request for a timelapse, a
 * sequence or a multi-day track. Each converter takes the same `ShootToolSelection` and a docked
 * flag, reads the fields that matter to its tool, and fills gaps with defaults or clamps. Many
 * checks compare whole structs, so a field not named in the expected value must hold its default.
 * `spanSeconds` deserves care, as its meaning depends on the tool.
 */
#include "planning/sequencer/core/shoot_preview_requests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

// 2026-08-12 20:00:00 UTC.
constexpr std::int64_t kStartMs = 1'786'564'800'000;

base::DateTime at(std::int64_t ms) { return base::DateTime::fromMillisecondsSinceEpoch(ms, true); }

TEST(ShootToolSelectionTest, TheDefaultSelectionIsAPanoramaAtOneInstantWithNothingElse) {
  const ShootToolSelection selection = ShootToolSelection::defaultAt(at(kStartMs));
  EXPECT_EQ(selection.tool, ShootToolSelection::Tool::panorama);
  EXPECT_EQ(selection.start, at(kStartMs));
  EXPECT_EQ(selection.end, at(kStartMs));
  EXPECT_EQ(selection.body, ShootPreviewBody::none);
  // The struct comparison also covers the fields not listed, so the factory may set nothing beyond
  // the two times.
  EXPECT_EQ(selection, (ShootToolSelection{.start = at(kStartMs), .end = at(kStartMs)}));
}

// A missing value and a bad one are treated differently: nothing given means 10 seconds, while
// zero, negative numbers and NaN end at the lower limit of 1. NaN needs its own row because it
// compares false with both limits and could slip through a plain clamp.
TEST(ShootPreviewRequestsTest, TheTimelapsePlaybackIsTenSecondsByDefaultAndStaysWithinOneToSixHundred) {
  struct Case {
    std::optional<double> given;
    double expected;
  } cases[] = {
      {std::nullopt, 10},
      {0.2, 1},
      {1, 1},
      {0.999, 1},
      {600, 600},
      {600.5, 600},
      {900, 600},
      {30, 30},
      {0, 1},
      {-5, 1},
      {std::numeric_limits<double>::quiet_NaN(), 1},
  };
  for (const Case& c : cases) {
    // The -1 only labels the missing value in a failure message.
    EXPECT_DOUBLE_EQ(timelapsePlaybackSeconds(c.given), c.expected) << c.given.value_or(-1);
  }
}

TEST(ShootPreviewRequestsTest, ATimelapseRequestCarriesTheSpanInMillisecondsAndPlaysAloneWhenNotDocked) {
  const ShootToolSelection selection{.start = at(kStartMs),
                                     .end = at(kStartMs + 3'600'000),
                                     .tool = ShootToolSelection::Tool::timelapse,
                                     .body = ShootPreviewBody::moon,
                                     .playbackSeconds = 30,
                                     .frameCount = 900};
  // The two epoch times and the frame count pass through unchanged, and 7 is the caller's own
  // request number. Undocked, the preview starts when it arrives, stops at the end and is not kept
  // afterwards.
  EXPECT_EQ(timelapsePreviewRequestOf(selection, false, 7), (TimelapsePreviewRequest{.number = 7,
                                                                                     .startMs = kStartMs,
                                                                                     .endMs = kStartMs + 3'600'000,
                                                                                     .playbackSeconds = 30,
                                                                                     .body = ShootPreviewBody::moon,
                                                                                     .frameCount = 900,
                                                                                     .stopAtEnd = true,
                                                                                     .keepAfterStop = false,
                                                                                     .playOnArrival = true}));
  // Docking flips all three playback flags at once.
  const TimelapsePreviewRequest docked = timelapsePreviewRequestOf(selection, true, 8);
  EXPECT_FALSE(docked.stopAtEnd);
  EXPECT_TRUE(docked.keepAfterStop);
  EXPECT_FALSE(docked.playOnArrival);
}

// The fallbacks apply to the interval and the frame count separately from the start time, which is
// passed on as given.
TEST(ShootPreviewRequestsTest, ASequenceWithoutIntervalOrFramesIsSixtySecondsAndTwoFrames) {
  const ShootToolSelection bare{.start = at(kStartMs), .tool = ShootToolSelection::Tool::sequence};
  EXPECT_EQ(sequencePreviewRequestOf(bare, true),
            (SequencePreviewRequest{.start = at(kStartMs), .intervalSeconds = 60, .frameCount = 2, .docked = true}));

  const std::vector<base::DateTime> times{at(kStartMs), at(kStartMs + 300'000), at(kStartMs + 600'000)};
  // For a sequence `spanSeconds` is the gap between frames, not the total length: three frames 300
  // s apart cover the 600 s between start and end.
  const ShootToolSelection full{.start = at(kStartMs),
                                .end = at(kStartMs + 600'000),
                                .tool = ShootToolSelection::Tool::sequence,
                                .body = ShootPreviewBody::sun,
                                .spanSeconds = 300,
                                .frameCount = 3,
                                .frameTimes = times};
  const SequencePreviewRequest request = sequencePreviewRequestOf(full, false);
  EXPECT_DOUBLE_EQ(request.intervalSeconds, 300);
  EXPECT_EQ(request.frameCount, 3);
  EXPECT_EQ(request.frameTimes, times);
  // Undocked, yet not played by itself, unlike the timelapse request.
  EXPECT_FALSE(request.autoPlay);
  EXPECT_FALSE(request.docked);
}

// Here `spanSeconds` is the whole length. It is rounded to the nearest day and then held within 1
// to 7: 1.4 days give 1, 1.5 give 2, and 7.6 round to 8 and are cut to 7. Missing, zero and
// negative spans give one day.
TEST(ShootPreviewRequestsTest, AMultiDayPreviewCoversOneToSevenWholeDays) {
  struct Case {
    std::optional<double> spanSeconds;
    int days;
  } cases[] = {
      {std::nullopt, 1}, {12 * 3600.0, 1}, {11.9 * 3600, 1},  {1.4 * 86400, 1}, {1.5 * 86400, 2}, {3 * 86400.0, 3},
      {7 * 86400.0, 7},  {7.6 * 86400, 7}, {30 * 86400.0, 7}, {0, 1},           {-86400.0, 1},
  };
  for (const Case& c : cases) {
    const ShootToolSelection selection{
        .start = at(kStartMs), .tool = ShootToolSelection::Tool::multiDayEphemeris, .spanSeconds = c.spanSeconds};
    EXPECT_EQ(multiDayPreviewRequestOf(selection, false).days, c.days) << c.spanSeconds.value_or(-1);
  }
}

// With neither body nor name chosen, both are filled in, so the request never carries a kind
// without a name here.
TEST(ShootPreviewRequestsTest, AMultiDayPreviewWithoutATargetFollowsTheSunByName) {
  const ShootToolSelection bare{
      .start = at(kStartMs), .end = at(kStartMs + 86'400'000), .tool = ShootToolSelection::Tool::multiDayEphemeris};
  EXPECT_EQ(multiDayPreviewRequestOf(bare, false), (MultiDayPreviewRequest{.start = at(kStartMs),
                                                                           .end = at(kStartMs + 86'400'000),
                                                                           .days = 1,
                                                                           .bodyKind = MultiDayBodyKind::sun,
                                                                           .bodyName = "Sun"}));

  // A comet is identified by its name as well as its kind, so the name has to arrive unaltered,
  // along with the label choice and the docked flag.
  const ShootToolSelection comet{.start = at(kStartMs),
                                 .end = at(kStartMs + 3 * 86'400'000),
                                 .tool = ShootToolSelection::Tool::multiDayEphemeris,
                                 .spanSeconds = 3 * 86400.0,
                                 .multiDayBody = MultiDayBodyKind::comet,
                                 .multiDayBodyName = "C/2023 A3",
                                 .showDateLabels = true};
  const MultiDayPreviewRequest request = multiDayPreviewRequestOf(comet, true);
  EXPECT_EQ(request.bodyKind, MultiDayBodyKind::comet);
  EXPECT_EQ(request.bodyName, "C/2023 A3");
  EXPECT_TRUE(request.showDateLabels);
  EXPECT_TRUE(request.docked);
}

}  // namespace
}  // namespace orvane::planning
