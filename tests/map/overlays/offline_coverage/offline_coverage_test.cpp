/*
 * Checks how downloaded map packs and elevation tiles become coverage cells on the home map. Tests
 * create tiny files whose names carry the tile position, run a scan or refresh over those folders,
 * and read the published polygons back from the shared map items under one owner key per overlay.
 * Updates are asynchronous, so two tests also check that an outdated or hidden update leaves
 * nothing behind.
 */
#include "map/overlays/offline_coverage/offline_coverage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "map/state/home_map_controller.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"

namespace orvane::map {
namespace {

namespace fs = std::filesystem;
using testing::runTask;

// The temporary stream closes at the end of the statement, so the file is complete before a scan
// looks at it.
void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

class OfflineCoverageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    root_ = testing::testHome() / "coverage";
  }
  void TearDown() override { HomeMapController::instance().resetForTesting(); }

  // The folder callbacks capture the fixture, so a coverage object must not outlive it. The
  // "missing" folder is never created, which makes scans cope with an absent one.
  OfflineCoverage::Sources sources(std::optional<HomeMapStyle> style) {
    return {
        .satelliteStyle = [style] { return style; },
        .packFolder = [this](HomeMapStyle s) { return root_ / "mbtiles" / std::string(styleId(s)); },
        .elevationFolders = [this] { return std::vector{root_ / "hgt", root_ / "srtm90", root_ / "missing"}; },
    };
  }

  // Null means that the owner has no entry at all, which is how a removed overlay looks. The
  // pointer leads into the shared items, so it must not be used after the overlay is hidden or
  // replaced.
  const std::vector<MapPolygon>* shapesOf(const char* owner) {
    const auto& shapes = homeMapItems().overlayShapes();
    const auto found = shapes.find(owner);
    return found == shapes.end() ? nullptr : &found->second.polygons;
  }

  fs::path root_;
};

TEST_F(OfflineCoverageTest, OnlyPlainUpperCaseTileNamesCountAndATileInTwoFoldersOnce) {
  for (const char* name : {"N46E007.hgt", "S03W060.hgt", "n46e008.hgt", "N46E07.hgt", "N46E009.hgt.zip", "N47E010.txt"})
    touch(root_ / "hgt" / name);
  touch(root_ / "srtm90" / "N46E007.hgt");
  touch(root_ / "srtm90" / "N10E010.hgt");
  const auto tiles = scanOfflineElevationTiles({root_ / "hgt", root_ / "srtm90", root_ / "missing"});
  const std::vector<std::pair<int, int>> expected{{46, 7}, {-3, -60}, {10, 10}};
  EXPECT_EQ(tiles, expected);
}

