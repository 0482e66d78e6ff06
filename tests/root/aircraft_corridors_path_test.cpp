// The started application's aircraft corridors, a staff tool: the layers
// sheet shows the corridors row only to staff; without an analysis its tap
// closes the sheet and switches the layer on; with one (served from the cache
// while the backend cannot be reached) the row is on with its tune button,
// and the map legend lists the altitude bands, whose chips filter them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QScrollArea>
#include <QToolButton>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/corridor_analysis_client.h"
#include "aerospace/corridors/corridor_test_sites.h"
#include "base/base64_text.h"
#include "common/backend/backend_settings.h"
#include "common/backend/ports.h"
#include "common/widgets/view_test_support.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "map/legend/map_legend.h"
#include "map/state/home_map_camera.h"
#include "map/state/map_popup_overlay.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "map/surface/layer_toggle_row.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/app_root.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

constexpr double kLatitude = 46.54;
constexpr double kLongitude = 7.98;
constexpr const char* kRow = "map_layers.aerospace.aircraft_corridors";

class AircraftCorridorsPathTest : public orvane::testing::StartedAppTest {
 protected:
  void SetUp() override {
    platform::Preferences& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey,
                    "http://127.0.0.1:" + std::to_string(orvane::testing::LocalHttpServer::unusedPort()));
    orvane::testing::StartedAppTest::SetUp();
    // After start-up, which fills the account's own.
    account.emplace(common::backendUserDataPort, [this](auto& port) {
      port.signedInUser = [this] { return user; };
    });
    root = view.findChild<AppRoot*>();
    ASSERT_NE(root, nullptr);
    view.resize(480, 900);
    view.show();
  }
  void TearDown() override {
    map::dismissMapPopupOverlay();
    map::dismissOverlayFlow();
    orvane::testing::runTask(corridors().setCorridorLayerEnabled(false));
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(aerospace::kCorridorCacheKey);
    orvane::testing::StartedAppTest::TearDown();
    account.reset();
  }
  static aerospace::AircraftCorridorController& corridors() {
    return aerospace::AircraftCorridorController::instance();
  }
  void settle() {
    for (int i = 0; i < 5; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  home::HomePage* homePage() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(root->navigator().currentRoute()->page());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }
  void centre() {
    map::homeMapCamera().moveCamera(
        {.target = common::GeoPoint{kLatitude, kLongitude}, .zoom = 9, .animate = false});
    settle();
  }
  // The sheet scrolled to the corridors row, when it has one.
  map::LayerToggleRow* openSheetRow(home::HomePage* page) {
    map::showLayersSheet(page);
    settle();
    auto* row = view.findChild<map::LayerToggleRow*>(kRow);
    for (QWidget* up = row ? row->parentWidget() : nullptr; up != nullptr; up = up->parentWidget()) {
      if (auto* scroll = dynamic_cast<QScrollArea*>(up)) {
        scroll->ensureWidgetVisible(row);
        settle();
        break;
      }
    }
    return row;
  }
  void look(const char* name, QWidget* widget = nullptr) {
    EXPECT_TRUE((widget ? widget : &view)->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  std::optional<common::SignedInUser> user = common::SignedInUser{"u1", "r:token", 30};
  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> account;
  AppRoot* root = nullptr;
};

TEST_F(AircraftCorridorsPathTest, TheLayersSheetRowIsForStaffAndSwitchesTheLayer) {
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  centre();

  // Not staff: no row.
  user->level = 20;
  EXPECT_EQ(openSheetRow(page), nullptr);
  map::dismissMapPopupOverlay();
  settle();

  // Staff, no analysis anywhere: the row is off; its tap closes the sheet
  // and switches the layer on, whose refresh finds nothing to load.
  user->level = 30;
  map::LayerToggleRow* row = openSheetRow(page);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->isOn());
  EXPECT_EQ(view.findChild<QToolButton*>(std::string(kRow).append(".settings").c_str()), nullptr);
  look("aircraft_corridors_row_empty", row->parentWidget());
  orvane::testing::LogCapture log;
  QTest::mouseClick(row, Qt::LeftButton);
  // The tap starts two refreshes (the panel's and the switch's), one after the
  // other: the panel's spinner turns until the last has failed.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(orvane::testing::runLoopUntil(
        [] { return corridors().enabled() && !corridors().refreshing() && corridors().status().has_value(); },
        std::chrono::seconds(10)));
    platform::drainMicrotasks();
    QApplication::processEvents();
  }
  settle();
  EXPECT_FALSE(map::mapPopupOverlayShown());
  EXPECT_EQ(corridors().siteResult(), nullptr);
  EXPECT_TRUE(corridors().status().has_value()) << "the failed load says why";
  EXPECT_FALSE(log.contains("[aircraft corridors] The corridor panel is not available")) << "the request panel shows";
  EXPECT_FALSE(log.contains("uncaught async error"));
  look("aircraft_corridors_no_analysis_error");
}

TEST_F(AircraftCorridorsPathTest, WithAnAnalysisTheRowHasItsTuneButtonAndTheLegendItsBands) {
  platform::Preferences::instance().setString(
      aerospace::kCorridorCacheKey,
      base::encodeBase64(aerospace::corridorTestSiteArchive(kLatitude, kLongitude, {{12, 5000}, {30, 36000}})));
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  centre();
  orvane::testing::runTask(corridors().showCorridorsOnMap());
  ASSERT_TRUE(corridors().enabled());
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return corridors().displayedCorridors()->size() == 2; },
                                            std::chrono::seconds(10)));
  settle();

  // The legend: the all-routes entry and one chip per band, in the user's units.
  auto* all = view.findChild<QWidget*>("legend-checkbox-corridor-all");
  ASSERT_NE(all, nullptr);
  ASSERT_NE(view.findChild<QWidget*>("legend-checkbox-corridor-height-cruise"), nullptr);
  QTest::mouseClick(view.findChild<QWidget*>("legend-checkbox-corridor-height-cruise"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(corridors().corridorAllBandsVisible());
  map::MapLegend* legend = nullptr;
  for (QWidget* child : view.findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<map::MapLegend*>(child)) legend = found;
  }
  ASSERT_NE(legend, nullptr);
  look("aircraft_corridors_legend_normal", legend);

  // The layers sheet: the row is on and followed by its tune button.
  map::LayerToggleRow* row = openSheetRow(page);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->isOn());
  auto* tune = view.findChild<QToolButton*>(std::string(kRow).append(".settings").c_str());
  ASSERT_NE(tune, nullptr);
  look("aircraft_corridors_row_normal", row->parentWidget());
  QTest::mouseClick(tune, Qt::LeftButton);
  settle();
  EXPECT_FALSE(map::mapPopupOverlayShown()) << "the tune button closes the sheet";

  // The row's tap now switches the layer off.
  row = openSheetRow(page);
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton);
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return !corridors().enabled(); }, std::chrono::seconds(5)));
}

}  // namespace
}  // namespace orvane::root
