/*
 * Checks two helpers for the year view: whole-degree text, and the test of whether a run of peak
 * nights fills the year.
 */
#include "planning/deep_sky/core/year_visibility_texts.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(YearVisibilityTexts, WholeDegreesUseTheMinusSign) {
  // Halves round away from zero (−17.5 gives −18°), and a value that rounds to zero loses its sign
  // (−0.4 gives 0°).
  const struct {
    double value;
    const char* text;
  } cases[] = {{20, "20°"}, {-18, "−18°"}, {-4, "−4°"}, {0, "0°"}, {-0.4, "0°"}, {19.6, "20°"}, {-17.5, "−18°"}};
  for (const auto& c : cases) EXPECT_EQ(formatWholeDegrees(c.value), c.text) << c.value;
}

TEST(YearVisibilityTexts, APeakRunSpansTheYearOnlyWhenItCoversEveryNight) {
  // Both ends are night indices and belong to the run, so 0 to 364 is 365 nights; an end before
  // the start wraps past the last night.
  const auto year = [](int nights, int start, int end) {
    NightTargetYear visibility;
    visibility.nights.resize(nights);
    visibility.peakInDarkness = 60;
    visibility.peakStart = start;
    visibility.peakEnd = end;
    return visibility;
  };
  EXPECT_TRUE(peakRunSpansYear(year(365, 0, 364)));
  EXPECT_TRUE(peakRunSpansYear(year(365, 120, 119)));   // wrapped all the way round
  EXPECT_FALSE(peakRunSpansYear(year(365, 120, 118)));  // one night short
  EXPECT_FALSE(peakRunSpansYear(year(366, 0, 364)));
  EXPECT_FALSE(peakRunSpansYear(year(365, 360, 5)));    // a wrapped run of 11 nights
  EXPECT_FALSE(peakRunSpansYear(year(365, -1, -1)));    // no peak
  EXPECT_FALSE(peakRunSpansYear(NightTargetYear{}));
}

}  // namespace
}  // namespace orvane::planning
