/*
 * Drives the home page's map pane through the ports that start-up fills, never by constructing the
 * host directly. The first test takes one pane through several style and engine choices and reads
 * each result right after the setValue, without running the event loop. The second points a tile
 * source at a local server that has no tiles and waits until the banner appears. Ports, choices
 * and host settings are process-wide, so both tests empty the home page's views port first and put
 * the old value back once the pane is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QTest>

#include "home/banners/home_banner_center.h"
#include "home/banners/map_source_banners.h"
#include "home/page/ports.h"
#include "home/rail/ports.h"
#include "map/surface/home_map_choices.h"
#include "map/engines/kakao_map_view.h"
#include "map/engines/ports.h"
#include "map/engines/raster_tile_fetcher.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/surface/google_maps_web_surface.h"
#include "map/surface/home_map.h"
#include "map/surface/home_map_host.h"
#include "map/surface/home_map_settings_restore.h"
#include "map/surface/internet_probe.h"
#include "map/surface/map_source_notice_scope.h"
#include "map/surface/ports.h"
#include "map/surface/raster_tile_image.h"
#include "root/startup/install_home_map.h"
#include "root/startup/map_to_home.h"
#include "map/layer_settings_registration.h"
#include "map/state/home_map_camera.h"
#include "support/local_http_server.h"
#include "user_data/plans/ports.h"

namespace orvane::map {
namespace {

HomeMapState* rasterMapOf(QWidget& view) {
  // HomeMapState has no meta-object of its own: findChildren would match any widget.
  for (QWidget* child : view.findChildren<QWidget*>()) {
    auto* map = dynamic_cast<HomeMapState*>(child);
    // isHidden rather than isVisible: Qt reports a child of a parent that was never shown as not
    // visible but also not hidden. The first test never shows its pane, so a visibility check
    // would find no map there.
    if (map != nullptr && !map->isHidden()) return map;
  }
  return nullptr;
}

// The home page's map pane is the host of the chosen engine inside the
// notice scope in banner mode; the raster engine draws the chosen style and
// follows a new choice, and the host follows a new provider.
TEST(HomeMapInstallTest, TheHomePageMapPaneFollowsTheChosenEngineAndStyle) {
  // With the port emptied, the buildMapView read below can only come from installHomeMapPorts, not
  // from an earlier test.
  const auto saved = home::homePageViewsPort.exchange(std::nullopt);
  resetHomeMapChoicesForTesting();
  homeMapProviderChoice().setValue(HomeMapProvider::raster);
  root::installHomeMapPorts();
  const auto& build = home::homePageViewsPort.get().buildMapView;
  ASSERT_TRUE(build);
  std::unique_ptr<QWidget> view(build(false));
  auto* host = dynamic_cast<HomeMapHost*>(view.get());
  ASSERT_NE(host, nullptr);
  EXPECT_FALSE(host->isVisibleTo(nullptr));
  EXPECT_TRUE(host->noticeScope()->bannerMode());
  EXPECT_EQ(host->engine(), HomeMapProvider::raster);
  ASSERT_NE(rasterMapOf(*host), nullptr);
  // No style has been chosen yet, so this is the default that the reset of the choices leaves
  // behind.
  EXPECT_EQ(rasterMapOf(*host)->config().style, HomeMapStyle::amapStandard);
  rasterStyleChoice().setValue(HomeMapStyle::osm);
  // The map is looked up again for each check, so the test does not depend on whether the host
  // keeps the raster widget or builds a new one for a style.
  EXPECT_EQ(rasterMapOf(*host)->config().style, HomeMapStyle::osm);
  rasterStyleChoice().setValue(HomeMapStyle::windyOutdoors);
  EXPECT_EQ(rasterMapOf(*host)->config().style, HomeMapStyle::osm)
      << "Windy has no tiles of its own: OpenStreetMap stands in";

  homeMapProviderChoice().setValue(HomeMapProvider::google);
  EXPECT_EQ(host->engine(), HomeMapProvider::google);
  auto* surface = dynamic_cast<GoogleMapsWebSurface*>(host->engineView());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->config().provider, HomeMapProvider::google);

  // Kakao replaces the engine view; without a key it shows the set-up notice.
  homeMapProviderChoice().setValue(HomeMapProvider::kakao);
  EXPECT_EQ(host->engine(), HomeMapProvider::kakao);
  auto* kakao = dynamic_cast<KakaoMapView*>(host->engineView());
  ASSERT_NE(kakao, nullptr);
  ASSERT_NE(kakao->notice(), nullptr);
  EXPECT_EQ(kakao->notice()->messageKey(), "korea_map_setup");
  EXPECT_TRUE(map::mapEnginesShellPort.filled()) << "start-up fills the engines' shell port";
  // The pane goes before the choices are reset; otherwise it would still follow them and switch
  // engines once more.
  view.reset();
  resetHomeMapChoicesForTesting();
  home::homePageViewsPort.exchange(saved);
}

// From a tile source that stops answering to the home page's "map_source"
// banner, through the ports start-up fills: the map pane the home page
// builds, its notice scope, the internet probe and the banner centre.
TEST(HomeMapInstallTest, AFailingTileSourceRaisesTheMapSourceBannerOfTheHomePage) {
  const auto savedViews = home::homePageViewsPort.exchange(std::nullopt);
  const auto savedShell = mapLayersShellPort.exchange(std::nullopt);
  const auto savedRail = home::homeRailPort.exchange(std::nullopt);
  const auto savedPlans = user_data::homePlanShellPort.exchange(std::nullopt);
  const TileHostSettings savedHosts = tileHostSettings();
  const auto savedChecks = connectivityChecks();
  {
    // The server lives in an inner block: the pane and the outstanding fetches are finished while
    // it still answers, and the saved hosts come back only after it is gone.
    testing::LocalHttpServer server;
    // Nothing answers the tile paths (404); the connectivity check does.
    tileHostSettings().esri = server.baseUrl() + "/none";
    server.route("GET", "/hotspot", {.body = "<html>Success</html>"});
    // Both checks hit the same working route, whose body holds the expected word. With the
    // internet shown to be up, the failure can be put down to the tile source.
    connectivityChecks() = {{{server.url("/hotspot"), "Success"}, {server.url("/hotspot"), "Success"}}};
    // Tiles left in either cache by an earlier test could be drawn without a request, and then
    // nothing would fail.
    RasterTileFetcher::instance().clearMemoryCache();
    RasterTileImageCache::instance().clear();
    resetHomeMapChoicesForTesting();
    homeMapProviderChoice().setValue(HomeMapProvider::raster);
    // The style has to be the one served by the host replaced above; the other hosts keep their
    // real addresses in this test.
    rasterStyleChoice().setValue(HomeMapStyle::esriWorldImagery);
    root::installHomeMapPorts();
    home::fillMapLayersShell();
    root::connectLayersSheetToHome();
    registerLayerSettingsPorts();
    // Takes a function instead of a reading, so the camera's target and zoom are those at the
    // moment of the call.
    restoreHomeMapSettings([] {
      return HomeMapCameraReading{.target = homeMapCamera().currentCameraTarget(),
                                  .zoom = homeMapCamera().currentCameraZoom()};
    });
    std::unique_ptr<QWidget> view(home::homePageViewsPort.get().buildMapView(true));
    view->resize(640, 420);
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] {
      // Each poll forces a paint instead of waiting for the window system to ask for one. The null
      // check covers polls made while no raster map is up.
      if (HomeMapState* map = rasterMapOf(*view)) map->mapView()->repaint();
      return home::hasHomeBanner("map_source");
    }, 15000));
    const home::HomeBanner* banner = home::topHomeBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->id, "map_source");
    // rfind with start position 0 can only match at the very beginning, so this is a starts-with
    // test; whatever follows the first sentence is left open.
    EXPECT_EQ(banner->message(view.get()).toStdString().rfind("This map source is not responding.", 0), 0u);
    view.reset();
    EXPECT_FALSE(home::hasHomeBanner("map_source")) << "the banner goes with the map";
    // Requests may outlive the pane that made them, so they are drained before the server is
    // destroyed at the end of the block.
    EXPECT_TRUE(QTest::qWaitFor([] { return RasterTileFetcher::instance().inFlight() == 0; }, 10000));
  }
  tileHostSettings() = savedHosts;
  connectivityChecks() = savedChecks;
  resetHomeMapSettingsRestoreForTesting();
  resetHomeMapChoicesForTesting();
  // The ports are put back in the reverse of the order in which they were emptied.
  user_data::homePlanShellPort.exchange(savedPlans);
  home::homeRailPort.exchange(savedRail);
  mapLayersShellPort.exchange(savedShell);
  home::homePageViewsPort.exchange(savedViews);
}

}  // namespace
}  // namespace orvane::map
