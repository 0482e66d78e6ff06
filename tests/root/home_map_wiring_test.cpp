#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/view_test_support.h"
#include "home/banners/home_banner_center.h"
#include "home/page/home_page.h"
#include "home/page/ports.h"
#include "home/shell/ui/home_side_split.h"
#include "weather/night_sky/aurora_records.h"
#include "home/status/ports.h"
#include "map/engines/kakao_key_problem.h"
#include "map/engines/kakao_map_view.h"
#include "map/engines/ports.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/ui/provider_credentials_page.h"
#include "map/legend/map_legend.h"
#include "map/overlays/map_chrome/ui/home_map_chrome.h"
#include "map/overlays/map_chrome/ui/map_compass_button.h"
#include "map/overlays/markers/ui/draggable_marker_layer_view.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/markers/marker_sheet.h"
#include "map/selection/ui/selection_sheet_host.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_items.h"
#include "map/state/map_popup_overlay.h"
#include "map/surface/google_substitute.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/internet_probe.h"
#include "map/surface/map_region_context.h"
#include "map/surface/overlay_switch_actions.h"
#include "map/surface/ports.h"
#include "map/surface/sight_line_distance_view.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/app_root.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"

// The home map's pieces as start-up joins them: the layers sheet, the map
// engines and the legend reach the providers page, the credentials store,
// the aurora loader and the sight-line view.
namespace orvane::root {
namespace {

using map::ProviderCredentialsStore;

class HomeMapWiringTest : public orvane::testing::StartedAppTest {
 protected:
  void SetUp() override {
    orvane::testing::StartedAppTest::SetUp();
    root = view.findChild<AppRoot*>();
    ASSERT_NE(root, nullptr);
    view.resize(480, 1000);
    view.show();
    ::orvane::testing::runTask(ProviderCredentialsStore::instance().load());
  }
  void TearDown() override {
    map::dismissMapPopupOverlay();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::StartedAppTest::TearDown();
  }
  void settle() {
    for (int i = 0; i < 5; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The home page behind the accepted privacy terms.
  home::HomePage* homePage() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(root->navigator().currentRoute()->page());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }
  template <typename T = QWidget>
  T* inView(const char* name) {
    return view.findChild<T*>(QString::fromLatin1(name));
  }

  ::orvane::testing::ScopedInMemorySecureStore keyring;
  AppRoot* root = nullptr;
};

TEST_F(HomeMapWiringTest, TheLayersSheetOpensTheProvidersPageOnTheMapCategoryAndCloses) {
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  const struct {
    geodata::HomeMapProvider engine;
    const char* button;
    std::optional<std::string> focus;
  } cases[] = {
      {geodata::HomeMapProvider::raster, "tile_sources_settings", std::nullopt},
      {geodata::HomeMapProvider::kakao, "korea_map_credentials", "kakao_maps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    map::homeMapProviderChoice().setValue(c.engine);
    map::showLayersSheet(page);
    settle();
    ASSERT_TRUE(map::mapPopupOverlayShown());
    auto* button = inView<QAbstractButton>(c.button);
    ASSERT_NE(button, nullptr);
    button->click();
    settle();
    EXPECT_FALSE(map::mapPopupOverlayShown()) << "the sheet goes once the page is on its way";
    platform::ui::Route* route = root->navigator().currentRoute();
    ASSERT_NE(route, nullptr);
    auto* providers = dynamic_cast<map::ProviderCredentialsPage*>(route->page());
    ASSERT_NE(providers, nullptr) << "the page opened over the home page";
    EXPECT_EQ(providers->focusProvider(), c.focus);
    ASSERT_NE(providers->section("map"), nullptr);
    if (c.focus) {
      EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/layers_sheet_to_providers.png"));
    }
    root->navigator().pop();
    settle();
  }
  map::homeMapProviderChoice().setValue(geodata::HomeMapProvider::raster);
}

// The home page's other ways to the layers sheet: the Google banner's "Map
// Sources", the blurry imagery notice and the status banners.
TEST_F(HomeMapWiringTest, TheHomeBannersAndNoticesOpenTheLayersSheet) {
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  const struct {
    const char* way;
    std::function<void(QWidget*)> open;
  } cases[] = {
      {"google fall-back banner",
       [this](QWidget* context) {
         using Action = map::GoogleFallbackBanner::Action;
         map::desktopMapShellPort.get().postGoogleBanner(
             {.icon = "map",
              .titleKey = "raster_map_sources",
              .messageKey = "raster_map_sources",
              .actions = {{.labelKey = "raster_map_sources", .icon = "layers", .action = Action::openMapSources}}},
             [] {});
         const home::HomeBanner* banner = nullptr;
         for (const home::HomeBanner* posted : home::HomeBannerCenter::instance().banners()) {
           if (posted->id == "google_maps_js") banner = posted;
         }
         ASSERT_NE(banner, nullptr);
         ASSERT_EQ(banner->actions.size(), 1u);
         ::orvane::testing::runTask(banner->actions[0].run(context));
         map::desktopMapShellPort.get().removeGoogleBanner();
         settle();
       }},
      {"home page services", [](QWidget* context) { home::homePageServicesPort.get().showLayersSheet(context); }},
      {"status banners", [](QWidget* context) { home::homeStatusMapPort.get().openMapLayersSheet(context); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    ASSERT_FALSE(map::mapPopupOverlayShown());
    c.open(page);
    settle();
    EXPECT_TRUE(map::mapPopupOverlayShown());
    map::dismissMapPopupOverlay();
    settle();
  }
}

// Every listener of the credentials hears a change of the store, once the
// loop has delivered it.
TEST_F(HomeMapWiringTest, TheMapEnginesHearCredentialChanges) {
  using Listen = std::function<platform::ListenerHandle(std::function<void()>)>;
  const struct {
    const char* port;
    Listen listen;
  } ports[] = {
      {"MapEnginesCredentialsPort", map::mapEnginesCredentialsPort.get().listenToCredentials},
      {"MapEnginesShellPort", map::mapEnginesShellPort.get().listenToCredentials},
      {"DesktopMapShellPort", map::desktopMapShellPort.get().listenToCredentials},
  };
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
  for (const auto& p : ports) {
    SCOPED_TRACE(p.port);
    ASSERT_TRUE(p.listen) << "left empty by start-up";
    int heard = 0;
    platform::ListenerHandle handle = p.listen([&heard] { ++heard; });
    store.setProviderEnabled("thunderforest", false);
    platform::drainMicrotasks();
    EXPECT_EQ(heard, 1);
    handle.remove();
    store.setProviderEnabled("thunderforest", true);
    platform::drainMicrotasks();
    EXPECT_EQ(heard, 1) << "the handle removed the listener";
  }
}

TEST_F(HomeMapWiringTest, TheKakaoMapTakesTheUsersKeyAndFollowsItsChanges) {
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
  const std::string builtIn = map::kakaoMapSettings().builtInKey;
  map::KakaoMapView kakao(map::KakaoMap{});
  EXPECT_EQ(kakao.key(), builtIn);
  store.setProviderEnabled("kakao_maps", true);
  ::orvane::testing::runTask(store.setProviderCredential("kakao_maps", "0123456789abcdef0123456789abcdef"));
  platform::drainMicrotasks();
  EXPECT_EQ(kakao.key(), "0123456789abcdef0123456789abcdef") << "the user's key, without a restart";
  const int generation = kakao.generation();
  store.setProviderEnabled("kakao_maps", false);
  platform::drainMicrotasks();
  EXPECT_EQ(kakao.key(), builtIn) << "the use flag is off";
  EXPECT_EQ(kakao.generation(), generation + 1);
  store.storeSeedSectionCollapsed(true);
  platform::drainMicrotasks();
  EXPECT_EQ(kakao.generation(), generation + 1) << "a change that leaves the key alone does not reload";
}

// A keyed raster style is drawn while its key is usable, and a key taken
// away on the providers page brings the map back to the default style.
TEST_F(HomeMapWiringTest, TheRasterMapDrawsAKeyedStyleOnlyWithAUsableKey) {
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
  // The first run turns AMap's tiles on; with them off the raster map's
  // stand-in is the open map.
  store.setProviderEnabled("amap_tiles", false);
  platform::drainMicrotasks();
  map::homeMapProviderChoice().setValue(geodata::HomeMapProvider::raster);
  map::selectMapStyle(map::HomeMapStyle::thunderforestAtlas);
  EXPECT_EQ(map::rasterStyleChoice().value(), map::HomeMapStyle::osm) << "no key yet";

  store.setProviderEnabled("thunderforest", true);
  ::orvane::testing::runTask(store.setProviderCredential("thunderforest", "0123456789abcdef0123456789abcdef"));
  platform::drainMicrotasks();
  map::selectMapStyle(map::HomeMapStyle::thunderforestAtlas);
  EXPECT_EQ(map::rasterStyleChoice().value(), map::HomeMapStyle::thunderforestAtlas);

  ::orvane::testing::runTask(store.setProviderCredential("thunderforest", ""));
  platform::drainMicrotasks();
  EXPECT_EQ(map::rasterStyleChoice().value(), map::HomeMapStyle::osm) << "the map heard the key go";
}

// Where Google's own map gives way to its China stand-in because the
// official host did not answer, the home page says so once; elsewhere not.
TEST_F(HomeMapWiringTest, GooglesChinaStandInPostsTheChinaLayerBannerOnceInMainlandChinaOnly) {
  home::HomeBannerCenter& banners = home::HomeBannerCenter::instance();
  std::int64_t probedAt = base::DateTime::now().millisecondsSinceEpoch();
  const auto probed = [&](bool reachable) {
    map::googleReachability().setValue({.reachable = reachable, .resultAtMs = ++probedAt});
    platform::drainMicrotasks();
  };
  ASSERT_NE(homePage(), nullptr);
  // Online, so that the "offline" banner, which would outrank it, stays away.
  const auto systemOfflineTest = common::setDeviceOfflineTest([] { return false; });
  common::refreshOnlineFlag();
  map::internetUnreachable().setValue(false);
  for (const char* zone : {"Asia/Shanghai", "Europe/Paris"}) {
    SCOPED_TRACE(zone);
    const bool china = std::string(zone) == "Asia/Shanghai";
    map::setDeviceRegionForTesting(std::optional<std::string>(zone), std::vector<std::string>{});
    map::homeMapTypeChoice().setValue(map::HomeMapType::satellite);
    map::homeMapProviderChoice().setValue(geodata::HomeMapProvider::google);
    map::applyBaseMapSource(std::nullopt);
    map::setGoogleNativeWanted(true);
    // An app without a network has posted "offline", which would outrank it.
    banners.resetForTesting();
    const std::uint64_t before = banners.revision();

    probed(false);
    EXPECT_EQ(banners.revision(), before + (china ? 1 : 0));
    probed(false);
    EXPECT_EQ(banners.revision(), before + (china ? 1 : 0)) << "the stand-in in place: posted once";
    if (!china) {
      EXPECT_FALSE(banners.has("china_layer_stand_in"));
      EXPECT_FALSE(map::googleEngineTileSource().value());
      continue;
    }
    EXPECT_EQ(map::googleEngineTileSource().value(), map::HomeMapStyle::googleSatellite);
    const home::HomeBanner* banner = banners.top();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->id, "china_layer_stand_in");
    EXPECT_EQ(banner->icon, "layers");
    EXPECT_EQ(banner->title(root), QStringLiteral("Switched to the China Layer"));
    EXPECT_EQ(banner->message(root),
              QStringLiteral("Google's international map can't be opened directly from mainland China, so we've "
                             "switched you to the China version of this layer."));
    ASSERT_EQ(banner->actions.size(), 1u);
    EXPECT_EQ(banner->actions[0].label(root), QStringLiteral("Map Sources"));
    EXPECT_EQ(banner->actions[0].icon, "layers");
    EXPECT_EQ(banner->priority, 0);
    EXPECT_TRUE(banner->transient);
    EXPECT_TRUE(banners.isBannerAttentionShown());
    orvane::testing::settleWithEvents(clock);
    EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/china_layer_stand_in_banner.png"));

    probed(true);
    EXPECT_FALSE(banners.has("china_layer_stand_in")) << "the official host answers again";
    EXPECT_FALSE(map::googleEngineTileSource().value()) << "Google's own map is back";
  }
  map::setGoogleNativeWanted(false);
  map::homeMapProviderChoice().setValue(geodata::HomeMapProvider::raster);
  common::setDeviceOfflineTest(systemOfflineTest);
  common::refreshOnlineFlag();
}

TEST_F(HomeMapWiringTest, TheLegendShowsTheAuroraOfTheLoadedGridAndTheSightLineDistance) {
  ::orvane::testing::LocalHttpServer server;
  server.route("GET", "/json/ovation_aurora_latest.json",
               ::orvane::testing::LocalHttpServer::Response{.body = R"({"coordinates": [[-147.7, 70.8, 40]]})"});
  platform::Preferences::instance().setString(weather::kSpaceWeatherHostKey, server.baseUrl() + "/");
  common::setPlanningLocation({64.8, -147.7});
  map::setAuroraOverlay(true);
  QWidget host(&root->navigator());
  host.resize(480, 600);
  auto* legend = new map::MapLegend(&host);
  legend->setAvailableWidth(400);
  ASSERT_FALSE(legend->rows().empty());
  EXPECT_EQ(legend->rows()[0].id, "aurora-altitude");
  // The legend asks for the grid; its arrival rebuilds the legend.
  ASSERT_TRUE(::orvane::testing::runLoopUntil([&] {
    platform::drainMicrotasks();
    return legend->rows()[0].label.startsWith("Aurora altitude +");
  })) << legend->rows()[0].label.toStdString();
  EXPECT_EQ(server.requestCount("/json/ovation_aurora_latest.json"), 1u);

  map::HomeMapCameraState& pins = map::homeMapCameraState();
  pins.cameraPinPoint.setValue(common::GeoPoint{64.8, -147.7});
  pins.scenePinPoint.setValue(common::GeoPoint{64.9, -147.6});
  map::setSightLineOverlay(true);
  settle();
  // The view has no meta-object of its own: found by its C++ type.
  const QList<QWidget*> children = legend->findChildren<QWidget*>();
  EXPECT_TRUE(std::any_of(children.begin(), children.end(),
                          [](QWidget* child) { return dynamic_cast<map::SightLineDistanceView*>(child) != nullptr; }))
      << "the distance row shows the live view";
  host.show();
  settle();
  EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/legend_aurora_sight_line.png"));
  map::setSightLineOverlay(false);
  map::setAuroraOverlay(false);
  pins.cameraPinPoint.setValue(std::nullopt);
  pins.scenePinPoint.setValue(std::nullopt);
  weather::forgetAuroraStateForTesting();
}

}  // namespace
}  // namespace orvane::root

namespace orvane::root {
namespace {

// The marker layer and the map's corner controls stand over the home map:
// a draggable marker gets its hit box and pin dot, a turned map its compass.
TEST_F(HomeMapWiringTest, TheHomeMapCarriesTheMarkerLayerAndItsCornerControls) {
  map::homeMapProviderChoice().setValue(geodata::HomeMapProvider::raster);
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  // Neither widget declares a meta-object, so they are told apart by their type.
  map::DraggableMarkerLayerView* layer = nullptr;
  map::HomeMapChrome* chrome = nullptr;
  for (QWidget* child : view.findChildren<QWidget*>()) {
    if (!layer) layer = dynamic_cast<map::DraggableMarkerLayerView*>(child);
    if (!chrome) chrome = dynamic_cast<map::HomeMapChrome*>(child);
  }
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(chrome, nullptr);
  ::orvane::testing::runLoopUntil([&] { return map::homeMapCamera().currentCameraTarget().has_value(); }, std::chrono::seconds(30));
  ASSERT_TRUE(map::homeMapCamera().currentCameraTarget());
  map::MapMarker marker;
  marker.id = "um_wiring";
  marker.position = *map::homeMapCamera().currentCameraTarget();
  marker.draggable = true;
  map::homeMapItems().putMarker(marker);
  ::orvane::testing::runLoopUntil([&] { return layer->hitBox("um_wiring") != nullptr; }, std::chrono::seconds(30));
  EXPECT_NE(layer->hitBox("um_wiring"), nullptr);
  EXPECT_TRUE(map::homeMapItems().markers().contains("um_wiring__pin_dot"));
  map::homeMapCamera().publishCameraOrientation(30, 0);
  settle();
  EXPECT_TRUE(chrome->compass()->isVisible());
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/home_map_marker_layer.png"));
  map::homeMapItems().removeMarker("um_wiring");
  map::homeMapCamera().publishCameraOrientation(0, 0);
  settle();
}

// A tap on a marker's pin dot acts on what stands there: alone, the marker is
// selected and its sheet opens at the foot of the map; with another marker
// close by, the chooser offers both.
TEST_F(HomeMapWiringTest, ATapOnAPinDotOpensTheMarkersSheetOrTheChooser) {
  map::homeMapProviderChoice().setValue(geodata::HomeMapProvider::raster);
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  ::orvane::testing::runLoopUntil([&] { return map::homeMapCamera().currentCameraTarget().has_value(); }, std::chrono::seconds(30));
  ASSERT_TRUE(map::homeMapCamera().currentCameraTarget() && map::homeMapCamera().currentCameraZoom());
  // Well away from the map centre, so the centre is no candidate.
  const common::GeoPoint target = *map::homeMapCamera().currentCameraTarget();
  const double degreesPerPixel = 360.0 / (256.0 * std::pow(2.0, *map::homeMapCamera().currentCameraZoom()));
  const common::GeoPoint at{target.latitude, target.longitude + 120 * degreesPerPixel};
  const std::string sid = ::orvane::testing::runTask(user_data::saveNewMarker(
      user_data::userDataSyncService(),
      {{"title", "Harbour light"}, {"icon", 305}, {"lat", at.latitude}, {"lng", at.longitude}}));
  // The user's marker layer draws it, draggable; the marker layer gives it its pin dot.
  const std::string id = "um_" + sid;
  ::orvane::testing::runLoopUntil([&] { return map::homeMapItems().markers().contains(id + "__pin_dot"); },
                                  std::chrono::seconds(30));
  ASSERT_TRUE(map::homeMapItems().markers().contains(id + "__pin_dot"));
  const map::MapMarker marker = map::homeMapItems().markers().at(id);
  map::homeMapItems().markers().at(id + "__pin_dot").onTap();
  ::orvane::testing::runLoopUntil([&] { return map::selectedMarkerSid().value() == sid; }, std::chrono::seconds(30));
  EXPECT_EQ(map::selectedMarkerSid().value(), sid);
  // The host declares no meta-object, so it is found by its type.
  map::SelectionSheetHost* host = nullptr;
  for (QWidget* child : view.findChildren<QWidget*>()) {
    if (!host) host = dynamic_cast<map::SelectionSheetHost*>(child);
  }
  ASSERT_NE(host, nullptr);
  ::orvane::testing::runLoopUntil([&] { return dynamic_cast<map::MarkerSheet*>(host->sheet()) != nullptr; },
                                  std::chrono::seconds(30));
  ASSERT_NE(dynamic_cast<map::MarkerSheet*>(host->sheet()), nullptr);
  EXPECT_EQ(host->sheetKey(), "marker:" + sid);
  QTest::qWait(700);
  settle();
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/home_map_pin_dot_marker_sheet.png"));

  map::MapMarker neighbour = marker;
  neighbour.id = "pm_neighbour";
  neighbour.title = "Lighthouse";
  neighbour.draggable = false;
  neighbour.position = {at.latitude, at.longitude + 10 * degreesPerPixel};
  int neighbourTaps = 0;
  neighbour.onTap = [&neighbourTaps] { ++neighbourTaps; };
  map::homeMapItems().putMarker(neighbour);
  map::homeMapItems().markers().at(marker.id + "__pin_dot").onTap();
  settle();
  common::ChoiceListView* chooser = nullptr;
  ::orvane::testing::runLoopUntil(
      [&] {
        for (QWidget* child : view.findChildren<QWidget*>()) {
          if (!chooser) chooser = dynamic_cast<common::ChoiceListView*>(child);
        }
        return chooser != nullptr;
      },
      std::chrono::seconds(30));
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->rowCount(), 2);
  EXPECT_EQ(neighbourTaps, 0);
  QTest::qWait(400);
  settle();
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/home_map_pin_dot_chooser.png"));
  // The nearer marker comes first; the second row is the neighbour.
  const int y = chooser->rowTop(1) + chooser->rowHeight(1) / 2 - chooser->scrollOffset();
  QTest::mouseClick(chooser->viewport(), Qt::LeftButton, {}, QPoint(chooser->viewport()->width() / 2, y));
  ::orvane::testing::runLoopUntil([&] { return neighbourTaps == 1; }, std::chrono::seconds(30));
  EXPECT_EQ(neighbourTaps, 1);

  map::clearHomeSelection();
  map::homeMapItems().removeMarker("pm_neighbour");
  map::homeMapItems().removeMarker(marker.id);
  settle();
}

}  // namespace
}  // namespace orvane::root
