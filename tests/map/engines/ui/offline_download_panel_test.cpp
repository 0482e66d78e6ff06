/*
 * Drives the offline download panel from its setup view to a finished, cancelled or unavailable
 * end. The panel turns a map area into cells of tiles and fetches them from a local server that
 * takes the place of the OpenStreetMap host. It publishes its progress and an outline on the home
 * map while it runs, and leaves a pack file behind on success. The host setting must be changed
 * before a panel is made, and the fixture restores it afterwards. The last test reaches the same
 * panel through the button in the layers sheet.
 */
#include "map/engines/ui/offline_download_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/offline_download_area.h"
#include "map/engines/offline_download_controller.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/regions/map_view_fixture.h"
#include "map/state/home_map_items.h"
#include "map/surface/home_map_choices.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using Response = orvane::testing::LocalHttpServer::Response;

// The length is given so that it does not depend on the literal's content: 8 bytes of PNG
// signature and 6 of "-tile-" make 14. This start is enough for the body to be accepted as a tile.
const std::string kPng("\x89PNG\r\n\x1a\n-tile-", 14);

// The panel over a small region of the OpenStreetMap style, whose host is
// the local server.
class OfflineDownloadPanelTest : public testing::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    geodata::resetMbtilesStores();
    saved_ = tileHostSettings();
    tileHostSettings().osm = server.url("/osm");
    // Serves the tile 7/64/45 and everything below it down to zoom 13. Each level doubles both
    // axes, so zoom 8 has x 128 to 129 and y 90 to 91, and the seven levels together hold 1 + 4 +
    // 16 + 64 + 256 + 1024 + 4096 = 5461 tiles.
    for (int z = 7; z <= 13; ++z) {
      for (int x = 0; x < (1 << (z - 7)); ++x) {
        for (int y = 0; y < (1 << (z - 7)); ++y) {
          const std::string path = "/osm/" + std::to_string(z) + "/" + std::to_string(64 * (1 << (z - 7)) + x) + "/" +
                                   std::to_string(45 * (1 << (z - 7)) + y) + ".png";
          // Exactly one tile, 8/129/91, answers with status 200 but a body that is no image. It
          // must be counted as failed without stopping the rest.
          const bool broken = x == 1 && y == 1 && z == 8;
          // The broken mark is copied for each route, while the delay is read through this at each
          // request, so a test can set it after the routes exist.
          server.route("GET", path, [this, broken](const orvane::testing::RecordedRequest&) {
            return Response{.body = broken ? "<html>" : kPng, .delay = delay};
          });
        }
      }
    }
  }
  void TearDown() override {
    tileHostSettings() = saved_;
    geodata::resetMbtilesStores();
    MapViewTest::TearDown();
  }
  // The area is small enough to lie inside the single zoom 7 tile 64/45, so the overview needs one
  // cell. Pausing only 1 ms keeps the broken tile from holding up the test.
  OfflineDownloadPanel* show(std::optional<HomeMapStyle> style = HomeMapStyle::osm) {
    auto* panel = new OfflineDownloadPanel(home, style, "OpenStreetMap", {.south = 47.0, .west = 0.01, .north = 47.02, .east = 0.02},
                                           {.tilesInFlight = 4, .tilesPerTransaction = 50, .timing = {1000ms, 1000ms, 1ms}});
    navigator->push(std::make_unique<platform::ui::PageRoute>(panel));
    settle();
    return panel;
  }
  // Looks a child up by type and object name, and puts the name in the failure text so that a
  // renamed widget is easy to find.
  template <typename T>
  static T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  orvane::testing::LocalHttpServer server;
  std::chrono::milliseconds delay{0};

 private:
  TileHostSettings saved_;
};

TEST_F(OfflineDownloadPanelTest, OffersTheTiersWithTheirTileCountThenDownloads) {
  OfflineDownloadPanel* panel = show();
  EXPECT_EQ(child<QLabel>(panel, "title")->text(), "Offline setup");
  EXPECT_EQ(child<QLabel>(panel, "tiles")->text(), "0 of 5461 tiles");
  // Ticking detail adds a second cell of 5461 tiles, which makes 10922. It is unticked again below
  // so that the download covers only the tiles the server has routes for.
  child<QCheckBox>(panel, "detail")->click();
  settle();
  EXPECT_EQ(child<QLabel>(panel, "tiles")->text(), "0 of 10922 tiles") << "one detail cell more";
  child<QCheckBox>(panel, "detail")->click();
  settle();
  EXPECT_TRUE(window->grab().save(snapshotPath("offline_download_setup")));

  QTest::mouseClick(child<QPushButton>(panel, "start"), Qt::LeftButton);
  // There is no download object before the start button has taken effect, so it is waited for
  // before anything reads its progress.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return panel->download() != nullptr; }, 10s));
  settle();
  EXPECT_EQ(child<QLabel>(panel, "title")->text(), "Downloading");
  EXPECT_TRUE(child<QPushButton>(panel, "cancel")->isVisible());
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return panel->download()->progress().value().state == OfflineDownloadState::finished; }, 60s));
  settle();
  // The failed tile counts as done as well, so the number reaches the full 5461 and the failure is
  // told on a line of its own.
  EXPECT_EQ(child<QLabel>(panel, "tiles")->text(), "5461 of 5461 tiles");
  EXPECT_EQ(child<QLabel>(panel, "failed")->text(), "1 tile could not be downloaded.");
  EXPECT_EQ(child<QLabel>(panel, "outcome")->text(), "Download finished.");
  EXPECT_TRUE(child<QPushButton>(panel, "close")->isVisible());
  EXPECT_TRUE(window->grab().save(snapshotPath("offline_download_finished")));
  // The file name is the cell written in hex: 07 for the zoom, 0040 for x 64 and 002D for y 45.
  const auto pack = geodata::mbtilesFolderFor("osm") / "070040002D.mbtiles";
  EXPECT_TRUE(std::filesystem::exists(pack));
  // The published progress ends with the pack's path; the outline is gone.
  const std::optional<OfflineDownloadJob>& job = offlineDownloadJob().value();
  ASSERT_TRUE(job.has_value());
  EXPECT_EQ(job->done, 5461);
  EXPECT_EQ(job->failed, 1);
  EXPECT_EQ(job->endStatus, pack.string());
  EXPECT_TRUE(job->complete());
  EXPECT_FALSE(homeMapItems().overlayShapes().contains(kOfflineDownloadingOverlayOwner));
}

