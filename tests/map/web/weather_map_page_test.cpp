// The weather web map's script bridge in the browser engine, against a local
// stand-in page that implements the page side of the bridge. Nothing here
// reaches the internet. These tests load the engine, so they carry the "web"
// label.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "map/surface/weather_map_surface.h"
#include "platform/web_engine/qt_web_page_host.h"
#include "support/async_test_helpers.h"

// The engine frees objects of pages shown from HTML strings with a sized
// delete of another size inside libQt6WebEngineCore (not our code) and keeps
// some of them, and fontconfig's, to the end of the process.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

TEST(WeatherMapPageTest, ThePageIsStartedAndItsMessagesComeBackThroughTheBridge) {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  platform::web::installQtWebPages();
  HomeMapController& controller = HomeMapController::instance();
  controller.resetForTesting();
  weatherMapSettings().serviceKey = "local-key";
  weatherOverlaySelection().setValue("satellite");

  int taps = 0;
  int lineTaps = 0;
  // The page echoes the first polyline's id as a marker tap: a quote in it
  // must survive the trip.
  controller.items().putMarker({.id = "it's", .onTap = [&] { ++lineTaps; }});
  controller.items().setOverlayShapes("test", {{.id = "it's", .points = {{1, 2}, {3, 4}}}}, {});
  {
    WindyMapSurfaceState surface(
        {.onTap = [&] { ++taps; }, .pagePath = QStringLiteral(ORVANE_MAP_WEB_FIXTURES "/weather_page.html")});
    surface.resize(480, 320);
    surface.show();
    ASSERT_TRUE(testing::runLoopUntil([&] { return surface.pageReady(); }, 60s)) << "initWindy answered with ready";
    EXPECT_EQ(controller.camera().attachedMapView(), &surface);
    ASSERT_TRUE(testing::runLoopUntil([&] { return lineTaps == 1; }, 10s));

    // setOverlay makes the stand-in post a click at the overlay name's length.
    weatherOverlaySelection().setValue("wind");
    ASSERT_TRUE(testing::runLoopUntil([&] { return taps == 1; }, 10s));

    controller.camera().moveCamera({.target = common::GeoPoint{47.25, 8.5}, .zoom = 6, .animate = false});
    ASSERT_TRUE(testing::runLoopUntil([&] { return surface.lastPageZoom() == 6.0; }, 10s));
    EXPECT_DOUBLE_EQ(surface.lastPageCenter()->latitude, 47.25);
  }
  controller.resetForTesting();
  weatherMapSettings().serviceKey.clear();
  weatherOverlaySelection().setValue("satellite");
  platform::web::setWebPageHostFactory({});
}

}  // namespace
}  // namespace orvane::map
