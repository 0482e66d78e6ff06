/*
 * Switches two map overlays on in an opened home page and checks that the legend, flat while no
 * overlay is on, gains rows, a height and its place below the menu button.
 */
#include <gtest/gtest.h>

#include "home/page/map_presentation.h"
#include "home/page/home_page_fixture.h"
#include "map/legend/map_legend.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/overlay_switch_actions.h"

namespace orvane::home {
namespace {

class HomeMapLegendTest : public HomePageFixture {
 protected:
  void TearDown() override {
    // The overlay setters take no page, so what they switch on would outlast the window and reach
    // the next test.
    map::resetHomeMapLayerFlagsForTesting();
    window.reset();
    settle();
  }
};

TEST_F(HomeMapLegendTest, TheHomeMapShowsTheLegendUnderTheMenuButton) {
  open({800, 700});
  auto* legend = window->findChild<map::MapLegend*>("map_legend");
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->height(), 0) << "no overlay, no legend";
  map::setAuroraOverlay(true);
  map::setRainbowOverlay(true);
  settle();
  ASSERT_FALSE(legend->rows().empty());
  EXPECT_TRUE(legend->isVisible());
  EXPECT_GT(legend->height(), 40);
  EXPECT_EQ(legend->x(), 10);
  EXPECT_GE(legend->y(), 42) << "below the menu button";
  EXPECT_EQ(map::legendHeight().value(), legend->switcher()->current()->height());
  snapshot("home_map_legend");
}

}  // namespace
}  // namespace orvane::home
