// The Google web map page in the browser engine with a stand-in map script
// from the local server: its messages reach the view through the page's
// bridge, which reports the map's readiness, a rejected key and the script's
// console errors. Nothing here reaches the internet.
#include <gtest/gtest.h>

#include <QFile>
#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <memory>
#include <optional>

#include "map/engines/google_web_map_view.h"
#include "platform/web_engine/qt_web_page_host.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// A stand-in for the map script, answering by key: "good" makes a map that
// loads its tiles, "rejected" calls the page's key-failure hook, "quota"
// logs a map error class on the console as the real script does.
std::string mapScript(const std::string& key) {
  // Neither this script nor the next calls orvaneApiLoaded, so the page never gets a map and only
  // the failure can be reported.
  if (key == "rejected") return "window.gm_authFailure();";
  if (key == "quota") return "console.error('Google Maps JavaScript API error: OverQuotaMapError');";
  // The map keeps centre and zoom in closure variables, so its getters return what the page last
  // set. addListenerOnce runs its step from a zero timeout, after the current script has finished,
  // and the closing orvaneApiLoaded() tells the page that the API is there.
  return R"(
window.google = { maps: {
  Map: function (element, options) {
    var centre = options.center, zoom = options.zoom;
    this.getCenter = function () { return { lat: function () { return centre.lat; }, lng: function () { return centre.lng; } }; };
    this.getZoom = function () { return zoom; };
    this.setZoom = function (z) { zoom = z; };
    this.setCenter = function (c) { centre = c; };
    this.panTo = function (c) { centre = c; };
    this.setOptions = function () {};
    this.setMapTypeId = function () {};
    this.overlayMapTypes = { clear: function () {}, push: function () {} };
    this.addListener = function () {};
    window.createdMapType = options.mapTypeId;
  },
  Marker: function () { this.addListener = function () {}; this.setMap = function () {}; },
  Size: function () {}, Point: function () {},
  event: { addListenerOnce: function (map, name, step) { setTimeout(step, 0); } }
} };
orvaneApiLoaded();
)";
}

TEST(GoogleWebMapPageTest, ThePageReportsReadinessARejectedKeyAndConsoleMapErrors) {
  // Has to be set before the browser engine starts, because the engine reads it from the
  // environment at that point.
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  platform::web::installQtWebPages();
  testing::LocalHttpServer server;
  // The body depends on the `key` parameter of the query, so the apiKey given to each view chooses
  // how the script behaves.
  server.route("GET", "/maps/api/js", [](const testing::RecordedRequest& request) {
    const QUrlQuery query(QString::fromStdString(request.query));
    return testing::LocalHttpServer::Response{.headers = {{"Content-Type", "text/javascript"}},
                                              .body = mapScript(query.queryItemValue("key").toStdString())};
  });
  // The controller is one shared instance, so it is reset here and again at the end. Otherwise
  // camera, markers or overlays would carry over between tests.
  HomeMapController& controller = HomeMapController::instance();
  controller.resetForTesting();
  // Set before any view exists, so the map has to pick it up when it opens; the zoom of 9 is
  // checked below.
  controller.camera().setPendingCameraExactly({35.5, 139.25}, 0, 0, 9);

  struct Case {
    const char* key;
    bool ready;
    const char* failureContains;
  };
  for (const Case& c : {Case{"good", true, ""}, Case{"rejected", false, "gm_authFailure"},
                        Case{"quota", false, "OverQuotaMapError"}}) {
    SCOPED_TRACE(c.key);
    bool ready = false;
    int progress = 0;
    std::optional<QString> failure;
    // The callbacks write to locals declared before the view, which therefore outlive it. Each
    // pass builds and destroys its own view, so no case sees the page of the one before.
    GoogleWebMapView view({.key = "desktop_google_test",
                           .apiKey = QString::fromLatin1(c.key),
                           .scriptHost = QString::fromStdString(server.baseUrl() + "/"),
                           .onReady = [&] { ready = true; },
                           .onProgress = [&] { ++progress; },
                           .onError = [&](QString reason) { failure = reason; }});
    view.resize(400, 300);
    view.show();
    // Either outcome ends the wait, so a wrong one fails at the next check and does not use up the
    // full minute.
    ASSERT_TRUE(testing::runLoopUntil([&] { return ready || failure.has_value(); }, 60s));
    EXPECT_EQ(ready, c.ready);
    if (c.ready) {
      EXPECT_EQ(progress, 2) << "the page and the Maps API report their loads";
      // The zoom may reach the view later than the ready message, so it gets a wait of its own.
      ASSERT_TRUE(testing::runLoopUntil([&] { return view.cameraZoom().has_value(); }, 10s));
      EXPECT_EQ(view.cameraZoom(), 9.0) << "the map opens at the pending camera";
      EXPECT_EQ(controller.camera().attachedMapView(), &view);
    } else {
      EXPECT_TRUE(failure->contains(QLatin1String(c.failureContains))) << failure->toStdString();
    }
  }
  controller.resetForTesting();
  // Clears the factory that installQtWebPages set, so later tests in this process do not get
  // browser pages by accident.
  platform::web::setWebPageHostFactory({});
}

