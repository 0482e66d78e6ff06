// The Google web map view against a recording page: the page's messages,
// the calls the view runs in it, the life cycle and its failures.
#include "map/engines/google_web_map_view.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <optional>

#include "common/context/ports.h"
#include "common/context/location_service.h"
#include "common/geo/map_datum.h"
#include "map/engines/ports.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/home_map_layer_flags.h"
#include "map/surface/map_preferences.h"
#include "map/surface/ports.h"
#include "platform/core/frame_scheduler.h"
#include "support/async_test_helpers.h"
#include "support/recording_web_page.h"
#include "support/scoped_port_fill.h"
#include "user_data/home_map_camera/home_map_camera_state.h"

namespace orvane::map {
namespace {

using testing::RecordingWebPage;
using testing::RecordingWebPages;
using namespace std::chrono_literals;

class GoogleWebMapViewTest : public ::testing::Test {
 public:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    resetHomeMapChoicesForTesting();
    resetMapPreferencesForTesting();
    resetHomeMapLayerFlagsForTesting();
    user_data::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
    user_data::homeMapCameraState().cameraDirectionDeg.setValue(0);
  }
  void TearDown() override {
    view.reset();
    HomeMapController::instance().resetForTesting();
    resetHomeMapChoicesForTesting();
  }

  // A view whose page has been made and has finished loading.
  void mount(bool ownKey = false) {
    view = std::make_unique<GoogleWebMapView>(GoogleWebMap{
        .key = "desktop_google_1",
        .apiKey = "key",
        .ownKey = ownKey,
        .onMapTapEmpty = [this] { ++emptyTaps; },
        .onReady = [this] { ++readies; },
        .onProgress = [this] { ++progress; },
        .onError = [this](QString reason) { errors << reason; },
    });
    ASSERT_TRUE(testing::runLoopUntil([&] { return pages.last() != nullptr; }, 5s));
    pages.last()->finishLoad();
  }
  void post(const QString& message) { pages.last()->callHandler("Orvane", {message}); }
  void ready() { post(R"({"type":"ready","data":{"lat":35.0,"lng":139.0,"zoom":9}})"); }
  QStringList calls(const QString& prefix) const { return pages.record->scriptsStartingWith(prefix); }

  RecordingWebPages pages;
  // Where a map opens without a pending camera or a known place.
  testing::ScopedPortFill<common::context::MapStartServices> start{
      common::context::mapStartServicesPort, [](common::context::MapStartServices& services) {
        services.deviceLatLngOrDemo = [] { return common::GeoPoint{37.5665, 126.978}; };
      }};
  std::unique_ptr<GoogleWebMapView> view;
  int emptyTaps = 0;
  int readies = 0;
  int progress = 0;
  QStringList errors;
};

TEST_F(GoogleWebMapViewTest, ThePageGetsTheBridgeHandlersAndTheFirstCamera) {
  HomeMapController::instance().setPendingCameraExactly({48.5, 9.25}, 0, 0, 13);
  mount();
  RecordingWebPage& page = *pages.last();
  ASSERT_FALSE(page.userScripts().isEmpty());
  EXPECT_TRUE(page.userScripts().front().contains("window.Orvane"));
  EXPECT_TRUE(page.hasScriptHandler("Orvane"));
  EXPECT_TRUE(page.hasScriptHandler("fetchTile"));
  EXPECT_EQ(page.backgroundColor(), QColor(229, 227, 223));
  EXPECT_FALSE(page.mediaPlaybackNeedsGesture());
  EXPECT_EQ(progress, 1) << "the finished load counts as progress";
  const QStringList init = calls("initGoogleMap(");
  ASSERT_EQ(init.size(), 1);
  EXPECT_TRUE(init.front().startsWith("initGoogleMap('key', 48.5, 9.25, 13.0, 'hybrid', null)")) << init.front().toStdString();
}

TEST_F(GoogleWebMapViewTest, BeforeReadyOnlyInitGoogleMapReachesThePage) {
  mount();
  homeMapTypeChoice().setValue(HomeMapType::standard);
  HomeMapController::instance().putMarker({.id = "m", .position = {1, 2}});
  HomeMapController::instance().setOverlayShapes("o", {MapPolyline{.id = "l", .points = {{1, 2}}}}, {});
  user_data::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{1, 2});
  QTest::qWait(10);
  for (const QString& script : pages.record->scripts) {
    EXPECT_TRUE(script.startsWith("initGoogleMap(")) << script.toStdString();
  }
  ready();
  QTest::qWait(10);
  EXPECT_EQ(readies, 1);
  EXPECT_EQ(calls("addMarker(").size(), 1) << "the ready resend carries the marker";
  EXPECT_EQ(calls("setVectors(").size(), 1);
  EXPECT_EQ(calls("setFan(true").size(), 1);
  EXPECT_EQ(HomeMapController::instance().attachedMapView(), view.get());
  EXPECT_EQ(view->cameraZoom(), 9.0);
}

