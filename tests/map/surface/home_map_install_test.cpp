#include <gtest/gtest.h>

#include <memory>

#include "home/page/ports.h"
#include "map/engines/kakao_map_view.h"
#include "map/engines/ports.h"
#include "map/surface/google_maps_web_surface.h"
#include "map/surface/home_map.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/home_map_host.h"
#include "map/surface/map_source_notice_scope.h"
#include "root/startup/install_home_map.h"

namespace orvane::map {
namespace {

HomeMapState* rasterMapOf(QWidget& view) {
  // HomeMapState has no meta-object of its own: findChildren would match any widget.
  for (QWidget* child : view.findChildren<QWidget*>()) {
    auto* map = dynamic_cast<HomeMapState*>(child);
    if (map != nullptr && !map->isHidden()) return map;
  }
  return nullptr;
}

// The home page's map pane is the host of the chosen engine inside the
// notice scope in banner mode; the raster engine draws the chosen style and
// follows a new choice, and the host follows a new provider.
TEST(HomeMapInstallTest, TheHomePageMapPaneFollowsTheChosenEngineAndStyle) {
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
  EXPECT_EQ(rasterMapOf(*host)->config().style, HomeMapStyle::amapStandard);
  rasterStyleChoice().setValue(HomeMapStyle::osm);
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
  view.reset();
  resetHomeMapChoicesForTesting();
  home::homePageViewsPort.exchange(saved);
}

}  // namespace
}  // namespace orvane::map