// Evaluates an expression in the page and brings the result back as JSON text. The script is
// pasted between parentheses, so it must be a single expression without a semicolon. Text that
// does not parse gives a discarded value and no exception, so a poll can run before the page has
// what it asks for.
nlohmann::json pageValue(GoogleWebMapView& view, const QString& script) {
  const QVariant value = testing::runTask(view.page()->runScript(QStringLiteral("JSON.stringify(") + script + ")"));
  return nlohmann::json::parse(value.toString().toStdString(), nullptr, false);
}

TEST(GoogleWebMapPageTest, MarkersTilesCameraAndProjectionReachThePageAsItExpects) {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  platform::web::installQtWebPages();
  testing::LocalHttpServer server;
  QFile standIn(QStringLiteral(ORVANE_MAP_WEB_FIXTURES "/google_maps_standin.js"));
  ASSERT_TRUE(standIn.open(QIODevice::ReadOnly));
  server.route("GET", "/maps/api/js",
               testing::LocalHttpServer::Response{.headers = {{"Content-Type", "text/javascript"}},
                                                  .body = standIn.readAll().toStdString()});
  HomeMapController& controller = HomeMapController::instance();
  controller.resetForTesting();
  controller.camera().setPendingCameraExactly({35.5, 139.25}, 0, 0, 9);
  // Marker and overlay are registered before the view exists, so the page has to receive them once
  // it has loaded.
  controller.items().putMarker({.id = "home_map_pin_scene", .position = {35.6, 139.3}, .bitmap = "not a png", .width = 48,
                        .height = 56, .anchorX = 0.5, .anchorY = 1.0, .draggable = true, .drawingOrder = 1001});
  // The bytes spell out the coordinates instead of an image: x 1, y 2, zoom 3 gives 100 + 20 + 3 =
  // "123". Swapped arguments would give another number.
  controller.items().addTileOverlay({.id = "fetched", .provider = [](int x, int y, int z) -> QCoro::Task<std::optional<QByteArray>> {
                               co_return QByteArray::number(x * 100 + y * 10 + z);
                             }});
  {
    // The inner scope destroys the view before the controller is reset and the factory is cleared.
    bool ready = false;
    GoogleWebMapView view({.key = "desktop_google_test",
                           .apiKey = QStringLiteral("full"),
                           .scriptHost = QString::fromStdString(server.baseUrl() + "/"),
                           .onReady = [&] { ready = true; }});
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(testing::runLoopUntil([&] { return ready; }, 60s));

    ASSERT_TRUE(testing::runLoopUntil([&] { return pageValue(view, "window.lastMarkerOptions ? 1 : 0") == 1; }, 10s));
    const nlohmann::json marker = pageValue(view, "lastMarkerOptions");
    // The marker gives its anchor as fractions of its size, the page needs pixels: 0.5 * 48 = 24
    // across and 1.0 * 56 = 56 down, the middle of the bottom edge.
    EXPECT_EQ(marker["icon"]["anchor"]["x"], 24) << "the anchor in pixels";
    EXPECT_EQ(marker["icon"]["anchor"]["y"], 56);
    EXPECT_EQ(marker["zIndex"], 1001);
    EXPECT_EQ(marker["shape"]["type"], "poly") << "the drag handle on the pin's head";

    // The page asked the application for tile (1, 2) at zoom 3 of the overlay.
    ASSERT_TRUE(testing::runLoopUntil(
        [&] { return pageValue(view, "testRecord.tiles.length ? testRecord.tiles[0].src : ''") != ""; }, 10s));
    // The provider's bytes arrive unchanged, wrapped in a data URL: "123" is "MTIz" in base64.
    EXPECT_EQ(pageValue(view, "testRecord.tiles[0].src"),
              "data:image/png;base64," + QByteArray("123").toBase64().toStdString());

    // Asks for zoom 30, beyond what the page accepts; the map must end up at 21.
    controller.camera().moveCamera({.target = common::GeoPoint{36, 140}, .zoom = 30, .animate = true});
    ASSERT_TRUE(testing::runLoopUntil([&] { return pageValue(view, "testMap.getZoom()") == 21; }, 10s));
    // An animated move has to go through panTo and not through a plain change of centre.
    EXPECT_EQ(pageValue(view, "testRecord.lastMove"), "panTo");

    // The view is 400 by 300, so the camera target (36, 140) lies at (200, 150). The point is 0.1
    // degrees south and east of it, and the expected (210, 160) is 10 pixels down and to the
    // right.
    const auto offset = testing::runTask(view.latLngToScreen({35.9, 140.1}));
    ASSERT_TRUE(offset);
    EXPECT_NEAR(offset->x, 210, 1e-6);
    EXPECT_NEAR(offset->y, 160, 1e-6);
    // Converting the offset back must return the starting point, so the two directions agree with
    // each other.
    const auto point = testing::runTask(view.screenToLatLng(*offset));
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->latitude, 35.9, 1e-9);
    EXPECT_NEAR(point->longitude, 140.1, 1e-9);
  }
  controller.resetForTesting();
  platform::web::setWebPageHostFactory({});
}

}  // namespace
}  // namespace orvane::map
