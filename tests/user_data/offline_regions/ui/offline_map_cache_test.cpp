#include "user_data/offline_regions/ui/offline_map_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/geo/offline_pack_chunk.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/offline_download_area.h"
#include "map/engines/offline_download_controller.h"
#include "platform/core/preferences.h"
#include "support/task_runner.h"
#include "user_data/offline_regions/core/offline_saved_ratio.h"
#include "user_data/offline_regions/offline_region_history.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;

// Two areas in one zoom-7 cell: a wide one and a small one inside it.
const OfflineRegion kWide{45.5, 45.2, 10.4, 10.1};
// Shares the western edge of kWide. It is 0.05 degree wide, less than one zoom-12 column of about
// 0.088, so it touches at most two columns.
const OfflineRegion kSmall{45.45, 45.4, 10.15, 10.1};

class OfflineMapCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::instance().remove(kOfflineRegionHistoryKey);
    folder = geodata::mbtilesFolderFor("test_style");
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The job is process-wide; left running, it would block the deletions of the next test.
    map::offlineDownloadJob().setValue(std::nullopt);
    fs::remove_all(folder);
    platform::Preferences::instance().remove(kOfflineRegionHistoryKey);
    geodata::resetMbtilesStores();
  }
  // The key joins the cell with a level six above its own: zoom 7 goes with 13 and zoom 12 with
  // 18.
  fs::path pack(const common::TileKey& cell, const char* suffix = ".mbtiles") const {
    return folder / (common::chunkKeyText(cell, cell.zoom + 6) + suffix);
  }
  void touch(const fs::path& path) const { std::ofstream(path) << "pack"; }
  fs::path folder;
};

TEST_F(OfflineMapCacheTest, RemovingAnAreaKeepsThePacksAnotherAreaNeeds) {
  addOfflineRegionHistory(kWide, true, true, false, true, true);
  addOfflineRegionHistory(kSmall, true, true, false, true, true);
  const common::TileKey overview = offlineRegionCells(kWide, 7).front();
  const common::TileKey shared = offlineRegionCells(kSmall, 12).front();
  // Ends as the last detail cell of the wide area that the small one does not touch.
  common::TileKey wideOnly{};
  for (const common::TileKey& cell : offlineRegionCells(kWide, 12)) {
    const auto small = offlineRegionCells(kSmall, 12);
    if (std::find(small.begin(), small.end(), cell) == small.end()) wideOnly = cell;
  }
  for (const fs::path& path : {pack(overview), pack(shared), pack(wideOnly), pack(wideOnly, ".mbtiles-wal"),
                               pack(wideOnly, ".mbtiles-journal")}) {
    touch(path);
  }
  // The newest entry is at index 0, so the wide area, added first, is at 1.
  const OfflineRegionHistoryEntry wide = loadOfflineRegionHistory()[1];
  ASSERT_EQ(wide.region, kWide);
  orvane::testing::runTask(removeOfflineArea(wide));
  EXPECT_TRUE(fs::exists(pack(overview))) << "the small area needs the overview pack";
  EXPECT_TRUE(fs::exists(pack(shared)));
  EXPECT_FALSE(fs::exists(pack(wideOnly)));
  EXPECT_FALSE(fs::exists(pack(wideOnly, ".mbtiles-wal")));
  EXPECT_TRUE(fs::exists(pack(wideOnly, ".mbtiles-journal"))) << "not a pack file";
  ASSERT_EQ(loadOfflineRegionHistory().size(), 1u);
  EXPECT_EQ(loadOfflineRegionHistory()[0].region, kSmall);

  // Clearing looks at no area's needs: the packs spared above go too.
  orvane::testing::runTask(clearOfflineMapCache());
  EXPECT_FALSE(fs::exists(pack(overview)));
  EXPECT_FALSE(fs::exists(pack(shared)));
  EXPECT_EQ(loadOfflineRegionHistory().size(), 1u) << "clearing keeps the history";
  EXPECT_FALSE(map::mapCacheMaintenanceRunning());
}

TEST_F(OfflineMapCacheTest, NothingIsDeletedWhileADownloadRuns) {
  const common::TileKey overview = offlineRegionCells(kWide, 7).front();
  touch(pack(overview));
  map::offlineDownloadJob().setValue(map::OfflineDownloadJob{.done = 1, .total = 3});
  // The task's exception comes out of runTask().
  EXPECT_THROW(orvane::testing::runTask(clearOfflineMapCache()), map::OfflineClearingBlockedError);
  EXPECT_TRUE(fs::exists(pack(overview)));
  // A refused clearing must not leave the maintenance flag raised.
  EXPECT_FALSE(map::mapCacheMaintenanceRunning());
}

TEST_F(OfflineMapCacheTest, TheEstimateCountsTheCellsOfTheArea) {
  const OfflineDownloadEstimate estimate = orvane::testing::runTask(estimateOfflineDownload(kWide));
  EXPECT_EQ(estimate.overviewGrids, 1);
  // Five columns by six rows at zoom 12; at zoom 7 a column is 2.8 degrees wide, so one overview
  // grid holds the area.
  EXPECT_EQ(estimate.detailGrids, 30);
  EXPECT_EQ(estimate.elevationTiles, 1);
  EXPECT_EQ(estimate.lightPollutionTiles, 1);
  EXPECT_EQ(estimate.markers, 0) << "no marker source in this build of the test";
}

}  // namespace
}  // namespace orvane::user_data
