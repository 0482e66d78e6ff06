/*
 * Checks the figures and texts shown around an offline download: time left, fraction done, region
 * centre, saved percentage, and the sheet's height and slide. The functions take plain values and
 * return a number, a text or an empty optional when there is nothing sensible to show. The last
 * test counts a region's map cells and elevation tiles through callbacks that stand for the stored
 * files, which gives the ratio that the percentage texts are made from.
 */
#include "user_data/offline_regions/core/offline_progress_text.h"

#include <gtest/gtest.h>

#include "user_data/offline_regions/core/offline_flow_step.h"
#include "user_data/offline_regions/core/offline_saved_ratio.h"

namespace orvane::user_data {
namespace {

// The arguments are items done, items in total, the estimate and the elapsed milliseconds. Without
// an estimate the rate so far is extended: 3000 ms for 12 items is 250 ms each, and 1000 items
// remain, so 250000 ms.
TEST(OfflineProgressTextTest, RemainingTimeFromTheEstimateOrTheRateSoFar) {
  EXPECT_EQ(remainingDownloadTime(12, 1012, std::nullopt, 3000), 250000) << "4 minutes 10 seconds";
  EXPECT_EQ(remainingDownloadTime(12, 1012, 7000, 3000), 7000) << "the controller's estimate";
  EXPECT_EQ(remainingDownloadTime(12, 1012, 0, 3000), 250000) << "an estimate of 0 is no estimate";
  EXPECT_EQ(remainingDownloadTime(11, 1012, std::nullopt, 3000), std::nullopt) << "11 items are too few";
  // No time has passed, so there is no rate to extend.
  EXPECT_EQ(remainingDownloadTime(12, 1012, std::nullopt, 0), std::nullopt);
  EXPECT_EQ(remainingDownloadTime(1012, 1012, 5000, 3000), std::nullopt) << "done";
  // A total of zero gives 0 and avoids the division; more items than the total stop at 1.
  EXPECT_EQ(offlineDownloadFraction(5, 0), 0);
  EXPECT_EQ(offlineDownloadFraction(5, 10), 0.5);
  EXPECT_EQ(offlineDownloadFraction(15, 10), 1);
}

TEST(OfflineProgressTextTest, CentresAndSavedPercentages) {
  // The centre is the mean of opposite edges: (-33.8 - 33.9376) / 2 = -33.8688, written without a
  // sign as 33.869°S. Zero takes N and E.
  EXPECT_EQ(regionCentreText({-33.8, -33.9376, 151.25, 151.1686}), "33.869°S, 151.209°E");
  EXPECT_EQ(regionCentreText({1, -1, 10, -10}), "0.000°N, 0.000°E") << "a zero centre";
  EXPECT_EQ(regionCentreText({1, 0, -10, -20}), "0.500°N, 15.000°W");
  // Percentages are cut, not rounded, so 0.456 reads 45 and 0.998 reads 99. From 0.999 on the row
  // counts as complete and reads 100, so the text and the complete mark change at the same ratio.
  const struct {
    double ratio;
    const char* percent;
    bool complete;
  } cases[] = {{0.9991, "100", true}, {0.999, "100", true}, {0.998, "99", false}, {0, "0", false}, {0.456, "45", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(savedRatioPercent(c.ratio), c.percent) << c.ratio;
    EXPECT_EQ(offlineHistoryRowComplete(c.ratio), c.complete) << c.ratio;
  }
  EXPECT_FALSE(offlineHistoryRowComplete(std::nullopt));
}

// The stored height (third argument) matters in the summary step, while a dragged height (second
// argument) wins over the step's own. On a screen of 1000 the tests meet an upper bound of 900 and
// a lower one of 180.
TEST(OfflineProgressTextTest, SheetHeightsByStepWithinTheirBounds) {
  const double screen = 1000;
  EXPECT_EQ(offlineSheetHeight(OfflineFlowStep::selectRegion, std::nullopt, 700, screen), 420);
  EXPECT_EQ(offlineSheetHeight(OfflineFlowStep::downloading, std::nullopt, 700, screen), 340);
  EXPECT_EQ(offlineSheetHeight(OfflineFlowStep::summary, std::nullopt, std::nullopt, screen), 600);
  EXPECT_EQ(offlineSheetHeight(OfflineFlowStep::summary, std::nullopt, 700, screen), 700);
  EXPECT_EQ(offlineSheetHeight(OfflineFlowStep::summary, std::nullopt, 5000, screen), 900) << "a stored height above the bound";
  EXPECT_EQ(offlineSheetHeight(OfflineFlowStep::selectRegion, 500, 700, screen), 500) << "the dragged height";
  EXPECT_EQ(draggedOfflineSheetHeight(420, -5000, screen), 900);
  EXPECT_EQ(draggedOfflineSheetHeight(420, 5000, screen), 180);
  // A positive drag goes down the screen and makes the sheet smaller: 420 - 20 = 400.
  EXPECT_EQ(draggedOfflineSheetHeight(420, 20, screen), 400);
  EXPECT_EQ(offlineSheetSlide(1, 800, 1000), OfflineSheetSlide{});
  EXPECT_EQ(offlineSheetSlide(0, 800, 1000), (OfflineSheetSlide{0, 0.5, -256, -420}));
}

TEST(OfflineProgressTextTest, SavedRatioCountsTheChosenCells) {
  // Half a degree inside one zoom-7 cell and one whole-degree tile.
  const OfflineRegion region{45.5, 45.2, 10.4, 10.1};
  EXPECT_EQ(offlineRegionCells(region, 7).size(), 1u);
  EXPECT_EQ(offlineRegionCells(region, 12).size(), 30u) << "x 2162-2166, y 1465-1470";
  // The callbacks answer for the stored files: the zoom-7 pack is present, the zoom-12 packs and
  // the elevation tile are not. The flags in the calls below are overview, detail and elevation.
  OfflineSavedRatioSources sources{.mapPacksCounted = true,
                                   .packExists = [](const common::TileKey& cell) { return cell.zoom == 7; },
                                   .elevationPresent = [](const common::DegreeCell&) { return false; }};
  EXPECT_EQ(offlineRegionSavedRatio(region, true, false, false, sources), 1.0);
  // One zoom-7 cell, 5 * 6 = 30 zoom-12 cells and one elevation tile make 32 parts, of which one
  // is stored.
  EXPECT_DOUBLE_EQ(*offlineRegionSavedRatio(region, true, true, true, sources), 1.0 / 32);
  EXPECT_EQ(offlineRegionSavedRatio(region, false, false, true, sources), 0.0) << "elevation alone";
  // Nothing to count gives no ratio, which differs from the 0.0 above, where something was counted
  // and none of it was stored.
  EXPECT_EQ(offlineRegionSavedRatio(region, false, false, false, sources), std::nullopt);
  sources.mapPacksCounted = false;
  EXPECT_EQ(offlineRegionSavedRatio(region, true, true, false, sources), std::nullopt) << "a style without packs";
}

}  // namespace
}  // namespace orvane::user_data
