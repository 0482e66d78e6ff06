#include <gtest/gtest.h>

#include <memory>

#include "home/page/ports.h"
#include "map/surface/home_map.h"
#include "map/surface/home_map_choices.h"
#include "root/startup/install_home_map.h"

namespace orvane::map {
namespace {

// The home page's map pane gets the raster map in the chosen style and
// follows a new choice.
TEST(HomeMapInstallTest, TheHomePageMapPaneIsTheRasterMapInTheChosenStyle) {
  const auto saved = home::homePageViewsPort.exchange(std::nullopt);
  root::installHomeMapPorts();
  const auto& build = home::homePageViewsPort.get().buildMapView;
  ASSERT_TRUE(build);
  std::unique_ptr<QWidget> view(build(false));
  auto* map = dynamic_cast<HomeMapState*>(view.get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->config().style, HomeMapStyle::amapStandard);
  EXPECT_FALSE(map->isVisibleTo(nullptr));
  rasterStyleChoice().setValue(HomeMapStyle::osm);
  EXPECT_EQ(map->config().style, HomeMapStyle::osm);
  rasterStyleChoice().setValue(HomeMapStyle::windyOutdoors);
  EXPECT_EQ(map->config().style, HomeMapStyle::osm) << "Windy has no tiles of its own: OpenStreetMap stands in";
  view.reset();
  rasterStyleChoice().setValue(HomeMapStyle::amapStandard);
  home::homePageViewsPort.exchange(saved);
}

}  // namespace
}  // namespace orvane::map
