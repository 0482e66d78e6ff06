/*
 * Checks how planned exposure rows become card rows and how those are split into pages.
 * exposureCardRows matches rows with altitudes and change flags by index, paginateExposureCards
 * fills pages by row height, and bracketFrames expands a bracket into its shots. Heights, page
 * breaks and texts are pinned exactly, so a layout change shows up here as a changed number.
 */
#include "planning/eclipse_planner/exports/core/exposure_card_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "planning/eclipse_planner/exports/core/eclipse_exposure_csv.h"

namespace orvane::planning {
namespace {

// Zero frames leaves the bracket and its reference unset. Otherwise the frames lie one stop apart,
// so 5 frames span 4 stops, around a reference of 1/60 s that differs from the planned 1/250 s.
EclipseExposureRow rowWithBracket(int frames) {
  EclipseExposureRow row;
  row.time = base::DateTime::utc(2026, 8, 12, 18);
  row.ev = 10;
  row.exposure = {400, 8, 1.0 / 250, 0};
  if (frames > 0) {
    row.bracket = EclipseBracketSpec{frames, 1, frames - 1.0, true};
    row.bracketBaseExposure = ExposureTriple{400, 8, 1.0 / 60, 0};
  }
  return row;
}

TEST(ExposureCardLayoutTest, RowHeightsFollowTheBracketFrames) {
  EXPECT_EQ(eclipseRowHeight(std::nullopt), 84);
  EXPECT_EQ(eclipseRowHeight(EclipseBracketSpec{5, 1, 4, true}), 192);
  EXPECT_EQ(eclipseRowHeight(EclipseBracketSpec{3, 1, 2, true}), 148);
}

TEST(ExposureCardLayoutTest, TwentyOnePlainRowsTakeTwoPages) {
  // 20 × 84 = 1680 fits; a 21st row would make 1764, over 1742.
  for (const auto& [count, pages, lastPage] : {std::tuple{20, 1U, 20U}, std::tuple{21, 2U, 1U}}) {
    std::vector<EclipseExposureRow> rows(count, rowWithBracket(0));
    const auto laidOut = paginateExposureCards(exposureCardRows(rows, {}, {}, true, 5));
    ASSERT_EQ(laidOut.size(), pages) << count;
    EXPECT_EQ(laidOut.back().size(), lastPage) << count;
  }
  EXPECT_TRUE(paginateExposureCards({}).empty());
}

TEST(ExposureCardLayoutTest, ARowTallerThanAPageStillGetsOne) {
  ExposureCardRow tall;
  // The heights above grow by 22 for a frame (148 for three, 192 for five), so 99 frames alone
  // need 2178, more than the 1742 a page holds.
  tall.bracket = EclipseBracketSpec{99, 0.3, 29.4, true};
  const auto pages = paginateExposureCards({tall, tall, ExposureCardRow{}});
  ASSERT_EQ(pages.size(), 3U);
  EXPECT_EQ(pages[0].size(), 1U);
  EXPECT_EQ(pages[2].size(), 1U);
}

TEST(ExposureCardLayoutTest, BelowHorizonRowsNeverShowABracket) {
  std::vector<EclipseExposureRow> rows = {rowWithBracket(5), rowWithBracket(5), rowWithBracket(5)};
  rows[0].label = "C2";
  rows[0].subLabel = "diamond ring";
  rows[1].label = "C3";
  // An altitude of exactly 0 is the edge case and counts as below the horizon.
  const double altitudes[] = {20, 0, std::nan("")};
  const RowChangeFlags changes[] = {{}, {false, false, true, true}};
  const auto cards = exposureCardRows(rows, altitudes, changes, true, 5);
  ASSERT_EQ(cards.size(), 3U);
  EXPECT_FALSE(cards[0].belowHorizon);
  ASSERT_TRUE(cards[0].bracket);
  EXPECT_EQ(cards[0].bracket->frames, 5);
  EXPECT_EQ(cards[0].label, "C2 · diamond ring");
  EXPECT_TRUE(cards[1].belowHorizon);
  EXPECT_FALSE(cards[1].bracket);
  EXPECT_EQ(cards[1].label, "C3");
  EXPECT_TRUE(cards[1].changes.shutterChanged);
  EXPECT_TRUE(cards[1].changes.isoChanged);
  EXPECT_FALSE(cards[1].changes.apertureChanged);
  EXPECT_FALSE(cards[2].belowHorizon);  // an unknown altitude counts as above
  EXPECT_FALSE(cards[2].changes.shutterChanged);  // past the change records: unchanged
  EXPECT_EQ(cards[2].label, "");
  // The same first row, with the sun up, loses its bracket once brackets are switched off.
  EXPECT_FALSE(exposureCardRows(rows, altitudes, changes, false, 5)[0].bracket);
}

TEST(ExposureCardLayoutTest, FiveFrameBracketMembersAndTheirTexts) {
  const auto frames = bracketFrames(EclipseBracketSpec{5, 1, 4, true}, ExposureTriple{400, 8, 1.0 / 60, 0});
  ASSERT_EQ(frames.size(), 5U);
  // The shutter is 1/60 times two to the offset, brought to a standard speed: offset -2 gives
  // 1/240, expected as 1/250.
  const double shutters[] = {1.0 / 250, 1.0 / 125, 1.0 / 60, 1.0 / 30, 1.0 / 15};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(frames[i].k, i - 2);
    EXPECT_DOUBLE_EQ(frames[i].offset, i - 2.0);
    EXPECT_DOUBLE_EQ(frames[i].shutterSeconds, shutters[i]);
  }
  EXPECT_EQ(cardBracketOffsetText(0), "0 EV");
  EXPECT_EQ(cardBracketOffsetText(1.3), "+1.3 EV");
  // The minus is U+2212, not a hyphen. The escape ends after four digits, so the 0 belongs to the
  // number.
  EXPECT_EQ(cardBracketOffsetText(-0.7), "\u22120.7 EV");
}

}  // namespace
}  // namespace orvane::planning
