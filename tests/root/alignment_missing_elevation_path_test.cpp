// The find-dates search of the running app while the elevation tile service
// fails: the home page, the ephemeris page's Alignment tab, its search tile,
// the dialog that names the missing tiles, and its Retry once the service
// answers.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <memory>

#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/elevation_services.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "home/sky_search/sky_search_service.h"
#include "map/pins/camera_height_state.h"
#include "platform/core/preferences.h"
#include "root/main_tool_paths.h"
#include "support/gzip_writer.h"
#include "support/hgt_fixture.h"
#include "support/local_http_server.h"
#include "support/tar_writer.h"
#include "user_data/offline_regions/offline_flow_state.h"
#include "user_data/offline_regions/ui/offline_flow_sheet.h"

namespace orvane::root {
namespace {

class AlignmentMissingElevationPathTest : public MainToolPathsTest {
 protected:
  QSize viewSize() const override { return {900, 900}; }

  void SetUp() override {
    previousOfflineTest_ = common::setDeviceOfflineTest([] { return false; });
    common::refreshOnlineFlag();
    geodata::clearHgtMemoryCaches();
    // A flat tile at sea level for any name once the service answers; 503 before.
    const auto tile = std::make_shared<const std::string>(testing::hgtTileBytes([](int, int) { return 0; }));
    server_.route("GET", "/API/index.php", [this, tile](const testing::RecordedRequest& request) {
      if (!answering_) return testing::LocalHttpServer::Response{.status = 503};
      const std::string name = request.query.substr(request.query.rfind('=') + 1);
      return testing::LocalHttpServer::Response{.body = testing::gzipOf(testing::tarOf(name + ".hgt", *tile))};
    });
    platform::Preferences::instance().setString(geodata::kHgtTileBaseUrlKey, server_.baseUrl());
    MainToolPathsTest::SetUp();
  }
  void TearDown() override {
    home::SkySearchService::instance().clearSkySearch();
    map::cameraPinLocation().setValue(std::nullopt);
    map::setCameraGroundElevation(std::nullopt);
    map::sceneHeight().setValue(std::nullopt);
    MainToolPathsTest::TearDown();
    platform::Preferences::instance().remove(geodata::kHgtTileBaseUrlKey);
    geodata::clearHgtMemoryCaches();
    common::setDeviceOfflineTest(std::move(previousOfflineTest_));
    common::refreshOnlineFlag();
  }

  // Places the camera pin south of the scene pin and runs the find-dates
  // search from the search tile; the dialog it ends in, or null.
  QWidget* searchWithoutElevation(planning::AlignmentTab* tab) {
    // The scene pin stands at 46.02° N 7.95° E; the camera 4.4 km south, in the tile below.
    map::sceneHeight().setValue(30.0);
    map::cameraPinLocation().setValue(common::GeoPoint{45.98, 7.95});
    map::setCameraGroundElevation(std::nullopt);
    planning::alignmentState().mode = planning::AlignMode::byCamera;
    planning::alignmentState().datesTarget = planning::AlignDatesBody::moon;
    tab->rebuild();
    if (!settleUntil([&] { return tab->isVisible(); })) return nullptr;
    QWidget* search = tileView(tab, QStringLiteral("ephemeris.alignment.search"));
    if (search == nullptr) return nullptr;
    QTest::mouseClick(search, Qt::LeftButton);
    return shownDialog();
  }

  QWidget* shownDialog() {
    QWidget* dialog = nullptr;
    settleUntil([&] {
      dialog = view->findChild<QWidget*>(QStringLiteral("elevationMissingDialog"));
      return dialog != nullptr && dialog->isVisible();
    });
    return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
  }

  testing::LocalHttpServer server_;
  std::atomic<bool> answering_{false};
  std::function<bool()> previousOfflineTest_;
};

TEST_F(AlignmentMissingElevationPathTest, TheFailedTilesAreNamedAndRetryRunsTheSearchOnceTheServiceAnswers) {
  planning::AlignmentTab* tab = openAlignmentTab();
  ASSERT_NE(tab, nullptr);
  QWidget* dialog = searchWithoutElevation(tab);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("missingTiles"))->text(),
            QStringLiteral("Missing elevation tiles: N45E007, N46E007"));
  auto* retry = dialog->findChild<QPushButton*>(QStringLiteral("retry"));
  ASSERT_NE(retry, nullptr);
  EXPECT_TRUE(retry->isEnabled()) << "the network is reachable; only the service failed";
  ASSERT_NE(dialog->findChild<QPushButton*>(QStringLiteral("offlineSetup")), nullptr);
  EXPECT_FALSE(home::SkySearchService::instance().target());
  settleUntil([] { return false; }, std::chrono::milliseconds(400));
  // The dialog stands over the page it was opened from, not over the start-up splash.
  EXPECT_FALSE(splashOnScreen());
  EXPECT_TRUE(tab->isVisible());
  EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/startup_alignment_missing_elevation.png"));

  // At once after the failure: the retry asks the service again without
  // waiting out the pause after a failed download.
  answering_ = true;
  QPointer<QWidget> closed(dialog);
  QTest::mouseClick(retry, Qt::LeftButton);
  const home::SkySearchService& sky = home::SkySearchService::instance();
  ASSERT_TRUE(settleUntil([&] { return sky.target().has_value(); }));
  EXPECT_EQ(sky.origin(), home::SkySearchOrigin::alignPage);
  EXPECT_TRUE(closed.isNull() || !closed->isVisible()) << "the dialog closed";
  // The sky search ends here rather than outlive the test.
  EXPECT_TRUE(settleUntil([&] { return sky.errorText() || (sky.results() && sky.progress() >= 1.0); },
                          std::chrono::seconds(120)));
}

TEST_F(AlignmentMissingElevationPathTest, OfflineSetupOpensTheOfflineFlowOverTheMap) {
  planning::AlignmentTab* tab = openAlignmentTab();
  ASSERT_NE(tab, nullptr);
  QWidget* dialog = searchWithoutElevation(tab);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(user_data::currentOfflineFlowSheet(), nullptr);
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("offlineSetup")), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([] { return user_data::currentOfflineFlowSheet() != nullptr; }));
  EXPECT_EQ(user_data::OfflineFlowState::instance().offlineFlowStep.value(), user_data::OfflineFlowStep::selectRegion);
  settleUntil([] { return false; }, std::chrono::milliseconds(400));
  EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/startup_alignment_offline_setup.png"));
  user_data::closeOfflineFlow();
}

}  // namespace
}  // namespace orvane::root
