#include "home/sky_search/core/sky_search_result_row_layout.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

TEST(SkySearchResultRow, TheBarColourFollowsTheSunsAltitudeBandOnBothSidesOfEachLimit) {
  struct Case {
    double altitude;
    SunLightBand band;
    std::uint32_t colour;
  };
  for (const Case& c : {Case{6.0, SunLightBand::day, 0xFF6FB7F0}, Case{5.99, SunLightBand::lowSun, 0xFFFFB44F},
                        Case{-0.83, SunLightBand::lowSun, 0xFFFFB44F}, Case{-0.84, SunLightBand::twilight, 0xFF3E86E0},
                        Case{-6.0, SunLightBand::twilight, 0xFF3E86E0}, Case{-6.01, SunLightBand::night, 0xFF6B7180},
                        Case{45, SunLightBand::day, 0xFF6FB7F0}, Case{-40, SunLightBand::night, 0xFF6B7180}}) {
    SCOPED_TRACE(c.altitude);
    EXPECT_EQ(sunLightBandOf(c.altitude), c.band);
    EXPECT_EQ(sunLightBandColour(sunLightBandOf(c.altitude)), c.colour);
  }
}

TEST(SkySearchResultRow, TheEndTimeShowsFromTwoWholeMinutesOn) {
  EXPECT_FALSE(showsRangeEnd(0, 119'000));  // 1 min 59 s
  EXPECT_TRUE(showsRangeEnd(0, 120'000));
  EXPECT_FALSE(showsRangeEnd(0, 0));
}

TEST(SkySearchResultRow, ChipsThatFitKeepTheirWidthsWithGapsUpToSixteenElseShrinkByWeight) {
  const std::vector<ChipPlacement> wide = layOutChipRow(340, {100, 100, 100});
  ASSERT_EQ(wide.size(), 3u);
  EXPECT_DOUBLE_EQ(wide[0].x, 0);
  EXPECT_DOUBLE_EQ(wide[1].x, 116);
  EXPECT_DOUBLE_EQ(wide[2].x, 232);
  for (const ChipPlacement& chip : wide) EXPECT_DOUBLE_EQ(chip.width, 100);
  EXPECT_DOUBLE_EQ(wide[2].x + wide[2].width, 332) << "8 px left unused";

  const std::vector<ChipPlacement> snug = layOutChipRow(310, {100, 100, 100});
  EXPECT_DOUBLE_EQ(snug[1].x, 105) << "the gap below 16 shares the room left";

  const std::vector<ChipPlacement> narrow = layOutChipRow(250, {100, 100, 100});
  for (const ChipPlacement& chip : narrow) EXPECT_NEAR(chip.width, 83.33, 0.01);
  EXPECT_NEAR(narrow[1].x, 83.33, 0.01) << "no gaps";

  const std::vector<ChipPlacement> uneven = layOutChipRow(150, {100, 50});
  EXPECT_NEAR(uneven[0].width, 100, 1e-9);
  EXPECT_NEAR(uneven[1].width, 50, 1e-9);
  EXPECT_DOUBLE_EQ(uneven[1].x, 100) << "an exact fit has no gap";
  const std::vector<ChipPlacement> squeezed = layOutChipRow(120, {100, 50});
  EXPECT_NEAR(squeezed[0].width, 80, 1e-9);
  EXPECT_NEAR(squeezed[1].width, 40, 1e-9);

  const std::vector<ChipPlacement> single = layOutChipRow(300, {90});
  ASSERT_EQ(single.size(), 1u);
  EXPECT_DOUBLE_EQ(single[0].x, 0);
  EXPECT_TRUE(layOutChipRow(300, {}).empty());
}

}  // namespace
}  // namespace orvane::home
