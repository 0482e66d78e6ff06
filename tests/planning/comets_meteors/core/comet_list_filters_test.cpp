/*
 * Checks how comets are split into those brighter than a limit now and those that will pass it at
 * a coming peak, and how each group is ordered. The comet() helper fills only the fields these
 * filters are given here. The single-comet predicates are tested at their bounds first, then the
 * list functions on a mixed list.
 */
#include "planning/comets_meteors/core/comet_list_filters.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

CometEntry comet(std::string name, std::optional<double> now, std::optional<double> peak,
                 std::optional<DateTime> peakDate) {
  CometEntry entry;
  entry.shortName = std::move(name);
  entry.currentMagnitude = now;
  entry.peakMagnitude = peak;
  entry.peakDate = peakDate;
  return entry;
}

// A comet already below the limit stays out of the upcoming group even when its peak is still
// ahead, as case "a" shows. A missing current magnitude does not keep a comet out of that group,
// but a missing peak date does. Day 550 is the last that counts.
TEST(CometListFilters, BrightNowAndUpcomingAreDisjoint) {
  const DateTime now = DateTime::utc(2026, 1, 1, 12);
  struct Case {
    std::string label;
    CometEntry entry;
    bool brightNow;
    bool upcoming;
  };
  const Case cases[] = {
      {"9.5 is bright now at 10, whatever its peak", comet("a", 9.5, 5, now + Duration::days(10)), true, false},
      {"10 is not below 10", comet("b", 10.0, std::nullopt, std::nullopt), false, false},
      {"peak 550 days ahead", comet("c", std::nullopt, 8, now + Duration::days(550)), false, true},
      {"peak 551 days ahead", comet("d", std::nullopt, 8, now + Duration::days(551)), false, false},
      {"peak yesterday", comet("e", std::nullopt, 8, now - Duration::days(1)), false, false},
      {"peak later today", comet("f", 11.0, 8, now + Duration::hours(3)), false, true},
      {"peak without date", comet("g", std::nullopt, 8, std::nullopt), false, false},
      {"peak too faint", comet("h", std::nullopt, 10.5, now + Duration::days(5)), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isCometBrightNow(c.entry, 10), c.brightNow) << c.label;
    EXPECT_EQ(isUpcomingBrightComet(c.entry, now, 10), c.upcoming) << c.label;
  }
}

TEST(CometListFilters, UpcomingAtTheDefaultLimit) {
  const DateTime now = DateTime::utc(2026, 1, 1, 12);
  EXPECT_TRUE(isUpcomingBrightComet(comet("a", 13.1, 10.5, now + Duration::days(200)), now, 12));
  // Same magnitudes as the line above, so only the 560 days to the peak rule it out.
  EXPECT_FALSE(isUpcomingBrightComet(comet("b", 13.1, 10.5, now + Duration::days(560)), now, 12));
  EXPECT_FALSE(isUpcomingBrightComet(comet("c", 11.8, 10.5, now + Duration::days(200)), now, 12)) << "bright already";
  EXPECT_TRUE(isUpcomingBrightComet(comet("d", std::nullopt, 10.5, now + Duration::days(200)), now, 12));
}

TEST(CometListFilters, SectionsAreSorted) {
  const DateTime now = DateTime::utc(2026, 1, 1);
  const std::vector<CometEntry> comets = {
      comet("faint", 11.5, std::nullopt, std::nullopt), comet("bright", 4.2, std::nullopt, std::nullopt),
      comet("late", std::nullopt, 7, now + Duration::days(300)),
      comet("soon", std::nullopt, 9, now + Duration::days(20)), comet("mid", 8.0, std::nullopt, std::nullopt)};
  const auto names = [](const std::vector<CometEntry>& list) {
    std::string out;
    for (const CometEntry& entry : list) out += entry.shortName + " ";
    return out;
  };
  EXPECT_EQ(names(brightNowComets(comets, 12)), "bright mid faint ");
  // Upcoming comets go by peak date, not brightness: "soon" peaks at 9 and still comes before
  // "late" at 7. The bright list goes by current magnitude, smallest first.
  EXPECT_EQ(names(upcomingComets(comets, 12, now)), "soon late ");
}

}  // namespace
}  // namespace orvane::planning
