/*
 * Checks how a sequence's step times are laid out from an anchor, and how the window that supplies
 * start, end, interval and anchor is derived from loose user input. `SequenceWindow::from` fills
 * in defaults and clamps, and its `stepTimes` then yields the steps, so the expectations on the
 * free function also explain the counts seen through the window. The last tests cover when a
 * window counts as known and the text signature of a computed sequence.
 */
#include "planning/sequencer/core/anchored_step_times.h"

#include <gtest/gtest.h>

#include "planning/sequencer/core/sequence_window.h"

namespace orvane::planning {
namespace {

// Every expected time is an offset from this start, which keeps the tables readable in plain
// minutes.
const base::DateTime kStart = base::DateTime::utc(2026, 6, 21, 18, 0);

TEST(AnchoredStepTimesTest, StepsRunBothWaysFromTheAnchorWithinTheWindow) {
  const auto at = [](int minutes) { return kStart + base::Duration::minutes(minutes); };
  struct Case {
    const char* name;
    int endMinutes;
    int intervalMinutes;
    int anchorMinutes;
    std::vector<int> expected;
  };
  // Both ends of the window are inclusive. With the anchor at 25 and an interval of 20, going back
  // gives 5 (then -15, outside) and going on gives 45 (then 65, outside). The start itself is a
  // step only if it lies a whole number of intervals from the anchor.
  const std::vector<Case> cases{
      {"anchor at the start", 60, 20, 0, {0, 20, 40, 60}},
      {"anchor inside, first step before it", 60, 20, 25, {5, 25, 45}},
      {"anchor at the end", 60, 25, 60, {10, 35, 60}},
      {"interval longer than the window", 60, 90, 0, {0}},
      {"end not after start", 0, 10, 0, {0}},
  };
  for (const Case& c : cases) {
    std::vector<base::DateTime> expected;
    for (int m : c.expected) expected.push_back(at(m));
    EXPECT_EQ(anchoredStepTimes(at(c.endMinutes), base::Duration::minutes(c.intervalMinutes), at(c.anchorMinutes),
                                kStart, 400),
              expected)
        << c.name;
  }
}

// A zero interval would never leave the anchor, so the anchor alone is returned. One microsecond
// is the smallest step that counts: the hour then holds billions of candidates and the limit of
// 400 cuts them off.
TEST(AnchoredStepTimesTest, AnIntervalUnderAMicrosecondGivesTheAnchorAlone) {
  const base::DateTime end = kStart + base::Duration::hours(1);
  const base::DateTime anchor = kStart + base::Duration::minutes(7);
  EXPECT_EQ(anchoredStepTimes(end, base::Duration::microseconds(0), anchor, kStart, 400),
            std::vector<base::DateTime>{anchor});
  EXPECT_EQ(anchoredStepTimes(end, base::Duration::microseconds(1), anchor, kStart, 400).size(), 400u);
}

TEST(AnchoredStepTimesTest, TheLimitDropsStepsAfterTheAnchorFirst) {
  // One minute over ten hours: 601 candidates.
  const base::DateTime end = kStart + base::Duration::hours(10);
  const base::Duration minute = base::Duration::minutes(1);
  const std::vector<base::DateTime> fromStart = anchoredStepTimes(end, minute, kStart, kStart, 400);
  ASSERT_EQ(fromStart.size(), 400u);
  EXPECT_EQ(fromStart.front(), kStart);
  EXPECT_EQ(fromStart.back(), kStart + base::Duration::minutes(399));

  // With the anchor at the end there is nothing after it to drop, so the earliest steps go instead
  // and the 399 nearest the anchor remain.
  const std::vector<base::DateTime> fromEnd = anchoredStepTimes(end, minute, end, kStart, 400);
  ASSERT_EQ(fromEnd.size(), 400u);
  EXPECT_EQ(fromEnd.front(), end - base::Duration::minutes(399));
  EXPECT_EQ(fromEnd.back(), end);

  // 300 before and 300 after the anchor: the 201 excess all come off after it.
  const base::DateTime middle = kStart + base::Duration::hours(5);
  // What is kept is 300 steps before the anchor, the anchor itself and 99 after it, 400 in all.
  const std::vector<base::DateTime> fromMiddle = anchoredStepTimes(end, minute, middle, kStart, 400);
  ASSERT_EQ(fromMiddle.size(), 400u);
  EXPECT_EQ(fromMiddle.front(), kStart);
  EXPECT_EQ(fromMiddle.back(), middle + base::Duration::minutes(99));

  // Exactly at the limit nothing is dropped; one over drops the last.
  const base::DateTime at399 = kStart + base::Duration::minutes(399);
  EXPECT_EQ(anchoredStepTimes(at399, minute, kStart, kStart, 400).size(), 400u);
  EXPECT_EQ(anchoredStepTimes(at399 + minute, minute, kStart, kStart, 400).back(), at399);
}

TEST(SequenceWindowTest, DefaultsAndClampsTheAnchorIntoTheWindow) {
  // With no span given the window lasts two hours; at 10 minutes that is 120 / 10 + 1 = 13 steps,
  // both ends included.
  const SequenceWindow defaults = SequenceWindow::from(kStart, std::nullopt, 10, std::nullopt);
  EXPECT_EQ(defaults.end, kStart + base::Duration::hours(2));
  EXPECT_EQ(defaults.interval, base::Duration::minutes(10));
  EXPECT_EQ(defaults.anchor, kStart);
  EXPECT_EQ(defaults.stepTimes().size(), 13u);

  const base::Duration hour = base::Duration::hours(1);
  // An anchor one second early moves to the start, and one at 61 minutes moves to the end at 60.
  EXPECT_EQ(SequenceWindow::from(kStart, hour, 10, kStart - base::Duration::seconds(1)).anchor, kStart);
  EXPECT_EQ(SequenceWindow::from(kStart, hour, 10, kStart + base::Duration::minutes(61)).anchor, kStart + hour);
  const base::DateTime inside = kStart + base::Duration::minutes(33);
  EXPECT_EQ(SequenceWindow::from(kStart, hour, 10, inside).anchor, inside);
  // Stepping back from 33 by tens gives 23, 13 and 3; the next would fall before the start.
  EXPECT_EQ(SequenceWindow::from(kStart, hour, 10, inside).stepTimes().front(), kStart + base::Duration::minutes(3));
  // Half a minute is 30,000 ms; a third of a millisecond rounds away.
  EXPECT_EQ(SequenceWindow::from(kStart, hour, 0.5, {}).interval, base::Duration::milliseconds(30'000));
  // 1/180,000 of a minute is 60,000 / 180,000 = 0.33 ms, which becomes a zero interval.
  EXPECT_EQ(SequenceWindow::from(kStart, hour, 1.0 / 180'000, {}).interval, base::Duration::milliseconds(0));
}

// Both a start and a span are required, and 60 seconds is the first span accepted.
TEST(SequenceWindowTest, TheWindowIsKnownFromAWholeMinuteWithAStart) {
  EXPECT_FALSE(knowsSequenceWindow(kStart, base::Duration::seconds(59)));
  EXPECT_TRUE(knowsSequenceWindow(kStart, base::Duration::seconds(60)));
  EXPECT_FALSE(knowsSequenceWindow(std::nullopt, base::Duration::hours(1)));
  EXPECT_FALSE(knowsSequenceWindow(kStart, std::nullopt));
}

// The fields are body number, first time, last time, count and interval. The middle time, 5000,
// does not appear, and a whole interval is written without decimals.
TEST(SequenceWindowTest, TheSignatureNamesBodyEndsCountAndInterval) {
  const std::vector<base::DateTime> times{base::DateTime::fromMillisecondsSinceEpoch(1000),
                                          base::DateTime::fromMillisecondsSinceEpoch(5000),
                                          base::DateTime::fromMillisecondsSinceEpoch(9000)};
  EXPECT_EQ(sequenceSignature(SequenceBody::moon, times, 2.5), "1:1000:9000:3:2.5");
  EXPECT_EQ(sequenceSignature(SequenceBody::sun, times, 10), "0:1000:9000:3:10");
}

}  // namespace
}  // namespace orvane::planning
