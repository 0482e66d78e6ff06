#include "planning/sky_events/core/conjunction_search.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

std::vector<double> days(int count) {
  std::vector<double> uts;
  for (int d = 0; d < count; ++d) uts.push_back(d);
  return uts;
}

// A separation falling and rising `slope` degrees a day around its least
// value `least` at `when`.
std::function<double(double)> vee(double least, double when, double slope) {
  return [=](double ut) { return least + slope * std::fabs(ut - when); };
}

TEST(ConjunctionSearchTest, DailyMinimaAreRefinedHourlyAndKeptBelowTheLimit) {
  const struct {
    const char* what;
    double least, when, slope, limit;
    int found;
    double ut;  // of the refined approach
  } cases[] = {
      // The day's sample reads 2.8; the hours reach 1.925 at 07:00 of day 4.
      {"refined below the limit", 1.9, 4.3, 3, 2, 1, 4 + 7.0 / 24},
      {"refined just above it", 2.1, 4.3, 3, 2, 0, 0},
      {"a day's minimum of 2.5 is refined", 1.9, 4.2, 3, 2, 1, 4 + 5.0 / 24},
      {"a day's minimum 2 degrees above the limit is not", 0.5, 4.3, 20, 2, 0, 0},
      {"planet pairs take their own limit", 3.4, 4.0, 0.5, 3.5, 1, 4},
      {"the first sample is never a minimum", 0.1, 0, 1, 2, 0, 0},
      {"nor the last", 0.1, 9, 1, 2, 0, 0},
  };
  for (const auto& c : cases) {
    const auto found = closeApproaches(days(10), vee(c.least, c.when, c.slope), c.limit);
    ASSERT_EQ(static_cast<int>(found.size()), c.found) << c.what;
    if (c.found == 1) {
      EXPECT_NEAR(found[0].ut, c.ut, 1e-9) << c.what;
      EXPECT_NEAR(found[0].separation, vee(c.least, c.when, c.slope)(c.ut), 1e-9) << c.what;
    }
  }
}

TEST(ConjunctionSearchTest, TheSampleStaysWhenNoHourIsStrictlyCloser) {
  // Flat around day 4: every hour equals the sample, so the sample's time stays.
  const auto flat = [](double ut) { return ut > 3.5 && ut < 5.5 ? 1.0 : 3.0; };
  const auto found = closeApproaches(days(10), flat, 2);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0].ut, 4);
  EXPECT_EQ(found[0].separation, 1.0);
}

TEST(ConjunctionSearchTest, TwoMinimaGiveTwoApproaches) {
  const auto twice = [](double ut) { return std::min(0.5 + 2 * std::fabs(ut - 2.3), 1.0 + 2 * std::fabs(ut - 7.6)); };
  const auto found = closeApproaches(days(10), twice, 2);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_LT(found[0].ut, found[1].ut);
}

}  // namespace
}  // namespace orvane::planning