TEST_F(GoogleWebMapViewTest, MalformedMessagesChangeNothing) {
  mount();
  for (const char* text : {"not json", "[1,2]", R"({"type":"ready"})", R"({"type":"ready","data":3})",
                           R"({"type":"click","data":[]})", R"({"type":"somethingElse","data":{}})"}) {
    post(QString::fromLatin1(text));
  }
  pages.last()->callHandler("Orvane", {42});
  EXPECT_FALSE(view->ready());
  EXPECT_EQ(emptyTaps, 0);
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(GoogleWebMapViewTest, TapsGoToTheTapHandlingOrClearTheSelections) {
  std::vector<common::GeoPoint> offered, longPresses;
  int cleared = 0;
  bool takes = false;
  testing::ScopedPortFill<HomeMapSurfacePort> port(homeMapSurfacePort, [&](HomeMapSurfacePort& p) {
    p.offerTap = [&](common::GeoPoint point) {
      offered.push_back(point);
      return takes;
    };
    p.clearHomeSelections = [&] { ++cleared; };
    p.longPress = [&](common::GeoPoint point) { longPresses.push_back(point); };
  });
  mount();
  post(R"({"type":"click","data":{"lat":1}})");
  EXPECT_EQ(offered.size(), 0u);
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(emptyTaps, 1) << "a click without coordinates is an empty tap";
  takes = true;
  post(R"({"type":"click","data":{"lat":1,"lng":2}})");
  EXPECT_EQ(offered.size(), 1u);
  EXPECT_EQ(emptyTaps, 1) << "a taken tap is not empty";
  takes = false;
  post(R"({"type":"click","data":{"lat":1,"lng":2}})");
  EXPECT_EQ(emptyTaps, 2);
  post(R"({"type":"longPress","data":{"lat":1}})");
  EXPECT_TRUE(longPresses.empty());
  post(R"({"type":"longPress","data":{"lat":3,"lng":4}})");
  ASSERT_EQ(longPresses.size(), 1u);
  EXPECT_EQ(longPresses.front(), (common::GeoPoint{3, 4}));
}

TEST_F(GoogleWebMapViewTest, WithAChinaDatumStyleAClickIsHandledAtTheWgs84Point) {
  std::optional<common::GeoPoint> offered;
  testing::ScopedPortFill<HomeMapSurfacePort> port(homeMapSurfacePort, [&](HomeMapSurfacePort& p) {
    p.offerTap = [&](common::GeoPoint point) {
      offered = point;
      return true;
    };
  });
  googleEngineTileSource().setValue(HomeMapStyle::amapStandard);
  mount();
  const common::GeoPoint beijing{39.9, 116.4};
  const common::GeoPoint onPage = common::wgs84ToGcj02(beijing);
  post(QStringLiteral(R"({"type":"click","data":{"lat":%1,"lng":%2}})")
           .arg(onPage.latitude, 0, 'g', 17)
           .arg(onPage.longitude, 0, 'g', 17));
  ASSERT_TRUE(offered);
  EXPECT_NEAR(offered->latitude, beijing.latitude, 1e-5);
  EXPECT_NEAR(offered->longitude, beijing.longitude, 1e-5);
  EXPECT_GT(std::abs(onPage.longitude - beijing.longitude), 1e-4) << "the page point differs";
}

TEST_F(GoogleWebMapViewTest, MarkerDragsMoveThePinsAndAlwaysEndTheDragFlag) {
  mount();
  HomeMapController& controller = HomeMapController::instance();
  std::optional<common::GeoPoint> droppedAt;
  MapMarker marker{.id = "mine", .position = {1, 1}};
  marker.onDragEnd = [&](common::GeoPoint point) { droppedAt = point; };
  controller.putMarker(marker);
  post(R"({"type":"markerDrag","data":{"id":"other","lat":5,"lng":6}})");
  EXPECT_TRUE(controller.markerDragging().value());
  EXPECT_FALSE(user_data::homeMapCameraState().cameraPinPoint.value().has_value());
  post(R"({"type":"markerDrag","data":{"id":"home_map_pin_camera","lat":5,"lng":6}})");
  EXPECT_EQ(user_data::homeMapCameraState().cameraPinPoint.value(), (common::GeoPoint{5, 6}));
  post(R"({"type":"markerDragEnd","data":{"id":"mine"}})");
  EXPECT_FALSE(controller.markerDragging().value()) << "reset even without coordinates";
  EXPECT_FALSE(droppedAt);
  post(R"({"type":"markerDragEnd","data":{"id":"mine","lat":7,"lng":8}})");
  EXPECT_EQ(droppedAt, (common::GeoPoint{7, 8}));
}

TEST_F(GoogleWebMapViewTest, ErrorsReachTheSurfaceOnce) {
  const struct {
    const char* how;
    std::function<void(GoogleWebMapViewTest&)> act;
    const char* reason;
  } cases[] = {
      {"error without message", [](auto& t) { t.post(R"({"type":"error","data":{}})"); }, "unknown"},
      {"error with message", [](auto& t) { t.post(R"({"type":"error","data":{"message":"gm_authFailure"}})"); },
       "gm_authFailure"},
      {"console map error",
       [](auto& t) { t.pages.last()->console("Google Maps JavaScript API error: RefererNotAllowedMapError https://x"); },
       "RefererNotAllowedMapError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    errors.clear();
    mount();
    c.act(*this);
    pages.last()->console("a second MapError line: ApiNotActivatedMapError");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(), QString::fromLatin1(c.reason));
    view.reset();
  }
  errors.clear();
  mount();
  pages.last()->console("an ordinary line about MapErrors and Map errors");
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(GoogleWebMapViewTest, TheFirstLostRendererReloadsTheSecondReportsAnError) {
  mount();
  ready();
  ASSERT_TRUE(view->ready());
  const int made = pages.record->pagesMade;
  pages.last()->rendererGone(QStringLiteral("crashed"));
  EXPECT_FALSE(view->ready());
  EXPECT_EQ(HomeMapController::instance().attachedMapView(), nullptr);
  ASSERT_TRUE(testing::runLoopUntil([&] { return pages.record->pagesMade == made + 1 && pages.last(); }, 5s));
  EXPECT_EQ(view->generation(), 1);
  EXPECT_TRUE(errors.isEmpty());
  pages.last()->finishLoad();
  EXPECT_EQ(calls("initGoogleMap(").size(), 2) << "the new page loads again";
  ready();
  EXPECT_EQ(readies, 2);
  pages.last()->rendererGone();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors.front(), "Google map WebView terminated.");
}

TEST_F(GoogleWebMapViewTest, UsageIsCountedPerReadyOnlyForTheUsersKey) {
  std::vector<std::string> uses;
  testing::ScopedPortFill<MapEnginesShellPort> port(mapEnginesShellPort, [&](MapEnginesShellPort& p) {
    p.recordProviderUsage = [&](std::string_view id, int) { uses.emplace_back(id); };
  });
  mount(false);
  ready();
  EXPECT_TRUE(uses.empty());
  view.reset();
  mount(true);
  ready();
  ready();
  EXPECT_EQ(uses, (std::vector<std::string>{"google_maps_js", "google_maps_js"}));
}

TEST_F(GoogleWebMapViewTest, OnlyChangedVectorListsAreSent) {
  HomeMapController& controller = HomeMapController::instance();
  mount();
  ready();
  const qsizetype vectors = calls("setVectors(").size();
  const qsizetype dayNight = calls("setDayNightVectors(").size();
  controller.setOverlayShapes("day_night", {}, {MapPolygon{.id = "day_night_0", .outerRing = {{1, 2}, {3, 4}, {5, 6}}}});
  testing::runLoopFor(10ms);
  EXPECT_EQ(calls("setDayNightVectors(").size(), dayNight + 1);
  EXPECT_EQ(calls("setVectors(").size(), vectors) << "the other shapes did not change";
  controller.setOverlayShapes("other", {MapPolyline{.id = "l", .points = {{1, 2}}}}, {});
  testing::runLoopFor(10ms);
  EXPECT_EQ(calls("setVectors(").size(), vectors + 1);
  EXPECT_EQ(calls("setDayNightVectors(").size(), dayNight + 1);
}

TEST_F(GoogleWebMapViewTest, DraggingTheFanInThePageHoldsSetFanUntilTheEnd) {
  user_data::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{1, 2});
  mount();
  ready();
  const qsizetype fans = calls("setFan(").size();
  post(R"({"type":"fanDragStart","data":{}})");
  post(R"({"type":"fanDrag","data":{"dir":40,"half":10}})");
  EXPECT_EQ(user_data::homeMapCameraState().cameraDirectionDeg.value(), 40);
  EXPECT_EQ(calls("setFan(").size(), fans) << "no fan while the page drags it";
  post(R"({"type":"fanDragEnd","data":{"dir":50,"half":10}})");
  EXPECT_FALSE(view->fanDragging());
  EXPECT_EQ(calls("setFan(").size(), fans + 1) << "sent once at the end";
  EXPECT_EQ(user_data::homeMapCameraState().cameraDirectionDeg.value(), 50);
  EXPECT_NEAR(user_data::homeMapCameraState().cameraFocalMm.value(), 36 / (2 * std::tan(10 * M_PI / 180)), 1e-9);
}

