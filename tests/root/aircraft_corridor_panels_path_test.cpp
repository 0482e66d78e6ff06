// The started application's corridor panels, a staff tool: the layers
// sheet's corridor panel is the request panel, which explains the monthly
// request and says why a request failed, and with an analysis offers to load
// the routes; a tap on a corridor's numbered marker opens that corridor's
// detail panel, which its close button and the end of staff access close.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/aircraft_corridor_drawing.h"
#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/corridor_analysis_client.h"
#include "aerospace/corridors/corridor_test_sites.h"
#include "aerospace/corridors/ui/corridor_detail_panel.h"
#include "aerospace/corridors/ui/corridor_marker_panel.h"
#include "aerospace/corridors/ui/corridor_request_panel.h"
#include "aerospace/corridors/ui/corridor_transit_windows_page.h"
#include "base/base64_text.h"
#include "common/backend/backend_settings.h"
#include "common/backend/ports.h"
#include "common/widgets/view_test_support.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/map_popup_overlay.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "map/surface/layer_toggle_row.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"
#include "root/app_root.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start.h"
#include "support/async_test_helpers.h"
#include "support/gzip_bytes.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::root {
namespace {

constexpr double kLatitude = 46.54;
constexpr double kLongitude = 7.98;
constexpr const char* kRow = "map_layers.aerospace.aircraft_corridors";

aerospace::AircraftCorridorController& corridors() { return aerospace::AircraftCorridorController::instance(); }

// A partial week's analysis around the test point, gzip-compressed as the
// backend sends it: two east-west corridors 12 and 30 km south (every 2 km a
// section of `samples[i]` flights) whose three passes fall between 22:00 and
// 23:00 UTC, which is 23:xx in Switzerland.
std::string partialSiteArchive(const std::array<int, 2>& samples, const std::string& start = "2026-12-22T00:00:00Z",
                               const std::string& end = "2026-12-29T00:00:00Z") {
  using nlohmann::json;
  json list = json::array();
  const double kmSouth[] = {12, 30};
  const double medianFeet[] = {5000, 36000};
  for (std::size_t c = 0; c < 2; ++c) {
    const common::GeoPoint centre = aerospace::corridorDestinationPoint(kmSouth[c], kLatitude, kLongitude, M_PI);
    json sections = json::array();
    for (int i = -10; i <= 10; ++i) {
      const common::GeoPoint at = aerospace::corridorDestinationPoint(2.0 * i, centre.latitude, centre.longitude, M_PI / 2);
      sections.push_back({{"latW", at.latitude}, {"lonW", at.longitude}, {"bearing", M_PI / 2}, {"left", -1.5},
                          {"right", 1.5}, {"low", medianFeet[c] - 1500}, {"median", medianFeet[c]},
                          {"high", medianFeet[c] + 1500}, {"samples", samples[c]}, {"observations", json::array()}});
    }
    // 2026-12-24T22:10:00Z and 20 and 40 minutes later.
    list.push_back({{"sections", sections}, {"passes", json::array({1798150200.0, 1798151400.0, 1798152600.0})}});
  }
  const json site{{"datum", "WGS84"}, {"latW", kLatitude}, {"lonW", kLongitude}, {"radius", 600.0},
                  {"start", start}, {"end", end}, {"flights", 3},
                  {"truncated", true}, {"hasAircraftCategories", false}, {"corridors", list}};
  return orvane::testing::gzipBytes(site.dump());
}

class AircraftCorridorPanelsPathTest : public orvane::testing::StartedAppTest {
 protected:
  void SetUp() override {
    platform::Preferences& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey,
                    "http://127.0.0.1:" + std::to_string(orvane::testing::LocalHttpServer::unusedPort()));
    orvane::testing::StartedAppTest::SetUp();
    // After the start, which fills the port with the account's own user.
    account.emplace(common::backendUserDataPort, [this](auto& port) {
      port.signedInUser = [this] { return user; };
    });
    root = view.findChild<AppRoot*>();
    ASSERT_NE(root, nullptr);
    view.resize(480, 900);
    view.show();
  }
  void TearDown() override {
    aerospace::closeCorridorPanel();
    map::dismissMapPopupOverlay();
    map::dismissOverlayFlow();
    settle();
    orvane::testing::runTask(corridors().setCorridorLayerEnabled(false));
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(aerospace::kCorridorCacheKey);
    orvane::testing::StartedAppTest::TearDown();
    account.reset();
  }
  // Moves time on rather than waiting for every animation: the request
  // panel's spinner turns for as long as a refresh runs.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      clock.advance(std::chrono::milliseconds(400));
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
    map::homeMapCamera().moveCamera(
        {.target = common::GeoPoint{kLatitude, kLongitude}, .zoom = 9, .animate = false});
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }
  map::LayerToggleRow* openSheetRow(home::HomePage* page) {
    map::showLayersSheet(page);
    settle();
    return view.findChild<map::LayerToggleRow*>(kRow);
  }
  // The panels have no meta-object of their own: found by name.
  aerospace::CorridorRequestPanel* requestPanel() {
    return dynamic_cast<aerospace::CorridorRequestPanel*>(view.findChild<QWidget*>("corridor-request-panel"));
  }
  aerospace::CorridorDetailPanel* detailPanel() {
    return dynamic_cast<aerospace::CorridorDetailPanel*>(view.findChild<QWidget*>("corridor-detail-panel"));
  }
  // The texts the panel shows now.
  QStringList textsOf(QWidget* widget) {
    QStringList texts;
    for (QLabel* label : widget->findChildren<QLabel*>()) {
      if (label->isVisibleTo(widget) && !label->text().isEmpty()) texts << label->text();
    }
    return texts;
  }
  void look(const char* name) { EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/" + name + ".png")); }

  std::optional<common::SignedInUser> user = common::SignedInUser{"u1", "r:token", 30};
  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> account;
  AppRoot* root = nullptr;
};

