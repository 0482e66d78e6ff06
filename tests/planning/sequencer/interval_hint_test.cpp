/*
 * Checks that a handful of exact intervals in seconds map to an English hint about suitable
 * subjects, and that other values give no hint at all.
 */
#include "planning/sequencer/interval_hint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

l10n::cards::Messages englishTexts() {
  // The static runs the lookup once and keeps its messages alive for the later calls.
  static const auto messages = root::lookupCardMessages(common::parseLocaleName("en"));
  return l10n::cards::Messages(*messages);
}

TEST(IntervalHintTest, NamesWhatEachHintedIntervalSuits) {
  const struct {
    double seconds;
    const char* hint;
  } cases[] = {
      {1, "Moving traffic, very fast moving clouds, drivelapses"},
      {3, "Sun or Moon near the horizon, fast moving clouds, crowds, telephoto scenes"},
      {5.0, "Normally moving clouds"},
      {10, "Very slowly moving clouds"},
      {15, "Moving shadows, Sun or Moon across the sky"},
      {30, "Stars"},
      {60, "Fast growing plants, construction"},
  };
  for (const auto& c : cases) EXPECT_EQ(intervalHint(englishTexts(), c.seconds), c.hint) << c.seconds;
}

// The match has no tolerance and no nearest choice: 4.999999 does not count as 5, and 59 and 61 do
// not fall back to 60. NaN and infinity must also come out as no hint.
TEST(IntervalHintTest, GivesNothingForOtherOrFractionalIntervals) {
  for (const double seconds : {5.5, 2.0, 0.0, -5.0, 4.999999, 59.0, 61.0, 120.0, 0.5,
                               std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(intervalHint(englishTexts(), seconds), std::nullopt) << seconds;
  }
}

}  // namespace
}  // namespace orvane::planning
