/*
 * Checks the text for the meteor time scale and for the accumulated meteor count.
 */
#include "viewfinder/sky/core/meteor_time_scale_text.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(MeteorTimeScaleTextTest, TensFromAHundredWholeFromTwoOneDecimalBelow) {
  // The unrounded scale picks the format, so 1.99 keeps its decimal as 2.0 and 99.6 becomes 100 by
  // whole rounding. Halves go up: 1.25 gives 1.3, 105 gives 110.
  const struct {
    double scale;
    const char* text;
  } cases[] = {
      {1, "1.0"},       {1.25, "1.3"},   {1.94, "1.9"},  {1.99, "2.0"},      {2, "2"},
      {37.5, "38"},     {99.4, "99"},    {99.6, "100"},  {100, "100"},       {104.9, "100"},
      {105, "110"},     {612.4, "610"},  {1e9, "1000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(meteorTimeScaleText(c.scale), c.text) << c.scale;
}

TEST(MeteorTimeScaleTextTest, TheAccumulatedCountCarriesAPlusAtItsCap) {
  EXPECT_EQ(meteorAccumulationCountText(0, false), "  \u00B7  0");
  EXPECT_EQ(meteorAccumulationCountText(137, false), "  \u00B7  137");
  EXPECT_EQ(meteorAccumulationCountText(300, true), "  \u00B7  300+");
}

}  // namespace
}  // namespace orvane::viewfinder
