/*
 * Checks how a set of content choices and tile counts becomes the size shown on the download
 * button. An estimate holds counts, downloadSizeBytes turns the counts of the chosen content into
 * bytes, and formatDownloadSize writes those bytes in GB, MB or KB. The label joins the two and
 * drops the size when there is nothing to show. The remaining cases cover which choices count as
 * content and which choices the summary starts from.
 */
#include "user_data/offline_regions/core/offline_download_estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::user_data {
namespace {

// The flags go by position in the order of the selection's fields: overview, detail, markers-only
// limit, elevation, markers, light pollution. Two swapped arguments would still compile, so check
// the order when a field is added.
OfflineContentSelection only(bool ov, bool dt, bool mo, bool el, bool mk, bool lp) { return {ov, dt, mo, el, mk, lp}; }

// The unit is picked from the raw byte count and the number is rounded afterwards. That is why one
// byte below 2^30 reads 1024 MB and not 1.0 GB. Gigabytes keep one decimal, the smaller units
// none.
TEST(OfflineDownloadEstimateTest, SizesAreWrittenInTheirUnitOnBothSidesOfEachStep) {
  const struct {
    double bytes;
    const char* text;
  } cases[] = {
      {1073741824, "1.0 GB"},      // exactly 2^30
      {1073741823, "1024 MB"},     // just below: megabytes, rounded
      {1610612736, "1.5 GB"},
      {1048576, "1 MB"},           // exactly 2^20
      {1048575, "1024 KB"},        // just below
      {1536, "2 KB"},              // a half rounds away from zero
      {0, "0 KB"},
      {2 * 5461.0 * 22528, "235 MB"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatDownloadSize(c.bytes), c.text) << c.bytes;
}

TEST(OfflineDownloadEstimateTest, TheButtonCountsOnlyTheChosenContent) {
  // Each count is different, so a size taken from the wrong field gives a wrong total. The 50
  // markers must add no bytes at all.
  const OfflineDownloadEstimate estimate{.overviewGrids = 2, .detailGrids = 10, .detailGridsWithMarkers = 3,
                                         .elevationTiles = 4, .markers = 50, .lightPollutionTiles = 6};
  const struct {
    const char* name;
    OfflineContentSelection selection;
    double bytes;
  } cases[] = {
      {"overview only", only(true, false, false, false, false, false), 2 * 5461.0 * 22528},
      {"detail", only(false, true, false, false, false, false), 10 * 5461.0 * 22528},
      {"detail near markers", only(false, true, true, false, false, false), 3 * 5461.0 * 22528},
      {"markers only without detail", only(false, false, true, false, false, false), 0},
      {"elevation", only(false, false, false, true, false, false), 4 * 2726297.6},
      {"markers add nothing", only(false, false, false, false, true, false), 0},
      {"light pollution", only(false, false, false, false, false, true), 6 * 18432.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(downloadSizeBytes(estimate, c.selection), c.bytes);
  }
  // The counts left out are zero. Two overview grids make 2 * 5461 * 22528 = 246050816 bytes,
  // which is 234.65 MB and rounds to 235.
  const OfflineDownloadEstimate two{.overviewGrids = 2};
  EXPECT_EQ(downloadButtonLabel("Download", two, only(true, false, false, false, false, false)), "Download (≈ 235 MB)");
  // A selection of zero bytes gives the bare label, not one with 0 KB, and so does an estimate
  // that is not there yet.
  EXPECT_EQ(downloadButtonLabel("Download", two, only(false, false, false, false, true, false)), "Download");
  EXPECT_EQ(downloadButtonLabel("Download", std::nullopt, OfflineContentSelection{}), "Download");
  // The flag is the markers-only limit: true picks the 3 grids near markers, false all 10.
  EXPECT_EQ(detailGridCount(estimate, true), 3);
  EXPECT_EQ(detailGridCount(estimate, false), 10);
}

// The markers-only flag narrows the detail maps and brings no content of its own, so alone it
// counts as nothing selected. Each other flag is enough by itself.
TEST(OfflineDownloadEstimateTest, AnyContentNeedsMoreThanTheMarkersOnlyBox) {
  const struct {
    OfflineContentSelection selection;
    bool any;
  } cases[] = {
      {only(false, false, false, false, false, false), false},
      {only(false, false, false, false, false, true), true},
      {only(false, false, true, false, false, false), false},
      {only(true, false, false, false, false, false), true},
      {only(false, true, false, false, false, false), true},
      {only(false, false, false, true, false, false), true},
      {only(false, false, false, false, true, false), true},
  };
  for (const auto& c : cases) EXPECT_EQ(hasAnyContentSelected(c.selection), c.any);
}

TEST(OfflineDownloadEstimateTest, TheSummaryOpensWithTheEntryThenTheLastChoiceThenEverything) {
  // The entry sets two flags against their defaults and leaves the rest, so the result shows both
  // its own choices and its defaults.
  OfflineRegionHistoryEntry entry{.region = {1, 0, 1, 0}};
  entry.overviewMaps = false;
  entry.detailMarkersOnly = true;
  // Differs from the entry in every flag but the last two, so a value leaking from the last choice
  // into the entry's result would show.
  const OfflineContentSelection last = only(true, false, false, false, true, false);
  EXPECT_EQ(initialContentSelection(entry, last), only(false, true, true, true, true, true))
      << "the entry's choices win, with light pollution on";
  EXPECT_EQ(initialContentSelection(std::nullopt, last), last);
  // With neither an entry nor a last choice, everything is on except the markers-only limit, which
  // would take detail away.
  EXPECT_EQ(initialContentSelection(std::nullopt, std::nullopt), only(true, true, false, true, true, true));
}

}  // namespace
}  // namespace orvane::user_data
