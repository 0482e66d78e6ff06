/*
 * Exercises the timing arithmetic of a shooting schedule: which rows are displayed, which one is
 * active, the countdown to the next, whether the shots already lie in the past, and whether
 * exposures and feedback fit the interval. The current time is passed in as an argument, so the
 * cases need no clock. Instants are whole milliseconds while intervals and shutter times are
 * seconds, and many cases sit right on the value where an answer flips.
 */
#include "planning/eclipse_planner/sequence/core/schedule_page_timing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "planning/eclipse_planner/sequence/core/cadence_plan.h"

namespace orvane::planning {
namespace {

TEST(DisplayedRowIndicesTest, LongSchedulesAreSampledKeepingTheLastAndTheAnchorRow) {
  EXPECT_EQ(displayedRowIndices(300, std::nullopt).size(), 300u);
  EXPECT_EQ(displayedRowIndices(300, std::nullopt).back(), 299u);
  // 301 entries: 300 samples, the last already among them.
  const auto sampled = displayedRowIndices(301, std::nullopt);
  EXPECT_EQ(sampled.size(), 300u);
  EXPECT_EQ(sampled.front(), 0u);
  EXPECT_EQ(sampled.back(), 300u);
  // An anchor that no sample hits is added in order.
  const auto many = displayedRowIndices(1000, std::nullopt);
  // The search must end, since 300 samples cannot cover 1000 rows. Looking for a gap instead of
  // fixing an index keeps the test free of the exact sampling positions.
  std::size_t missing = 1;
  while (std::find(many.begin(), many.end(), missing) != many.end()) ++missing;
  const auto anchored = displayedRowIndices(1000, missing);
  EXPECT_EQ(anchored.size(), 301u);
  EXPECT_TRUE(std::is_sorted(anchored.begin(), anchored.end()));
  EXPECT_NE(std::find(anchored.begin(), anchored.end(), missing), anchored.end());
  EXPECT_TRUE(displayedRowIndices(0, std::nullopt).empty());
}

TEST(ActiveRowIndexTest, ARowIsActiveFromItsOwnInstant) {
  const std::vector<std::int64_t> rows = {1000, 2000, 3000};
  // −1 stands for no active row, both before the first instant and for an empty list. At 2999 the
  // row of 2000 still holds, because the next one takes over exactly at 3000.
  EXPECT_EQ(activeRowIndex(999, rows), -1);
  EXPECT_EQ(activeRowIndex(1000, rows), 0);
  EXPECT_EQ(activeRowIndex(2999, rows), 1);
  EXPECT_EQ(activeRowIndex(3000, rows), 2);
  EXPECT_EQ(activeRowIndex(5000, {}), -1);
}

TEST(CountdownForTest, TheLastFiveAndAHalfSecondsCountDown) {
  const std::vector<std::int64_t> rows = {0, 10000};
  struct Case {
    std::int64_t now;
    std::optional<int> second;
  };
  // The time left is rounded to whole seconds and held to 1 … 5: 1500 ms gives 2, 1499 ms gives 1,
  // 400 ms would round to 0 but shows 1, and 5500 ms shows 5, not 6. At the row's own instant the
  // countdown is over.
  for (const Case& c : {Case{10000 - 5600, std::nullopt}, Case{10000 - 5500, 5}, Case{10000 - 2400, 2},
                        Case{10000 - 1500, 2}, Case{10000 - 1499, 1}, Case{10000 - 400, 1}, Case{10000, std::nullopt}}) {
    const auto countdown = countdownFor(c.now, rows);
    ASSERT_EQ(countdown.has_value(), c.second.has_value()) << c.now;
    if (countdown) {
      EXPECT_EQ(countdown->second, *c.second) << c.now;
      // The key is the instant of the row being counted down to, so it stays the same while the
      // second changes.
      EXPECT_EQ(countdown->entryKeyMs, 10000);
    }
  }
  // Less than a millisecond ahead rounds to zero: no countdown.
  EXPECT_FALSE(countdownFor(0, {0, 0}).has_value());
  // After the last row there is nothing to count down to.
  EXPECT_FALSE(countdownFor(20000, rows).has_value());
}

TEST(WindowBegunTest, BlocksOnlyWhenEveryShotIsPast) {
  const std::vector<std::int64_t> shots = {0, 60000, 120000, 180000};
  EXPECT_FALSE(windowBegun(0, shots).has_value());
  EXPECT_FALSE(windowBegun(-5, shots).has_value());
  EXPECT_FALSE(windowBegun(10, {}).has_value());
  // 150000 is past three of the four shots. The flag turns true only when the last shot's own
  // instant is reached, whereas at the first shot's own instant nothing counts as begun yet.
  EXPECT_EQ(windowBegun(150000, shots), (WindowBegun{2, 3, false}));
  EXPECT_EQ(windowBegun(179999, shots), (WindowBegun{2, 3, false}));
  EXPECT_EQ(windowBegun(180000, shots), (WindowBegun{3, 4, true}));
}

TEST(NearestIntervalIndexTest, TheChoicesAndTheirTies) {
  EXPECT_EQ(kScheduleIntervalChoices, (std::array<double, 12>{1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20, 30}));
  struct Case {
    double seconds;
    double shown;
  };
  // A tie goes to the shorter choice: 9 lies between 8 and 10, 12.5 between 10 and 15, 25 between
  // 20 and 30. Values beyond either end take the end.
  for (const Case& c : {Case{9, 8}, Case{12.6, 15}, Case{12.5, 10}, Case{0.4, 1}, Case{45, 30}, Case{25, 20},
                        Case{8, 8}}) {
    EXPECT_EQ(kScheduleIntervalChoices[nearestIntervalIndex(c.seconds)], c.shown) << c.seconds;
  }
  // NaN is no nearer to one choice than to another, yet the result must still be a valid index
  // into the choices.
  EXPECT_EQ(nearestIntervalIndex(std::numeric_limits<double>::quiet_NaN()), 0u);
  EXPECT_EQ(nearestIntervalIndex(0.4), 0u);
  EXPECT_EQ(nearestIntervalIndex(45), 11u);
}

TEST(CadenceOverrunTest, OnlyABusyGroupLongerThanThePositiveInterval) {
  // An interval of zero cannot be overrun, however long the group is. A group that fills the
  // interval exactly, 5000 ms in 5 s, is still in time.
  EXPECT_FALSE(cadenceOverrun(6000, 0).has_value());
  EXPECT_FALSE(cadenceOverrun(0, 5).has_value());
  EXPECT_FALSE(cadenceOverrun(5000, 5).has_value());
  EXPECT_EQ(cadenceOverrun(5001, 5), (CadenceOverrun{5.001, 5}));
}

TEST(FeedbackFitsIntervalTest, TheBudgetLeftBetweenShots) {
  // 5 s interval, 4 s shutter, 600 ms overhead and 150 ms margin leave 250 ms.
  EXPECT_TRUE(feedbackFitsInterval({4.0}, 5, 600, 250));
  // One millisecond over the budget fails, and one shutter that is too long is enough even after a
  // short one. 4.0001 s counts as 4001 ms and leaves only 249 ms.
  EXPECT_FALSE(feedbackFitsInterval({4.0}, 5, 600, 251));
  EXPECT_FALSE(feedbackFitsInterval({1.0, 4.0}, 5, 600, 251));
  // No shutter times at all do not count as fitting, even when the feedback takes no time.
  EXPECT_FALSE(feedbackFitsInterval({}, 5, 600, 0));
  // The shutter is rounded up to whole milliseconds.
  EXPECT_FALSE(feedbackFitsInterval({4.0001}, 5, 600, 250));
}

TEST(ExposureCheckTimeLimitTest, ShutterRoundedUpPlusTwentyFiveSeconds) {
  EXPECT_EQ(exposureCheckTimeLimitMs(30), 55000);
  // 1/8000 s is 0.125 ms and counts as 1 ms.
  EXPECT_EQ(exposureCheckTimeLimitMs(1.0 / 8000), 25001);
}

TEST(SampleInstantIndicesTest, AtMostTwentyFourSpreadIndices) {
  EXPECT_EQ(sampleInstantIndices(24).size(), 24u);
  EXPECT_EQ(sampleInstantIndices(24).back(), 23u);
  // The 23 gaps share 99 steps, about 4.3 each: 4.3 goes to 4, 8.6 to 9 and 12.9 to 13, and both
  // ends are kept.
  const auto hundred = sampleInstantIndices(100);
  ASSERT_EQ(hundred.size(), 24u);
  EXPECT_EQ(hundred[0], 0u);
  EXPECT_EQ(hundred[1], 4u);
  EXPECT_EQ(hundred[2], 9u);
  EXPECT_EQ(hundred[3], 13u);
  EXPECT_EQ(hundred[23], 99u);
}

TEST(SubjectFrameFractionTest, ADiscOfHalfADegreeInTheFrame) {
  // Unusable focal lengths, infinity among them, give 0 rather than NaN or a full frame. A huge
  // but finite one is capped at 1.
  for (const double f : {0.0, -10.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(subjectFrameFraction(f), 0.0) << f;
  }
  EXPECT_NEAR(subjectFrameFraction(600), 0.112, 0.0005);
  EXPECT_NEAR(subjectFrameFraction(50), 0.000826, 0.000002);
  EXPECT_EQ(subjectFrameFraction(1e7), 1.0);
}

TEST(BuildCadencePlanTest, GroupsAtOneInstantAndTheirBusyTime) {
  EXPECT_EQ(buildCadencePlan({}), CadencePlan{});
  // A three-frame bracket at 0 and a single frame 2 s later.
  const std::vector<CadenceShot> shots = {
      {0, 100, 8, 0.5}, {0, 100, 8, 1.0}, {0, 100, 8, 2.0}, {2000, 100, 8, 2.0}};
  const CadencePlan plan = buildCadencePlan(shots, 250, 400);
  // 3500 ms of shutter, 3 × 400 overhead, 2 settings changes.
  EXPECT_EQ(plan.longestBusyMs, 5200);
  // The bracket's 5200 ms exceed the 2000 ms to the next group. The last group has none after it
  // and is not counted, and the span runs from first start to last start.
  EXPECT_EQ(plan.overrunGroups, 1);
  EXPECT_DOUBLE_EQ(plan.spanSeconds, 2.0);
  // With free settings changes only the overhead is added: 3500 + 3 × 600.
  EXPECT_EQ(buildCadencePlan(shots, 0, 600).longestBusyMs, 5300);
}

}  // namespace
}  // namespace orvane::planning

#include "planning/eclipse_planner/sequence/core/framed_subject_priorities.h"

namespace orvane::planning {
namespace {

using common::ExposureSubject;
using P = common::TimelapseExposurePriority;

TEST(FramedSubjectPrioritiesTest, NormalisedPriorities) {
  // An empty set falls back to sky and clouds. Foreground detail drives out silhouette, which
  // otherwise stays.
  EXPECT_EQ(normalisedExposurePriorities({}), (common::ExposurePrioritySet{P::skyAndClouds}));
  EXPECT_EQ(normalisedExposurePriorities({P::foregroundDetail, P::silhouette}),
            (common::ExposurePrioritySet{P::foregroundDetail}));
  EXPECT_EQ(normalisedExposurePriorities({P::silhouette, P::moon}), (common::ExposurePrioritySet{P::silhouette, P::moon}));
}

TEST(FramedSubjectPrioritiesTest, TheFramedBodiesReplaceTheBodyPriorities) {
  const auto onlyMoon = [](ExposureSubject subject) { return subject == ExposureSubject::moon; };
  // Sun goes because it is not framed, city lights stay because they are no body, and moon is
  // added because it is framed.
  EXPECT_EQ(prioritiesForSubjects({P::sun, P::cityLights}, onlyMoon), (common::ExposurePrioritySet{P::cityLights, P::moon}));
  const auto nothing = [](ExposureSubject) { return false; };
  // Dropping both body priorities empties the set, so the same fallback applies.
  EXPECT_EQ(prioritiesForSubjects({P::sun, P::starsAndMilkyWay}, nothing), (common::ExposurePrioritySet{P::skyAndClouds}));
  const auto all = [](ExposureSubject) { return true; };
  EXPECT_EQ(prioritiesForSubjects({P::foregroundDetail}, all),
            (common::ExposurePrioritySet{P::foregroundDetail, P::sun, P::moon, P::starsAndMilkyWay}));
}

TEST(SampleInstants, AtMostTwentyFourSpreadOverTheList) {
  std::vector<std::int64_t> short24(24);
  // Steps of 7 keep values apart from indices, so returning indices by mistake would fail.
  for (std::size_t i = 0; i < short24.size(); ++i) short24[i] = static_cast<std::int64_t>(i) * 7;
  EXPECT_EQ(sampleInstants(short24), short24);
  EXPECT_TRUE(sampleInstants({}).empty());
  std::vector<std::int64_t> hundred(100);
  // Here each value equals its index, so the samples can be read as positions.
  for (std::size_t i = 0; i < hundred.size(); ++i) hundred[i] = static_cast<std::int64_t>(i);
  const std::vector<std::int64_t> samples = sampleInstants(hundred);
  ASSERT_EQ(samples.size(), 24u);
  // round(99 × j / 23): 0, 4, 9, 13, ... 99.
  for (std::size_t j = 0; j < 24; ++j) {
    EXPECT_EQ(samples[j], static_cast<std::int64_t>(std::round(99.0 * static_cast<double>(j) / 23))) << j;
  }
  EXPECT_EQ(samples[1], 4);
  EXPECT_EQ(samples[2], 9);
  EXPECT_EQ(samples[3], 13);
  EXPECT_EQ(samples.back(), 99);
  // 25 items: the first list that is sampled.
  std::vector<std::int64_t> twentyFive(25);
  for (std::size_t i = 0; i < twentyFive.size(); ++i) twentyFive[i] = static_cast<std::int64_t>(i);
  EXPECT_EQ(sampleInstants(twentyFive).size(), 24u);
}

}  // namespace
}  // namespace orvane::planning