TEST_F(GoogleWebMapViewTest, ADatumChangeMovesThePageAndResendsEverything) {
  mount();
  ready();
  HomeMapController::instance().putMarker({.id = "m", .position = {39.9, 116.4}});
  QTest::qWait(10);
  const qsizetype markers = calls("addMarker(").size();
  googleEngineTileSource().setValue(HomeMapStyle::amapStandard);
  QTest::qWait(10);
  const QStringList moves = calls("moveTo(");
  ASSERT_EQ(moves.size(), 1);
  const common::GeoPoint centre = common::wgs84ToGcj02({35.0, 139.0});
  EXPECT_TRUE(moves.front().startsWith(QStringLiteral("moveTo(%1").arg(centre.latitude)));
  EXPECT_EQ(calls("addMarker(").size(), markers + 1) << "the marker is sent again in the new datum";
}

TEST_F(GoogleWebMapViewTest, TheViewIsActiveAfterItsFirstFrameAndUntilTheFrameAfterItGoes) {
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.pumpFrame();  // what earlier views left for the next frame
  view = std::make_unique<GoogleWebMapView>(GoogleWebMap{.key = "k", .apiKey = "key"});
  EXPECT_FALSE(googleWebMapActive().value());
  frames.pumpFrame();
  EXPECT_TRUE(googleWebMapActive().value());
  view.reset();
  EXPECT_TRUE(googleWebMapActive().value());
  frames.pumpFrame();
  EXPECT_FALSE(googleWebMapActive().value());
}

TEST_F(GoogleWebMapViewTest, TheLocationDotIsSentOncePerPositionAndRemovedAtZeroZero) {
  common::LocationService& location = common::LocationService::instance();
  const auto place = [&](double lat, double lng) {
    location.hasDevicePosition = true;
    location.deviceLatitude = lat;
    location.deviceLongitude = lng;
    location.notifyChanged();
    testing::runLoopFor(5ms);
  };
  place(47.5, 11.25);
  mount();
  ready();
  EXPECT_EQ(calls("setMyLocation(").value(0), "setMyLocation(47.5, 11.25)");
  place(47.5, 11.25);
  EXPECT_EQ(calls("setMyLocation(").size(), 1) << "the same position twice is sent once";
  place(0, 0);
  EXPECT_EQ(calls("clearMyLocation(").size(), 1);
  place(0, 0);
  EXPECT_EQ(calls("clearMyLocation(").size(), 1);
  place(48, 11);
  mapPreferences().myLocation.setValue(false);
  EXPECT_EQ(calls("clearMyLocation(").size(), 2) << "switched off";
  location.hasDevicePosition = false;
  location.deviceLatitude = location.deviceLongitude = 0;
}

}  // namespace
}  // namespace orvane::map