TEST_F(AircraftCorridorPanelsPathTest, WithoutAnAnalysisTheRequestPanelExplainsAndSaysWhyTheLoadFailed) {
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  map::LayerToggleRow* row = openSheetRow(page);
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton);
  settle();
  aerospace::CorridorRequestPanel* panel = requestPanel();
  ASSERT_NE(panel, nullptr) << "the row's tap opens the corridor panel";
  EXPECT_EQ(corridors().openViewCount(), 1) << "a pending analysis is polled while it shows";
  EXPECT_TRUE(textsOf(panel).contains("Aircraft Corridors"));
  EXPECT_TRUE(textsOf(panel).join("\n").contains("Each account can request once per month."));
  look("aircraft_corridor_request_panel_empty");

  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return !corridors().refreshing(); }, std::chrono::seconds(10)));
  settle();
  ASSERT_TRUE(corridors().status().has_value());
  EXPECT_EQ(panel->findChild<QPushButton*>("corridor-request-load"), nullptr) << "nothing to load";
  auto* status = panel->findChild<QLabel*>("corridor-request-status");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), "The analysis is unavailable. Try again later.");
  auto* request = panel->findChild<QPushButton*>("corridor-request-center");
  ASSERT_NE(request, nullptr);
  EXPECT_TRUE(request->isEnabled());
  look("aircraft_corridor_request_panel_error");

  // Closing releases its view: with another corridor view open the 15 s poll
  // goes on, and stops with the last one; a release too many changes nothing.
  EXPECT_TRUE(corridors().pollTimerRunning());
  corridors().attachCorridorPage();
  QTest::mouseClick(panel->findChild<QAbstractButton*>("corridor-request-close"), Qt::LeftButton);
  settle();
  EXPECT_EQ(requestPanel(), nullptr);
  EXPECT_EQ(corridors().openViewCount(), 1);
  EXPECT_TRUE(corridors().pollTimerRunning());
  corridors().detachCorridorPage();
  EXPECT_EQ(corridors().openViewCount(), 0);
  EXPECT_FALSE(corridors().pollTimerRunning());
  corridors().detachCorridorPage();
  EXPECT_EQ(corridors().openViewCount(), 0);
}

