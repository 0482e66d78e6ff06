#include "planning/eclipse_planner/reminders/core/eclipse_countdown.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::planning {
namespace {

const std::vector<std::int64_t> kRows = {100'000, 200'000, 300'000};

TEST(EclipseCountdownTest, SecondsBeforeTheNextRowAndTheirBeeps) {
  const struct {
    std::int64_t aheadMs;
    bool autoShoot;
    std::optional<int> seconds;
    bool final;
    bool sound;
    int frequency;
  } cases[] = {
      {5600, false, std::nullopt, false, false, 0},
      {5500, false, 5, false, true, 900},
      {5400, false, 5, false, true, 900},
      {5400, true, 5, false, false, 900},  // Auto Shoot runs: only the final beep
      {2500, false, 3, false, true, 900},  // halves round away from zero
      {1600, false, 2, false, true, 900},
      {1400, false, 1, true, true, 1200},
      {400, false, 1, true, true, 1200},
      {400, true, 1, true, true, 1200},
      {1, false, 1, true, true, 1200},
      {0, false, std::nullopt, false, false, 0},  // the row is now: nothing left to count
      {-1, false, std::nullopt, false, false, 0},
  };
  for (const auto& c : cases) {
    CountdownMark last;
    const auto cue = countdownCue(200'000 - c.aheadMs, kRows, 0, c.autoShoot, last);
    ASSERT_EQ(cue.has_value(), c.seconds.has_value()) << c.aheadMs;
    if (!cue) {
      EXPECT_EQ(last, CountdownMark{}) << c.aheadMs;
      continue;
    }
    EXPECT_EQ(cue->mark, (CountdownMark{200'000, *c.seconds})) << c.aheadMs;
    EXPECT_EQ(last, cue->mark);
    EXPECT_EQ(cue->final, c.final) << c.aheadMs;
    EXPECT_EQ(cue->sound, c.sound) << c.aheadMs;
    EXPECT_EQ(cue->frequencyHz, c.frequency) << c.aheadMs;
  }
}

TEST(EclipseCountdownTest, EachSecondBeepsOnce) {
  CountdownMark last;
  EXPECT_TRUE(countdownCue(196'800, kRows, 0, false, last));   // 3.2 s: 3
  EXPECT_FALSE(countdownCue(197'300, kRows, 0, false, last));  // 2.7 s: 3 again
  EXPECT_TRUE(countdownCue(197'800, kRows, 0, false, last));   // 2.2 s: 2
  EXPECT_EQ(last, (CountdownMark{200'000, 2}));
}

TEST(EclipseCountdownTest, CountsTowardsTheRowAfterTheActiveOne) {
  CountdownMark last;
  // Before the first row the first row is next.
  const auto first = countdownCue(97'000, kRows, -1, false, last);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->mark.rowMs, 100'000);
  // After the last row nothing is next.
  EXPECT_FALSE(countdownCue(299'000, kRows, 2, false, last));
  EXPECT_FALSE(countdownCue(99'000, {}, -1, false, last));
}

TEST(EclipseCountdownTest, RehearsalStartsAtTheFirstComingRow) {
  EXPECT_EQ(rehearsalStartRow(kRows, 0), 0U);
  EXPECT_EQ(rehearsalStartRow(kRows, 200'000), 1U);  // a row exactly at the planning time
  EXPECT_EQ(rehearsalStartRow(kRows, 200'001), 2U);
  EXPECT_EQ(rehearsalStartRow(kRows, 300'001), 0U);  // after the last row: from the start
  EXPECT_EQ(rehearsalOffsetMs(200'000, 50'000), 145'000);
}

TEST(EclipseCountdownTest, RehearsalEndsThreeSecondsAfterTheLastRow) {
  EXPECT_FALSE(rehearsalFinished(303'000, kRows));
  EXPECT_TRUE(rehearsalFinished(303'001, kRows));
  EXPECT_FALSE(rehearsalFinished(1'000'000, {}));
}

}  // namespace
}  // namespace orvane::planning