TEST_F(OfflineDownloadPanelTest, ACancelledDownloadSaysSo) {
  // Four tiles at a time with 20 ms each would take about 27 s for 5461 tiles, so the download is
  // surely still running when cancel is pressed.
  delay = 20ms;
  OfflineDownloadPanel* panel = show();
  QTest::mouseClick(child<QPushButton>(panel, "start"), Qt::LeftButton);
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return panel->download() != nullptr && panel->download()->progress().value().tilesDone > 8; }, 10s));
  settle();
  EXPECT_TRUE(window->grab().save(snapshotPath("offline_download_running")));
  // The pack being fetched is outlined on the home map while it runs.
  EXPECT_TRUE(homeMapItems().overlayShapes().contains(kOfflineDownloadingOverlayOwner));
  QTest::mouseClick(child<QPushButton>(panel, "cancel"), Qt::LeftButton);
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return panel->download()->progress().value().state == OfflineDownloadState::cancelled; }, 10s));
  settle();
  EXPECT_EQ(child<QLabel>(panel, "outcome")->text(), "Download cancelled.");
  EXPECT_FALSE(offlineDownloadJob().value().has_value()) << "a cancelled download takes its progress away";
  // The unfinished pack carries the ending .part, and cancelling must remove it.
  EXPECT_FALSE(std::filesystem::exists(geodata::mbtilesFolderFor("osm") / "070040002D.mbtiles.part"));
}

TEST_F(OfflineDownloadPanelTest, AStyleWithoutTilesToKeepSaysSo) {
  // With an empty host the style has no address to fetch from. The panel then shows its outcome at
  // once and hides the controls for choosing and starting.
  tileHostSettings().osm.clear();
  OfflineDownloadPanel* panel = show();
  EXPECT_EQ(child<QLabel>(panel, "outcome")->text(), "This map style cannot be kept offline.");
  EXPECT_FALSE(child<QPushButton>(panel, "start")->isVisible());
  EXPECT_FALSE(child<QCheckBox>(panel, "overview")->isVisible());
  EXPECT_TRUE(window->grab().save(snapshotPath("offline_download_unavailable")));
}

TEST(OfflineRegionAroundTest, SpansTheViewportAroundTheTarget) {
  // At zoom 2 the world is 4 tiles of 256 pixels, or 1024, wide. A view of 512 pixels covers half
  // of it, so 180 degrees around the target. The latitudes are not 45 because Mercator stretches
  // towards the poles: a quarter of the map's height from the equator is 66.51 degrees.
  const common::GeoBox box = offlineRegionAround(0, 0, 2, 512, 512);
  EXPECT_NEAR(box.west, -90, 1e-9);
  EXPECT_NEAR(box.east, 90, 1e-9);
  EXPECT_NEAR(box.north, 66.51326, 1e-4);
  EXPECT_NEAR(box.south, -66.51326, 1e-4);
  // At zoom 0 the world is 256 pixels wide, far less than the 4096 of the view, so the west edge
  // would lie beyond the map.
  const common::GeoBox world = offlineRegionAround(10, 10, 0, 4096, 4096);
  EXPECT_NEAR(world.west, -180, 1e-9) << "clamped to the map";
}

}  // namespace
}  // namespace orvane::map

#include <QToolButton>
#include <QVBoxLayout>

#include "map/surface/ui/layers_sheet_sections.h"

namespace orvane::map {
namespace {

// The user's path: the layers sheet's tile sources header has a download
// button beside the style's cache reset.
TEST_F(OfflineDownloadPanelTest, TheTileSourcesHeaderOpensTheDownloadOfTheShownStyle) {
  // The choices are set before the section is built, so that its header already belongs to the
  // OpenStreetMap style.
  homeMapProviderChoice().setValue(HomeMapProvider::raster);
  rasterStyleChoice().setValue(HomeMapStyle::osm);
  auto* column = new QVBoxLayout(home);
  column->addWidget(buildMapTypeSection(home));
  column->addStretch(1);
  settle();
  auto* button = home->findChild<QToolButton*>("style_offline_download");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(window->grab().save(snapshotPath("layers_tile_sources_header")));
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  auto* panel = window->findChild<OfflineDownloadPanel*>("offline_download_panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->findChild<QLabel*>("area")->text(), "Selected area · OpenStreetMap");
  EXPECT_TRUE(window->grab().save(snapshotPath("offline_download_dialog")));
  QTest::mouseClick(panel->findChild<QPushButton*>("close"), Qt::LeftButton);
  settle();
  // Closing must delete the panel and not just hide it, since a hidden one would still be found by
  // name.
  EXPECT_EQ(window->findChild<OfflineDownloadPanel*>("offline_download_panel"), nullptr);
  // The provider and style choices are shared by the process and are put back for later tests.
  resetHomeMapChoicesForTesting();
}

}  // namespace
}  // namespace orvane::map