TEST_F(AircraftCorridorPanelsPathTest, WithAnAnalysisTheMarkerTapOpensTheCorridorsDetailPanel) {
  platform::Preferences::instance().setString(
      aerospace::kCorridorCacheKey,
      base::encodeBase64(aerospace::corridorTestSiteArchive(kLatitude, kLongitude, {{12, 5000}, {30, 36000}})));
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  orvane::testing::runTask(corridors().showCorridorsOnMap());
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return corridors().displayedCorridors()->size() == 2; },
                                            std::chrono::seconds(10)));
  const auto& markers = map::homeMapItems().markers();
  const std::string first = std::string(aerospace::kCorridorMarkerPrefix) + "0";
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return markers.contains(first); }, std::chrono::seconds(10)));
  settle();

  // The tune button opens the request panel with the loaded analysis' controls.
  ASSERT_NE(openSheetRow(page), nullptr);
  auto* tune = view.findChild<QToolButton*>(std::string(kRow).append(".settings").c_str());
  ASSERT_NE(tune, nullptr);
  QTest::mouseClick(tune, Qt::LeftButton);
  settle();
  aerospace::CorridorRequestPanel* panel = requestPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->findChild<QPushButton*>("corridor-request-load"), nullptr);
  ASSERT_NE(panel->findChild<QPushButton*>("corridor-request-windows"), nullptr);
  look("aircraft_corridor_request_panel_normal");
  // "Aircraft Photo Opportunities" opens the transit windows page.
  QTest::mouseClick(panel->findChild<QPushButton*>("corridor-request-windows"), Qt::LeftButton);
  settle();
  EXPECT_EQ(root->navigator().currentRoute()->name(), aerospace::kCorridorTransitWindowsRoute);
  root->navigator().pop();
  settle();

  // A marker tap closes any request panel and shows corridor 1's details.
  markers.at(first).onTap();
  settle();
  EXPECT_EQ(requestPanel(), nullptr);
  ASSERT_TRUE(aerospace::corridorPanelOpen());
  EXPECT_EQ(corridors().selectedIndex(), 0);
  auto* detail = detailPanel();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->findChild<QLabel*>("corridor-detail-title")->text(), "Corridor 1");
  const QString facts = textsOf(detail).join("\n");
  EXPECT_TRUE(facts.contains("Whole Corridor: 3 Flights")) << facts.toStdString();
  EXPECT_TRUE(facts.contains("Historical Average: 0.4 Flights/Day")) << facts.toStdString();
  EXPECT_TRUE(facts.contains("Nearby Main Trunk: 3 Flight Samples")) << facts.toStdString();
  EXPECT_LE(detail->width(), 640);
  look("aircraft_corridor_detail_panel_normal");

  // Its close button closes it and clears the selection.
  QTest::mouseClick(detail->findChild<QAbstractButton*>("corridor-detail-close"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(aerospace::corridorPanelOpen());
  EXPECT_EQ(corridors().selectedIndex(), -1);

  // Its "Aircraft Photo Opportunities" closes it and opens the transit windows page.
  markers.at(first).onTap();
  settle();
  ASSERT_NE(detailPanel(), nullptr);
  QTest::mouseClick(detailPanel()->findChild<QPushButton*>("corridor-detail-windows"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(aerospace::corridorPanelOpen());
  EXPECT_EQ(root->navigator().currentRoute()->name(), aerospace::kCorridorTransitWindowsRoute);
  root->navigator().pop();
  settle();

  // The end of staff access closes the panel and turns the layer off.
  markers.at(std::string(aerospace::kCorridorMarkerPrefix) + "1").onTap();
  settle();
  ASSERT_TRUE(aerospace::corridorPanelOpen());
  EXPECT_EQ(detailPanel()->findChild<QLabel*>("corridor-detail-title")->text(),
            "Corridor 2");
  user->level = 20;
  user_data::accountService().listeners().notifyChanged();
  settle();
  EXPECT_FALSE(aerospace::corridorPanelOpen());
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return !corridors().enabled(); }, std::chrono::seconds(5)));
}