TEST_F(OfflineCoverageTest, RefreshPublishesPackCellsByBandAndElevationCells) {
  const auto packs = root_ / "mbtiles" / "googleSatellite";
  for (const char* name : {"07006A0031.mbtiles", "12006A0031.mbtiles", "15006A0031.mbtiles", "13006A0031.mbtiles",
                           "07006A0031.mbtiles-wal", "short.mbtiles"})
    touch(packs / name);
  touch(root_ / "hgt" / "N46E007.hgt");
  OfflineCoverage coverage(sources(HomeMapStyle::googleSatellite));
  runTask(coverage.refreshOfflineCoverage());

  EXPECT_TRUE(coverage.shown().value());
  const auto* cells = shapesOf(OfflineCoverage::kMapCoverageOwner);
  ASSERT_NE(cells, nullptr);
  ASSERT_EQ(cells->size(), 3u);
  // The name 07006A0031 splits into zoom 07 and two hexadecimal tile numbers: 006A is 106 and 0031
  // is 49.
  EXPECT_EQ((*cells)[0].id, "offline_grid_7_106_49");
  EXPECT_EQ((*cells)[0].strokeColour, 0xDB00ACC1u);
  EXPECT_EQ((*cells)[0].fillColour, 0x1F00ACC1u);
  // The mask drops the alpha byte, so only the colour of the zoom band is compared.
  EXPECT_EQ((*cells)[1].strokeColour & 0xFFFFFFu, 0xFB8C00u);
  EXPECT_EQ((*cells)[2].strokeColour & 0xFFFFFFu, 0xE53935u);
  EXPECT_EQ((*cells)[0].drawingOrder, 904);

  const auto* elevation = shapesOf(OfflineCoverage::kElevationCoverageOwner);
  ASSERT_NE(elevation, nullptr);
  ASSERT_EQ(elevation->size(), 1u);
  const auto& cell = (*elevation)[0];
  EXPECT_EQ(cell.id, "offline_elev_46_7");
  // N46E007 names the south-west corner of a one-degree cell. The ring starts at the north-west
  // corner and ends at the south-west one, without repeating its first point.
  EXPECT_EQ(cell.outerRing.front(), (common::GeoPoint{47, 7}));
  EXPECT_EQ(cell.outerRing.back(), (common::GeoPoint{46, 7}));
  EXPECT_EQ(cell.drawingOrder, 902);

  coverage.hideOfflineCoverage();
  EXPECT_FALSE(coverage.shown().value());
  EXPECT_EQ(shapesOf(OfflineCoverage::kMapCoverageOwner), nullptr);
  EXPECT_EQ(shapesOf(OfflineCoverage::kElevationCoverageOwner), nullptr);
}

TEST_F(OfflineCoverageTest, TheLastMapCoverageUpdateWins) {
  touch(root_ / "mbtiles" / "osm" / "0700010001.mbtiles");
  touch(root_ / "mbtiles" / "esriWorldImagery" / "0700020002.mbtiles");
  OfflineCoverage coverage(sources(std::nullopt));
  // Set by hand, because refreshOfflineCoverage(), which turns it on, is not used here.
  coverage.shown().setValue(true);
  auto first = coverage.updateOfflineMapCoverage(HomeMapStyle::osm);
  auto second = coverage.updateOfflineMapCoverage(HomeMapStyle::esriWorldImagery);
  // Awaited in reverse, so the older update gets the last chance to publish and still must not
  // replace the newer cells.
  runTask(std::move(second));
  runTask(std::move(first));
  const auto* cells = shapesOf(OfflineCoverage::kMapCoverageOwner);
  ASSERT_NE(cells, nullptr);
  ASSERT_EQ(cells->size(), 1u);
  EXPECT_EQ((*cells)[0].id, "offline_grid_7_2_2");
}

TEST_F(OfflineCoverageTest, WithoutASatelliteStyleOrTilesTheOverlaysGo) {
  // Old shapes are planted under both owners, so the test shows that a refresh with nothing to
  // draw removes them.
  homeMapItems().setOverlayShapes(OfflineCoverage::kMapCoverageOwner, {}, {MapPolygon{.id = "old"}});
  homeMapItems().setOverlayShapes(OfflineCoverage::kElevationCoverageOwner, {},
                                                 {MapPolygon{.id = "old"}});
  OfflineCoverage coverage(sources(std::nullopt));
  runTask(coverage.refreshOfflineCoverage());
  EXPECT_EQ(shapesOf(OfflineCoverage::kMapCoverageOwner), nullptr);
  EXPECT_EQ(shapesOf(OfflineCoverage::kElevationCoverageOwner), nullptr);
}

TEST_F(OfflineCoverageTest, ElevationCellsAreNotPublishedOnceTheCoverageIsHidden) {
  touch(root_ / "hgt" / "N46E007.hgt");
  OfflineCoverage coverage(sources(std::nullopt));
  auto update = coverage.updateOfflineElevationCoverage();
  // Hidden after the update was started but before it is awaited, so the tile on disk must not
  // bring the overlay back.
  coverage.hideOfflineCoverage();
  runTask(std::move(update));
  EXPECT_EQ(shapesOf(OfflineCoverage::kElevationCoverageOwner), nullptr);
}

}  // namespace
}  // namespace orvane::map
