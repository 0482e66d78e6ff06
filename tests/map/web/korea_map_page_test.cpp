// The Korea map page in the browser engine with a stand-in Kakao Maps SDK
// from the local server: the view's script calls reach the page's functions
// with the arguments they expect (markers with their anchors in pixels, the
// camera in the page's zoom range, the projections both ways). Nothing here
// reaches the internet.
#include <gtest/gtest.h>

#include <QFile>
#include <nlohmann/json.hpp>

#include "map/engines/kakao_key_problem.h"
#include "map/engines/kakao_map_view.h"
#include "platform/web/web_page_host.h"
#include "platform/web_engine/qt_web_page_host.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// Reads the script that the local server hands out in place of the real SDK. EXPECT_TRUE only
// records a failure, so if the file doesn't open the test goes on with an empty script and the
// wait for the map shows the result.
std::string standInSdk() {
  QFile file(QStringLiteral(ORVANE_MAP_WEB_FIXTURES "/kakao_sdk_standin.js"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll().toStdString();
}

// Evaluates an expression inside the page and brings the result over as JSON text, so that whole
// objects can be compared in C++. Parsing runs with exceptions off: text that isn't JSON gives a
// discarded value, and a polling caller can try again.
nlohmann::json pageValue(KakaoMapView& view, const QString& script) {
  const QVariant value = testing::runTask(view.page()->runScript(QStringLiteral("JSON.stringify(") + script + ")"));
  return nlohmann::json::parse(value.toString().toStdString(), nullptr, false);
}

TEST(KoreaMapPageTest, MarkersCameraAndProjectionReachThePageAsItExpects) {
  // Must be set before the engine starts, since the engine reads it as it launches its processes.
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  platform::web::installQtWebPages();
  testing::LocalHttpServer server;
  server.route("GET", "/v2/maps/sdk.js",
               testing::LocalHttpServer::Response{.headers = {{"Content-Type", "text/javascript"}}, .body = standInSdk()});
  // The settings are reached through a reference, so the test keeps a copy of them to put back at
  // the end.
  const KakaoMapSettings saved = kakaoMapSettings();
  kakaoMapSettings().builtInKey = "local-key";
  kakaoMapSettings().sdkUrl = server.baseUrl() + "/v2/maps/sdk.js";
  HomeMapController& controller = HomeMapController::instance();
  controller.resetForTesting();
  // Given to the controller before a view exists, so the view has to pick it up when its page is
  // ready.
  controller.camera().setPendingCameraExactly({37.5, 127}, 0, 0, 12);
  MapMarker plain{.id = "plain", .position = {37.6, 127.1}};
  plain.hue = 90;
  // The quotes check that a title is escaped on its way into a script call.
  plain.title = "Namsan \"tower\"";
  controller.items().putMarker(plain);
  // The page expects the anchor in pixels, not as a fraction: 48 * 0.5 gives offsetX 24 and 56 *
  // 1.0 gives offsetY 56. The drawing order arrives as zIndex.
  controller.items().putMarker({.id = "home_map_pin_camera", .position = {37.4, 126.9}, .bitmap = "not a png",
                        .width = 48, .height = 56, .anchorX = 0.5, .anchorY = 1.0, .draggable = true,
                        .drawingOrder = 1000});
  {
    // This scope destroys the view before the controller, the settings and the page factory are
    // reset.
    KakaoMapView view({});
    view.resize(400, 300);
    view.show();
    // Waiting for either outcome ends the wait early when the page fails; the next line then tells
    // which one it was.
    ASSERT_TRUE(testing::runLoopUntil([&] { return view.ready() || view.failed(); }, 60s));
    ASSERT_TRUE(view.ready()) << "the stand-in SDK made the map";
    EXPECT_EQ(server.requests().front().query, "autoload=false&appkey=local-key");

    ASSERT_TRUE(testing::runLoopUntil(
        [&] { return pageValue(view, "Object.keys(markers).length") == 2; }, 10s));
    const nlohmann::json plainOnPage = pageValue(view, "markers['plain'].record");
    EXPECT_EQ(plainOnPage["title"], "Namsan \"tower\"");
    EXPECT_EQ(plainOnPage["png"], true);
    EXPECT_EQ(plainOnPage["width"], 24);
    EXPECT_EQ(plainOnPage["offsetX"], 12) << "the pin's tip, in pixels";
    EXPECT_EQ(plainOnPage["offsetY"], 32);
    const nlohmann::json pinOnPage = pageValue(view, "markers['home_map_pin_camera'].record");
    EXPECT_EQ(pinOnPage["offsetX"], 24);
    EXPECT_EQ(pinOnPage["offsetY"], 56);
    EXPECT_EQ(pinOnPage["zIndex"], 1000);

    // Putting a marker under a known id updates it: after the removal below, exactly one marker is
    // left.
    controller.items().putMarker(withPosition(controller.items().markers().at("plain"), {37.7, 127.2}));
    ASSERT_TRUE(testing::runLoopUntil([&] { return pageValue(view, "markers['plain'].record.lat") == 37.7; }, 10s));
    controller.items().removeMarker("home_map_pin_camera");
    ASSERT_TRUE(testing::runLoopUntil([&] { return pageValue(view, "Object.keys(markers).length") == 1; }, 10s));

    // Zoom 25 is the page's closest, level 1; the centre follows.
    controller.camera().moveCamera({.target = common::GeoPoint{37.55, 126.95}, .zoom = 25, .animate = false});
    ASSERT_TRUE(testing::runLoopUntil([&] { return view.cameraTarget() == common::GeoPoint{37.55, 126.95}; }, 10s));
    EXPECT_EQ(pageValue(view, "testMap.getLevel()"), 1);
    // The closest level reads back as zoom 19, so the requested 25 doesn't survive the round trip.
    EXPECT_EQ(view.cameraZoom(), 19.0);

    // The view is 400 by 300, so its centre is at (200, 150). The point lies 0.1 degrees south and
    // east of the camera and lands 10 pixels down and right, which makes 100 pixels a degree.
    const auto offset = testing::runTask(view.latLngToScreen({37.45, 127.05}));
    ASSERT_TRUE(offset);
    EXPECT_NEAR(offset->x, 210, 1e-6);
    EXPECT_NEAR(offset->y, 160, 1e-6);
    const auto point = testing::runTask(view.screenToLatLng(*offset));
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->latitude, 37.45, 1e-9);
    EXPECT_NEAR(point->longitude, 127.05, 1e-9);
    // At that scale y = -10000 is 101.5 degrees north of the centre, about latitude 139.
    EXPECT_FALSE(testing::runTask(view.screenToLatLng({200, -10000}))) << "a latitude past the pole is no point";
  }
  controller.resetForTesting();
  kakaoMapSettings() = saved;
  platform::web::setWebPageHostFactory({});
}

}  // namespace
}  // namespace orvane::map