TEST_F(AircraftCorridorPanelsPathTest, APartialAnalysisHidesTheDailyAverageAndFewSamplesShowACaution) {
  platform::Preferences::instance().setString(aerospace::kCorridorCacheKey,
                                              base::encodeBase64(partialSiteArchive({19, 20})));
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  orvane::testing::runTask(corridors().showCorridorsOnMap());
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return corridors().displayedCorridors()->size() == 2; },
                                            std::chrono::seconds(10)));
  const auto& markers = map::homeMapItems().markers();
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return markers.contains(std::string(aerospace::kCorridorMarkerPrefix) + "1"); }, std::chrono::seconds(10)));
  settle();

  // Each corridor's samples line: 19 in the caution colour, 20 in the text colour.
  const auto& colours = platform::ui::Theme::of(&view).colors();
  std::map<QString, QColor> samples;
  for (int i = 0; i < 2; ++i) {
    // While a corridor is selected only its marker is on the map.
    const std::string id = std::string(aerospace::kCorridorMarkerPrefix) + std::to_string(i);
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return markers.contains(id); }, std::chrono::seconds(10)));
    markers.at(id).onTap();
    settle();
    aerospace::CorridorDetailPanel* detail = detailPanel();
    ASSERT_NE(detail, nullptr);
    const QString facts = textsOf(detail).join("\n");
    EXPECT_FALSE(facts.contains("Historical Average")) << "no daily average from a partial analysis";
    EXPECT_TRUE(facts.contains("Busiest Time: 23:00–24:00")) << facts.toStdString();
    for (QLabel* label : detail->findChildren<QLabel*>()) {
      if (label->text().startsWith("Nearby Main Trunk")) samples[label->text()] = label->palette().color(QPalette::WindowText);
    }
    if (i == 0) look("aircraft_corridor_detail_panel_partial");
    aerospace::closeCorridorPanel();
    settle();
  }
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(samples["Nearby Main Trunk: 19 Flight Samples"], colours.statusCaution);
  EXPECT_EQ(samples["Nearby Main Trunk: 20 Flight Samples"], colours.text);
}

TEST_F(AircraftCorridorPanelsPathTest, AHeldBackRequestSaysFromWhichDayItCanBeMadeAgain) {
  // An analysis of a week that ends in January 2099: the next request is
  // held back until the 1st of February 2099.
  platform::Preferences::instance().setString(
      aerospace::kCorridorCacheKey,
      base::encodeBase64(partialSiteArchive({20, 20}, "2099-01-20T00:00:00Z", "2099-01-27T00:00:00Z")));
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  orvane::testing::runTask(corridors().showCorridorsOnMap());
  ASSERT_NE(corridors().siteResult(), nullptr);
  ASSERT_NE(openSheetRow(page), nullptr);
  auto* tune = view.findChild<QToolButton*>(std::string(kRow).append(".settings").c_str());
  ASSERT_NE(tune, nullptr);
  QTest::mouseClick(tune, Qt::LeftButton);
  settle();
  aerospace::CorridorRequestPanel* panel = requestPanel();
  ASSERT_NE(panel, nullptr);
  auto* request = panel->findChild<QPushButton*>("corridor-request-center");
  ASSERT_NE(request, nullptr);
  EXPECT_FALSE(request->isEnabled());
  // A tap there lands on the row around the disabled button, which lets it through.
  EXPECT_EQ(request->parentWidget()->childAt(request->geometry().center()), nullptr);
  QTest::mouseClick(request->parentWidget(), Qt::LeftButton, {}, request->geometry().center());
  settle();
  bool shown = false;
  for (QLabel* label : view.findChildren<QLabel*>()) {
    shown = shown || label->text() == "You can request again on Feb 1, 2099.";
  }
  EXPECT_TRUE(shown);
  look("aircraft_corridor_request_panel_limited");
}

}  // namespace
}  // namespace orvane::root
