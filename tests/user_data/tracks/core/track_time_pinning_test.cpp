/*
 * Covers the arithmetic behind editing a track's times: pinning its start or end to a moment,
 * moving along a scrubber, suggesting a duration and checking a draft of both times. It also
 * covers the text for an object's apparent size. Instants are in milliseconds but a track's
 * duration is in microseconds, hence the factor of 1000 in several expected values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "user_data/tracks/core/track_time_pinning.h"

namespace orvane::user_data {
namespace {

constexpr std::int64_t kHourMs = 3'600'000;

// The recorded span runs from hour 10 to hour 12, and its two hours are what the pinning cases
// keep.
Track timed(TrackTimeMode mode) {
  Track t;
  t.id = "trk_1";
  t.timeMode = mode;
  t.recordedStart = 10 * kHourMs;
  t.recordedEnd = 12 * kHourMs;
  return t;
}

TEST(TrackTimePinning, PinWritesForEachEdgeAndMode) {
  Track absolute = timed(TrackTimeMode::absolute);
  Track moved = absolute;
  moved.overrideStart = 20 * kHourMs;
  Track untimed = timed(TrackTimeMode::none);
  untimed.overrideStart = 20 * kHourMs;
  untimed.durationMicroseconds = kHourMs * 1000;
  // A relative track without an override start has no place in time, so there is nothing to pin.
  Track relativeUnplaced = timed(TrackTimeMode::relative);
  Track region = absolute;
  // The digest alone marks this track as a region here; isRegion stays unset.
  region.regionDigest = "abc";
  struct Case {
    const char* name;
    Track track;
    TrackTimePinEdge edge;
    std::int64_t time;
    TrackPinWrite write;
  };
  // A write holds a new start and a new duration, and an empty one changes nothing. Pinning a
  // timed track's end to hour 30 moves its start to 30 - 2 = 28. An untimed track keeps its start
  // at hour 20, so an end at hour 23 sets a duration of 3 hours, and an end at or before the start
  // writes nothing.
  const std::vector<Case> cases = {
      {"start", absolute, TrackTimePinEdge::start, 30 * kHourMs, {30 * kHourMs, std::nullopt}},
      {"end keeps the span", absolute, TrackTimePinEdge::end, 30 * kHourMs, {28 * kHourMs, std::nullopt}},
      {"end of a moved track", moved, TrackTimePinEdge::end, 30 * kHourMs, {28 * kHourMs, std::nullopt}},
      {"untimed end sets the duration", untimed, TrackTimePinEdge::end, 23 * kHourMs, {std::nullopt, 3 * kHourMs * 1000}},
      {"untimed end before its start", untimed, TrackTimePinEdge::end, 19 * kHourMs, {}},
      {"untimed end at its start", untimed, TrackTimePinEdge::end, 20 * kHourMs, {}},
      {"untimed start", untimed, TrackTimePinEdge::start, 5 * kHourMs, {5 * kHourMs, std::nullopt}},
      {"not placed in time", relativeUnplaced, TrackTimePinEdge::start, 5 * kHourMs, {}},
      {"region", region, TrackTimePinEdge::start, 5 * kHourMs, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(trackPinWrite(c.track, c.edge, c.time), c.write) << c.name;
}

TEST(TrackTimePinning, ScrubberClampsOnBothSides) {
  const std::int64_t start = 1'000'000;
  const std::int64_t end = 3'000'000;
  struct Case {
    double f;
    std::int64_t time;
  };
  // Fractions outside 0 to 1 are clamped. Inside, 0.25 of the 2,000,000 ms span added to the start
  // gives 1,500,000.
  for (const Case& c : std::vector<Case>{{-0.5, start}, {0, start}, {0.25, 1'500'000}, {1, end}, {1.7, end}}) {
    EXPECT_EQ(scrubberSeekTime(start, end, c.f), c.time) << c.f;
  }
  struct Knob {
    std::int64_t time;
    double fraction;
    bool outside;
  };
  // Both ends count as inside. Beyond them the fraction stops at 0 or 1, so only the outside flag
  // tells a clamped knob from one resting on the end.
  const std::vector<Knob> knobs = {
      {start - 1, 0, true}, {start, 0, false}, {2'000'000, 0.5, false}, {end, 1, false}, {end + 1, 1, true},
  };
  for (const Knob& k : knobs) {
    EXPECT_DOUBLE_EQ(scrubberFraction(start, end, k.time), k.fraction) << k.time;
    EXPECT_EQ(scrubberOutside(start, end, k.time), k.outside) << k.time;
  }
  // A span that is not positive gives 0 instead of being divided by.
  EXPECT_EQ(scrubberFraction(start, start, start + 5), 0);  // an empty span
  EXPECT_EQ(scrubberFraction(end, start, start), 0);        // a reversed one
}

TEST(TrackTimePinning, DefaultDurationByKindSpeed) {
  // Length in metres over a speed for the kind: 9000 m in 7200 s is 4.5 km/h for a trail. The next
  // two lines imply 800 km/h for a flight and 3000 km/h for a rocket.
  EXPECT_EQ(defaultTrackDurationSeconds(9000, TrackKind::trail), 7200);
  EXPECT_EQ(defaultTrackDurationSeconds(800'000, TrackKind::flight), 3600);
  EXPECT_EQ(defaultTrackDurationSeconds(3'000'000, TrackKind::rocket), 3600);
  EXPECT_EQ(defaultTrackDurationSeconds(1000, TrackKind::flight), 5);  // 4.5 s rounds up
  // A length of zero or less falls back to one hour.
  EXPECT_EQ(defaultTrackDurationSeconds(0, TrackKind::flight), 3600);
  EXPECT_EQ(defaultTrackDurationSeconds(-5, TrackKind::trail), 3600);
}

TEST(TrackTimePinning, ApparentSizeSwitchesUnitAtOneArcMinute) {
  // The angle is about 39.47 / 10,000 radians, or 13.6 arc minutes. At twenty times the distance
  // it is 0.68 of a minute, written as 41 seconds.
  EXPECT_EQ(apparentSizeText(39.47, 10'000), "13.6\u2032");
  EXPECT_EQ(apparentSizeText(39.47, 200'000), "41\u2033");
  // One arc minute exactly is written in minutes; just below in seconds.
  const double oneMinuteAt = 1 / (2 * std::tan(1.0 / 60 * 3.141592653589793 / 180 / 2));
  EXPECT_EQ(apparentSizeText(1, oneMinuteAt * 0.999), "1.0\u2032");
  // One percent further away the angle is 60 / 1.01, about 59.4 arc seconds, so the unit has
  // changed.
  EXPECT_EQ(apparentSizeText(1, oneMinuteAt * 1.01), "59\u2033");
}

TEST(TrackTimePinning, TimesDraftKeepsTheSpanAndChecksTheEnd) {
  const TrackTimesDraft draft{10 * kHourMs, 12 * kHourMs};
  // Moving the start carries the end along: the two-hour span from 10 to 12 becomes 34 to 36.
  const auto nextDay = withDraftStart(draft, 34 * kHourMs, kHourMs);
  EXPECT_EQ(nextDay.startMs, 34 * kHourMs);
  EXPECT_EQ(nextDay.endMs, 36 * kHourMs);
  // An end before the start is stored as given, without moving the start; trackTimesDraftValid is
  // what rejects it.
  const auto reversed = withDraftEnd(draft, 9 * kHourMs);
  EXPECT_EQ(reversed.startMs, draft.startMs);
  // A reversed draft has no span to keep, so the third argument is used instead: 20 + 1 = 21.
  EXPECT_EQ(withDraftStart(reversed, 20 * kHourMs, kHourMs).endMs, 21 * kHourMs);
  EXPECT_FALSE(trackTimesDraftValid(reversed, TrackTimeMode::none));
  EXPECT_FALSE(trackTimesDraftValid({draft.startMs, draft.startMs}, TrackTimeMode::none));
  // The end must be strictly later than the start, and one millisecond is enough.
  EXPECT_TRUE(trackTimesDraftValid({draft.startMs, draft.startMs + 1}, TrackTimeMode::none));
  // Only a track without times of its own has its end checked; the other two modes accept even a
  // reversed draft.
  EXPECT_TRUE(trackTimesDraftValid(reversed, TrackTimeMode::absolute));
  EXPECT_TRUE(trackTimesDraftValid(reversed, TrackTimeMode::relative));
}

}  // namespace
}  // namespace orvane::user_data
