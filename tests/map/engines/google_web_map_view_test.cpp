// The Google web map view against a recording page: the page's messages,
// the calls the view runs in it, the life cycle and its failures.
#include "map/engines/google_web_map_view.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/context/location_service.h"
#include "common/context/ports.h"
#include "common/geo/map_datum.h"
#include "map/engines/default_pin_image.h"
#include "map/engines/map_page_navigation.h"
#include "map/engines/ports.h"
#include "map/overlays/camera_fan/camera_fan_overlay.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_preferences.h"
#include "map/surface/core/weather_map_script.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/ports.h"
#include "platform/core/frame_scheduler.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/recording_web_page.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using testing::RecordingWebPage;
using testing::RecordingWebPages;
using namespace std::chrono_literals;

// Runs the view against a page that only records. Scripts the view sends are kept in pages.record,
// which spans all pages of a test, and post plays the part of the page's own messages. The usual
// order is mount, then ready; between the two the view has a loaded page but must hold back
// everything except the map's start.
class GoogleWebMapViewTest : public ::testing::Test {
 public:
  // Controller, choices, preferences, layer flags and camera state are shared by the whole
  // process. They are cleared before the test body, which may set them before it mounts a view.
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    resetHomeMapChoicesForTesting();
    resetMapPreferencesForTesting();
    resetHomeMapLayerFlagsForTesting();
    map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
  }
  // The view goes first, while the controller it may be attached to still holds its state.
  void TearDown() override {
    view.reset();
    HomeMapController::instance().resetForTesting();
    resetHomeMapChoicesForTesting();
  }

  // A view whose page has been made and has finished loading.
  void mount(bool ownKey = false) {
    // Stops before the ready message so that tests can look at the time in between. A failed
    // assertion in here leaves only this function, not the test that called it.
    view = std::make_unique<GoogleWebMapView>(GoogleWebMap{
        .key = "desktop_google_1",
        .apiKey = "key",
        .ownKey = ownKey,
        .onMapTapEmpty = [this] { ++emptyTaps; },
        .onReady = [this] { ++readies; },
        .onProgress = [this] { ++progress; },
        .onError = [this](QString reason) { errors << reason; },
    });
    // The page is not there when the constructor returns, so the loop has to run until it has been
    // made.
    ASSERT_TRUE(testing::runLoopUntil([&] { return pages.last() != nullptr; }, 30s));
    pages.last()->finishLoad();
  }
  // The page sends its whole message as one JSON text argument, and it goes to the page made last,
  // which need not be the one mounted first.
  void post(const QString& message) { pages.last()->callHandler("Orvane", {message}); }
  // Later expectations use these numbers: the view's zoom becomes 9, and 35, 139 is the centre
  // that a datum change has to move.
  void ready() { post(R"({"type":"ready","data":{"lat":35.0,"lng":139.0,"zoom":9}})"); }
  // Give the opening bracket with the name: "setZoom(" leaves out setZoomAround, which "setZoom"
  // would count too. Scripts of earlier pages in the same test are included.
  QStringList calls(const QString& prefix) const { return pages.record->scriptsStartingWith(prefix); }

  // Declared before the view, so the pages and the start port outlive it even if TearDown has not
  // already destroyed it.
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
  // A camera set before the map exists waits for it, and wins over the fixture's device place.
  homeMapCamera().setPendingCameraExactly({48.5, 9.25}, 0, 0, 13);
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
  // Whole numbers are written with a decimal, so zoom 13 reaches the page as 13.0, while 48.5 and
  // 9.25 stay as they are.
  EXPECT_TRUE(init.front().startsWith("initGoogleMap('key', 48.5, 9.25, 13.0, 'hybrid', null)")) << init.front().toStdString();
}

TEST_F(GoogleWebMapViewTest, BeforeReadyOnlyInitGoogleMapReachesThePage) {
  mount();
  // Map type, marker, shapes and camera pin all change while the page is loaded but not ready.
  // None may reach it yet, and none may be lost.
  homeMapTypeChoice().setValue(HomeMapType::standard);
  homeMapItems().putMarker({.id = "m", .position = {1, 2}});
  homeMapItems().setOverlayShapes("o", {MapPolyline{.id = "l", .points = {{1, 2}}}}, {});
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{1, 2});
  // Changes are passed on from the event loop, so it must run before the absence of scripts proves
  // anything.
  QTest::qWait(10);
  for (const QString& script : pages.record->scripts) {
    EXPECT_TRUE(script.startsWith("initGoogleMap(")) << script.toStdString();
  }
  ready();
  QTest::qWait(10);
  EXPECT_EQ(readies, 1);
  EXPECT_EQ(calls("addMarker(").size(), 1) << "the ready resend carries the marker";
  EXPECT_EQ(calls("setVectors(").size(), 1);
  // The pin set before ready is enough to have the fan drawn, without any further change.
  EXPECT_EQ(calls("setFan(true").size(), 1);
  // The view is attached to the camera once its page is ready, and takes its zoom from the ready
  // message rather than from the start camera.
  EXPECT_EQ(homeMapCamera().attachedMapView(), view.get());
  EXPECT_EQ(view->cameraZoom(), 9.0);
}

TEST_F(GoogleWebMapViewTest, MalformedMessagesChangeNothing) {
  mount();
  // The data must be an object: a click with a list is dropped altogether, while a click whose
  // object merely lacks a coordinate counts as an empty tap in the next test. A ready message
  // without usable data does not make the view ready.
  for (const char* text : {"not json", "[1,2]", R"({"type":"ready"})", R"({"type":"ready","data":3})",
                           R"({"type":"click","data":[]})", R"({"type":"somethingElse","data":{}})"}) {
    post(QString::fromLatin1(text));
  }
  // A number in place of the JSON text must be ignored as well.
  pages.last()->callHandler("Orvane", {42});
  EXPECT_FALSE(view->ready());
  EXPECT_EQ(emptyTaps, 0);
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(GoogleWebMapViewTest, TapsGoToTheTapHandlingOrClearTheSelections) {
  std::vector<common::GeoPoint> offered, longPresses;
  int cleared = 0;
  bool takes = false;
  // Declared after the variables its functions refer to, so the port is given back before they are
  // destroyed.
  testing::ScopedPortFill<HomeMapSurfacePort> port(homeMapSurfacePort, [&](HomeMapSurfacePort& p) {
    p.offerTap = [&](common::GeoPoint point) {
      offered.push_back(point);
      return takes;
    };
    p.clearHomeSelections = [&] { ++cleared; };
    p.longPress = [&](common::GeoPoint point) { longPresses.push_back(point); };
  });
  mount();
  // With one coordinate missing there is no point to offer, so the selections are cleared and the
  // tap is reported as empty.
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
  // Unlike a click, a long press without both coordinates has no fallback and is dropped.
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
  // Chosen before mounting, so the page works in GCJ-02 from the start and its clicks arrive
  // shifted.
  googleEngineTileSource().setValue(HomeMapStyle::amapStandard);
  mount();
  const common::GeoPoint beijing{39.9, 116.4};
  const common::GeoPoint onPage = common::wgs84ToGcj02(beijing);
  // Seventeen significant digits carry a double through text unchanged, so any difference found
  // below comes from the datum conversion and not from printing.
  post(QStringLiteral(R"({"type":"click","data":{"lat":%1,"lng":%2}})")
           .arg(onPage.latitude, 0, 'g', 17)
           .arg(onPage.longitude, 0, 'g', 17));
  ASSERT_TRUE(offered);
  // The tolerance of 1e-5 degrees is about a metre. The last check asks for a shift of more than
  // 1e-4, ten times as much, so a point passed on without conversion would fail here.
  EXPECT_NEAR(offered->latitude, beijing.latitude, 1e-5);
  EXPECT_NEAR(offered->longitude, beijing.longitude, 1e-5);
  EXPECT_GT(std::abs(onPage.longitude - beijing.longitude), 1e-4) << "the page point differs";
}

TEST_F(GoogleWebMapViewTest, APlaceTapOnThePageIsOfferedAtItsWgs84PointWithoutAName) {
  std::vector<std::pair<common::GeoPoint, std::string>> offered;
  // Place taps go out through the shell port, not through the surface port that takes ordinary
  // taps.
  testing::ScopedPortFill<MapEnginesShellPort> port(mapEnginesShellPort, [&](MapEnginesShellPort& p) {
    p.offerTapPoint = [&](common::GeoPoint point, std::string name) { offered.emplace_back(point, name); };
  });
  googleEngineTileSource().setValue(HomeMapStyle::amapStandard);
  mount();
  // Half a position is ignored here; there is no empty-tap fallback as there is for a click.
  post(R"({"type":"poiTap","data":{"lat":39.9}})");
  EXPECT_TRUE(offered.empty()) << "a tap without both coordinates is ignored";
  const common::GeoPoint beijing{39.9, 116.4};
  const common::GeoPoint onPage = common::wgs84ToGcj02(beijing);
  post(QStringLiteral(R"({"type":"poiTap","data":{"lat":%1,"lng":%2}})")
           .arg(onPage.latitude, 0, 'g', 17)
           .arg(onPage.longitude, 0, 'g', 17));
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_NEAR(offered.front().first.latitude, beijing.latitude, 1e-5);
  EXPECT_NEAR(offered.front().first.longitude, beijing.longitude, 1e-5);
  EXPECT_EQ(offered.front().second, "");
}

TEST_F(GoogleWebMapViewTest, MarkerDragsMoveThePinsAndAlwaysEndTheDragFlag) {
  mount();
  HomeMapController& controller = HomeMapController::instance();
  std::optional<common::GeoPoint> droppedAt;
  MapMarker marker{.id = "mine", .position = {1, 1}};
  marker.onDragEnd = [&](common::GeoPoint point) { droppedAt = point; };
  controller.items().putMarker(marker);
  // Any marker's drag raises the flag, even one the controller does not hold, but only the camera
  // pin's id moves the camera point.
  post(R"({"type":"markerDrag","data":{"id":"other","lat":5,"lng":6}})");
  EXPECT_TRUE(controller.drag().markerDragging().value());
  EXPECT_FALSE(map::homeMapCameraState().cameraPinPoint.value().has_value());
  post(R"({"type":"markerDrag","data":{"id":"home_map_pin_camera","lat":5,"lng":6}})");
  EXPECT_EQ(map::homeMapCameraState().cameraPinPoint.value(), (common::GeoPoint{5, 6}));
  // An end without coordinates still has to lower the flag, or the map would stay in its dragging
  // state; the marker's own callback is skipped because there is no place to give it.
  post(R"({"type":"markerDragEnd","data":{"id":"mine"}})");
  EXPECT_FALSE(controller.drag().markerDragging().value()) << "reset even without coordinates";
  EXPECT_FALSE(droppedAt);
  post(R"({"type":"markerDragEnd","data":{"id":"mine","lat":7,"lng":8}})");
  EXPECT_EQ(droppedAt, (common::GeoPoint{7, 8}));
}

TEST_F(GoogleWebMapViewTest, ErrorsReachTheSurfaceOnce) {
  const struct {
    const char* how;
    // Takes the fixture as an argument, so the table's functions need no captures and can still
    // reach its helpers.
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
    // A view reports at most one error, so each case needs a fresh one.
    mount();
    c.act(*this);
    // A valid error name, and therefore one that would be reported if the first error had not
    // already been.
    pages.last()->console("a second MapError line: ApiNotActivatedMapError");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(), QString::fromLatin1(c.reason));
    view.reset();
  }
  errors.clear();
  mount();
  // Neither "MapErrors" nor "Map errors" is a word that ends in MapError, so an ordinary line with
  // similar wording raises nothing.
  pages.last()->console("an ordinary line about MapErrors and Map errors");
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(GoogleWebMapViewTest, TheFirstLostRendererReloadsTheSecondReportsAnError) {
  mount();
  ready();
  ASSERT_TRUE(view->ready());
  // Taken before the loss, so that exactly one replacement page can be told from the first.
  const int made = pages.record->pagesMade;
  pages.last()->rendererGone(QStringLiteral("crashed"));
  EXPECT_FALSE(view->ready());
  // The camera must let go of the view at once, since the page that would carry out its moves is
  // gone.
  EXPECT_EQ(homeMapCamera().attachedMapView(), nullptr);
  ASSERT_TRUE(testing::runLoopUntil([&] { return pages.record->pagesMade == made + 1 && pages.last(); }, 30s));
  EXPECT_EQ(view->generation(), 1);
  EXPECT_TRUE(errors.isEmpty());
  // The replacement starts from the beginning and needs its own load and its own ready message.
  // The count of two initGoogleMap calls covers the old and the new page together.
  pages.last()->finishLoad();
  EXPECT_EQ(calls("initGoogleMap(").size(), 2) << "the new page loads again";
  ready();
  EXPECT_EQ(readies, 2);
  // Becoming ready again does not earn another reload: one lost renderer is made good per view,
  // and the next loss goes to onError.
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
  // The first view, without the user's key, must leave the list empty. This one gets ready twice
  // and must add two entries, so it is the message that is counted and not the view.
  mount(true);
  ready();
  ready();
  EXPECT_EQ(uses, (std::vector<std::string>{"google_maps_js", "google_maps_js"}));
}

TEST_F(GoogleWebMapViewTest, OnlyChangedVectorListsAreSent) {
  HomeMapController& controller = HomeMapController::instance();
  mount();
  ready();
  // Becoming ready sends the lists once by itself, so later sends are measured against the counts
  // at this point.
  const qsizetype vectors = calls("setVectors(").size();
  const qsizetype dayNight = calls("setDayNightVectors(").size();
  // Shapes stored under day_night travel in a call of their own, so a change to them does not send
  // the other lines and areas again.
  controller.items().setOverlayShapes("day_night", {}, {MapPolygon{.id = "day_night_0", .outerRing = {{1, 2}, {3, 4}, {5, 6}}}});
  // The send happens in the event loop, not inside setOverlayShapes, so the loop has to run before
  // counting.
  testing::runLoopFor(10ms);
  EXPECT_EQ(calls("setDayNightVectors(").size(), dayNight + 1);
  EXPECT_EQ(calls("setVectors(").size(), vectors) << "the other shapes did not change";
  controller.items().setOverlayShapes("other", {MapPolyline{.id = "l", .points = {{1, 2}}}}, {});
  testing::runLoopFor(10ms);
  EXPECT_EQ(calls("setVectors(").size(), vectors + 1);
  EXPECT_EQ(calls("setDayNightVectors(").size(), dayNight + 1);
}

TEST_F(GoogleWebMapViewTest, DraggingTheFanInThePageHoldsSetFanUntilTheEnd) {
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{1, 2});
  mount();
  ready();
  const qsizetype fans = calls("setFan(").size();
  post(R"({"type":"fanDragStart","data":{}})");
  // The page has already drawn this position itself. The shared direction follows at once, but a
  // setFan sent back now would interfere with the drag.
  post(R"({"type":"fanDrag","data":{"dir":40,"half":10}})");
  EXPECT_TRUE(fanDragActive().value());
  EXPECT_EQ(map::homeMapCameraState().cameraDirectionDeg.value(), 40);
  EXPECT_EQ(calls("setFan(").size(), fans) << "no fan while the page drags it";
  post(R"({"type":"fanDragEnd","data":{"dir":50,"half":10}})");
  EXPECT_FALSE(view->fanDragging());
  EXPECT_FALSE(fanDragActive().value());
  EXPECT_EQ(calls("setFan(").size(), fans + 1) << "sent once at the end";
  EXPECT_EQ(map::homeMapCameraState().cameraDirectionDeg.value(), 50);
  // The message's half is half the angle of view, and the focal length is 36 / (2 · tan(half)):
  // with 10 degrees that is 36 / 0.3527, about 102 mm.
  EXPECT_NEAR(map::homeMapCameraState().cameraFocalMm.value(), 36 / (2 * std::tan(10 * M_PI / 180)), 1e-9);
}

TEST_F(GoogleWebMapViewTest, ADatumChangeMovesThePageAndResendsEverything) {
  mount();
  ready();
  // Sent in the first datum, so the count taken below already includes it.
  homeMapItems().putMarker({.id = "m", .position = {39.9, 116.4}});
  QTest::qWait(10);
  const qsizetype markers = calls("addMarker(").size();
  googleEngineTileSource().setValue(HomeMapStyle::amapStandard);
  QTest::qWait(10);
  const QStringList moves = calls("moveTo(");
  ASSERT_EQ(moves.size(), 1);
  // The centre came with the ready message before the style changed. The map should stay at the
  // same place, so the page is told that place in GCJ-02.
  const common::GeoPoint centre = common::wgs84ToGcj02({35.0, 139.0});
  EXPECT_TRUE(moves.front().startsWith(QStringLiteral("moveTo(%1").arg(centre.latitude)));
  // The marker's own position has not changed, so a plain comparison would send nothing; the
  // change of datum has to force the whole send.
  EXPECT_EQ(calls("addMarker(").size(), markers + 1) << "the marker is sent again in the new datum";
}

TEST_F(GoogleWebMapViewTest, TheViewIsActiveAfterItsFirstFrameAndUntilTheFrameAfterItGoes) {
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.pumpFrame();  // what earlier views left for the next frame
  // Built without mount because the page plays no part here: the flag depends on frames alone and
  // changes one frame after the view appears and one frame after it goes.
  view = std::make_unique<GoogleWebMapView>(GoogleWebMap{.key = "k", .apiKey = "key"});
  EXPECT_FALSE(googleWebMapActive().value());
  frames.pumpFrame();
  EXPECT_TRUE(googleWebMapActive().value());
  view.reset();
  EXPECT_TRUE(googleWebMapActive().value());
  frames.pumpFrame();
  EXPECT_FALSE(googleWebMapActive().value());
}

// A key check runs a second, hidden view while the home map shows its own:
// the check view reports its outcome but never takes the home map's place.
TEST_F(GoogleWebMapViewTest, ACheckOnlyViewReportsItsOutcomeButLeavesTheHomeMapAlone) {
  std::vector<std::pair<std::string, bool>> liveViews;
  std::vector<std::string> uses;
  int taps = 0;
  testing::ScopedPortFill<MapEnginesShellPort> shell(mapEnginesShellPort, [&](MapEnginesShellPort& p) {
    p.setLiveWebView = [&](std::string_view name, bool live) { liveViews.emplace_back(name, live); };
    p.recordProviderUsage = [&](std::string_view id, int) { uses.emplace_back(id); };
  });
  testing::ScopedPortFill<HomeMapSurfacePort> surface(homeMapSurfacePort, [&](HomeMapSurfacePort& p) {
    // Counts the tap and then claims it. Every port function and the check's own callback share
    // one counter, so a single zero later rules them all out.
    p.offerTap = [&](common::GeoPoint) { return ++taps, true; };
    p.clearHomeSelections = [&] { ++taps; };
    p.longPress = [&](common::GeoPoint) { ++taps; };
  });
  HomeMapController& controller = HomeMapController::instance();
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.pumpFrame();
  // The home map uses its own key, so its ready message counts as a use; the list is emptied
  // afterwards to leave only what a check might add.
  mount(true);
  ready();
  // Lets the home map's view become active, which the end of each round compares against.
  frames.pumpFrame();
  ASSERT_EQ(controller.camera().attachedMapView(), view.get());
  const std::vector<std::pair<std::string, bool>> liveBefore = liveViews;
  uses.clear();

  struct Case {
    const char* how;
    const char* message;
    bool ready;
    const char* error;
  };
  // One key that the page accepts and one that it rejects, since the home map must be left alone
  // in both outcomes.
  for (const Case& c : {Case{"ready", R"({"type":"ready","data":{"lat":1.0,"lng":2.0,"zoom":3}})", true, ""},
                        Case{"rejected", R"({"type":"error","data":{"message":"gm_authFailure"}})", false,
                             "gm_authFailure"}}) {
    SCOPED_TRACE(c.how);
    int checkReadies = 0;
    QStringList checkErrors;
    // Scripts of both views land in one record, so the search for the late marker starts from
    // here.
    const int scriptsBefore = static_cast<int>(pages.record->scripts.size());
    const int pagesBefore = pages.record->pagesMade;
    auto check = std::make_unique<GoogleWebMapView>(GoogleWebMap{
        .key = "key_check_google_maps_js",
        .apiKey = "checked",
        .ownKey = true,
        .onMapTapEmpty = [&] { ++taps; },
        .onReady = [&] { ++checkReadies; },
        .onError = [&](QString reason) { checkErrors << reason; },
        .checkOnly = true,
    });
    ASSERT_TRUE(testing::runLoopUntil([&] { return pages.last() && pages.record->pagesMade == pagesBefore + 1; }, 30s));
    // The check's page is now the one made last, so messages go to it directly and the home map's
    // page is not touched.
    RecordingWebPage& page = *pages.last();
    page.finishLoad();
    ASSERT_TRUE(pages.record->scripts.back().startsWith("initGoogleMap('checked'"))
        << "the check's page loads the script with its key";
    // Each of these would change shared state if the home map's page sent it: a tap, an empty tap,
    // a long press, a camera at zoom 7 and a moved camera pin.
    for (const char* text : {R"({"type":"click","data":{"lat":1,"lng":2}})", R"({"type":"click","data":{}})",
                             R"({"type":"longPress","data":{"lat":1,"lng":2}})",
                             R"({"type":"move","data":{"lat":5,"lng":6,"zoom":7}})",
                             R"({"type":"markerDrag","data":{"id":"home_map_pin_camera","lat":5,"lng":6}})"}) {
      page.callHandler("Orvane", {QString::fromLatin1(text)});
    }
    page.callHandler("Orvane", {QString::fromLatin1(c.message)});
    // The home map moving meanwhile reaches only the home map's page.
    const QString late = QStringLiteral("late_") + QString::fromLatin1(c.how);
    controller.items().putMarker({.id = late.toStdString(), .position = {1, 2}});
    QTest::qWait(10);
    // Activation follows a frame later, so without this frame a check that wrongly took over would
    // not yet show.
    frames.pumpFrame();

    EXPECT_EQ(checkReadies, c.ready ? 1 : 0);
    EXPECT_EQ(check->ready(), c.ready);
    if (!c.ready) {
      ASSERT_EQ(checkErrors.size(), 1);
      EXPECT_EQ(checkErrors.front(), QString::fromLatin1(c.error));
    }
    EXPECT_EQ(taps, 0) << "taps on the check's page select nothing";
    EXPECT_EQ(controller.camera().attachedMapView(), view.get()) << "the home map keeps its view";
    EXPECT_NE(controller.camera().currentCameraZoom(), 7.0) << "the check's camera is not the home map's";
    EXPECT_FALSE(map::homeMapCameraState().cameraPinPoint.value().has_value());
    EXPECT_TRUE(uses.empty()) << "a check is no use of the map";
    EXPECT_EQ(liveViews, liveBefore);
    int lateMarkerCalls = 0;
    for (int i = scriptsBefore; i < static_cast<int>(pages.record->scripts.size()); ++i) {
      const QString& script = pages.record->scripts[i];
      if (script.startsWith("addMarker(") && script.contains(late)) ++lateMarkerCalls;
    }
    // Both pages write to the same record: one call means that the home map's page got the marker
    // and the check's page did not, even when the check is ready.
    EXPECT_EQ(lateMarkerCalls, 1) << "only the home map's page is sent the new marker";
    check.reset();
    // A view leaves the active state one frame after it is destroyed. Only after this frame can
    // the flags show whether the check has switched off the home map's.
    frames.pumpFrame();
    EXPECT_EQ(controller.camera().attachedMapView(), view.get());
    EXPECT_TRUE(googleWebMapActive().value()) << "ending the check leaves the home map's view active";
    EXPECT_TRUE(controller.camera().webMapViewActive().value());
    EXPECT_EQ(liveViews, liveBefore);
  }
}

TEST_F(GoogleWebMapViewTest, TheLocationDotIsSentOncePerPositionAndRemovedAtZeroZero) {
  common::LocationService& location = common::LocationService::instance();
  // Sets the position as the device would and runs the loop, so whatever the view sends is
  // recorded by the time it returns.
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
  // A position of exactly 0, 0 stands for no position, so the dot is removed rather than drawn
  // there, and a repeat has nothing left to remove.
  place(0, 0);
  EXPECT_EQ(calls("clearMyLocation(").size(), 1);
  place(0, 0);
  EXPECT_EQ(calls("clearMyLocation(").size(), 1);
  // Puts a dot back first; otherwise switching the preference off would have nothing to clear and
  // the count would stay at one.
  place(48, 11);
  mapPreferences().myLocation.setValue(false);
  EXPECT_EQ(calls("clearMyLocation(").size(), 2) << "switched off";
  // The location service is shared and the fixture does not reset it, so the test takes its
  // position back by hand.
  location.hasDevicePosition = false;
  location.deviceLatitude = location.deviceLongitude = 0;
}

TEST_F(GoogleWebMapViewTest, MarkersAreSentAsDifferences) {
  HomeMapController& controller = HomeMapController::instance();
  MapMarker marker{.id = "it's\\", .position = {1, 2}, .bitmap = "png", .width = 20, .height = 30};
  controller.items().putMarker(marker);
  mount();
  ready();
  testing::runLoopFor(10ms);
  const QStringList added = calls("addMarker(");
  ASSERT_EQ(added.size(), 1);
  // The three bytes "png" become cG5n in Base64. Without an anchor of its own, a 20 by 30 picture
  // is held at its middle, 10 and 15.
  EXPECT_TRUE(added.front().startsWith(R"(addMarker('it\'s\\', 1.0, 2.0, '', 'data:image/png;base64,cG5n', 20.0, 30.0, 10.0, 15.0, 0, false)"))
      << added.front().toStdString();
  // Only the position differs from what was sent, so a short moveMarker is enough and the picture
  // is not sent a second time.
  marker.position = {1.5, 2};
  controller.items().putMarker(marker);
  testing::runLoopFor(10ms);
  EXPECT_EQ(calls("moveMarker(").value(0), R"(moveMarker('it\'s\\', 1.5, 2.0))");
  EXPECT_EQ(calls("addMarker(").size(), 1) << "a move is not sent whole";
  marker.title = "Lake";
  controller.items().putMarker(marker);
  testing::runLoopFor(10ms);
  EXPECT_EQ(calls("addMarker(").size(), 2) << "a new title is sent whole";
  EXPECT_EQ(calls("moveMarker(").size(), 1);
  // The same marker is stored again and listeners are told, yet the total stays at two adds and
  // one move, because the view compares with what it last sent.
  controller.items().putMarker(marker);
  controller.notifyChanged();
  testing::runLoopFor(10ms);
  EXPECT_EQ(calls("addMarker(").size() + calls("moveMarker(").size(), 3u) << "nothing changed, nothing sent";
  controller.items().removeMarker(marker.id);
  testing::runLoopFor(10ms);
  EXPECT_EQ(calls("removeMarker(").value(0), R"(removeMarker('it\'s\\'))");
}

TEST_F(GoogleWebMapViewTest, AMarkerWithoutPictureIsTheDefaultPinOfItsHue) {
  MapMarker marker{.id = "m", .position = {1, 2}};
  // With no bitmap, the hue picks the picture. The default pin is 24 by 32 and held at 12, 32, the
  // middle of its lower edge, whereas a marker with its own picture is held at the centre.
  marker.hue = 200;
  homeMapItems().putMarker(marker);
  mount();
  ready();
  testing::runLoopFor(10ms);
  const QStringList added = calls("addMarker(");
  ASSERT_EQ(added.size(), 1);
  const QString pin = QString::fromLatin1(defaultPinImage(200).toBase64());
  EXPECT_TRUE(added.front().contains(QStringLiteral("'data:image/png;base64,") + pin + "', 24.0, 32.0, 12.0, 32.0"))
      << added.front().left(120).toStdString();
}

TEST_F(GoogleWebMapViewTest, WithAChinaDatumMarkersGoInGcj02AndProjectionsComeBackInWgs84) {
  googleEngineTileSource().setValue(HomeMapStyle::amapStandard);
  const common::GeoPoint beijing{39.9, 116.4};
  homeMapItems().putMarker({.id = "m", .position = beijing});
  mount();
  ready();
  testing::runLoopFor(10ms);
  const common::GeoPoint onPage = common::wgs84ToGcj02(beijing);
  // shortestReal gives the digits expected in the script, so the converted numbers can be compared
  // as text.
  EXPECT_TRUE(calls("addMarker(").value(0).startsWith(
      QString::fromStdString("addMarker('m', " + shortestReal(onPage.latitude) + ", " + shortestReal(onPage.longitude))));
  // Answers are chosen by the start of the script. The page replies in its own datum, and the view
  // has to convert back before it hands the point on.
  pages.record->answers = {{"screenToLatLng(", QString::fromStdString(shortestReal(onPage.latitude) + "," +
                                                                      shortestReal(onPage.longitude))}};
  const auto point = testing::runTask(view->screenToLatLng({10, 20}));
  ASSERT_TRUE(point);
  EXPECT_NEAR(point->latitude, beijing.latitude, 1e-5);
  EXPECT_NEAR(point->longitude, beijing.longitude, 1e-5);
  EXPECT_EQ(calls("screenToLatLng(").value(0), "screenToLatLng(10.0, 20.0)");
}

TEST_F(GoogleWebMapViewTest, ProjectionsAnswerOnlyTwoNumbersWhileReady) {
  mount();
  // The answer is a text that still carries quotation marks around the two numbers; they must not
  // keep it from being read.
  pages.record->answers = {{"latLngToScreen(", QStringLiteral("\"12.5,40\"")}};
  // The answer is already in place, so an empty result together with no recorded call shows that
  // the page was never asked.
  EXPECT_FALSE(testing::runTask(view->latLngToScreen({1, 2}))) << "not ready: not asked";
  EXPECT_TRUE(calls("latLngToScreen(").isEmpty());
  ready();
  EXPECT_EQ(testing::runTask(view->latLngToScreen({1, 2})), (common::PlanePoint{12.5, 40}));
  EXPECT_EQ(calls("latLngToScreen(").value(0), "latLngToScreen(1.0, 2.0)");
  pages.record->answers = {{"latLngToScreen(", QVariantList{12.5, 40}}};
  EXPECT_FALSE(testing::runTask(view->latLngToScreen({1, 2}))) << "a list is not the answer's text";
}

TEST_F(GoogleWebMapViewTest, CameraMovesWhileReadyWithinThePagesZooms) {
  mount();
  // Dropped, not saved for later: once ready, the page gets only the moves made after that, and a
  // dropped move does not count as one made by the app.
  view->moveCamera({.target = common::GeoPoint{1, 2}, .zoom = 25});
  EXPECT_TRUE(calls("moveTo(").isEmpty() && calls("animateTo(").isEmpty()) << "not ready";
  EXPECT_FALSE(view->appMoved());
  ready();
  // Zoom 25 is above the page's highest and is cut to 21. The next calls show the other forms: a
  // centre alone sends null for the zoom, a zoom alone becomes setZoom, and an empty move sends
  // nothing.
  view->moveCamera({.target = common::GeoPoint{1, 2}, .zoom = 25, .animate = true});
  view->moveCamera({.target = common::GeoPoint{3, 4}, .animate = false});
  view->moveCamera({.zoom = 8});
  view->moveCamera({});
  EXPECT_EQ(calls("animateTo(").value(0), "animateTo(1.0, 2.0, 21.0)");
  EXPECT_EQ(calls("moveTo(").value(0), "moveTo(3.0, 4.0, null)");
  EXPECT_EQ(calls("setZoom(").value(0), "setZoom(8.0)");
  EXPECT_EQ(calls("setZoom(").size(), 1) << "nothing without a centre or a zoom";
  EXPECT_TRUE(view->appMoved());
  EXPECT_TRUE(view->setZoomAround(30, common::GeoPoint{5, 6}, true));
  // A zoom that is not a number cannot be limited to the range, so it is refused with false and no
  // script is sent.
  EXPECT_FALSE(view->setZoomAround(std::nan(""), std::nullopt, false));
  EXPECT_EQ(calls("setZoomAround(").value(0), "setZoomAround(21.0, 5.0, 6.0, true)");
  EXPECT_EQ(calls("setZoomAround(").size(), 1);
}

TEST_F(GoogleWebMapViewTest, TileOverlaysAreClearedAndAddedAgainWhenTheyChange) {
  HomeMapController& controller = HomeMapController::instance();
  // An overlay without a URL template is added as one whose tiles the page asks for through
  // fetchTile; with a template the page is given the address itself.
  controller.items().addTileOverlay({.id = "fetched", .opacity = 0.5, .zIndex = 2});
  controller.items().addTileOverlay({.id = "templated", .urlTemplate = "https://t/{z}/{x}/{y}.png", .maxNativeZoom = 12,
                             .opacity = 1, .zIndex = 1});
  mount();
  ready();
  testing::runLoopFor(10ms);
  // One filter over the three calls keeps their order. Clearing comes first, then the overlays in
  // the order they were added, not by zIndex, which travels along as a number.
  const QStringList sent = pages.record->scripts.filter(QRegularExpression("^(clearTileOverlays|add\\w*TileOverlay)\\("));
  EXPECT_EQ(sent, (QStringList{"clearTileOverlays()", "addFetchTileOverlay('fetched', 0.5, 2)",
                               "addTileOverlay('templated', 'https://t/{z}/{x}/{y}.png', 12, 1.0, 1)"}));
  controller.items().putMarker({.id = "m"});
  testing::runLoopFor(10ms);
  EXPECT_EQ(calls("clearTileOverlays(").size(), 1) << "a marker change leaves the overlays";
  // Removing one overlay is not sent as a difference: all are cleared and the remaining ones added
  // again.
  controller.items().removeTileOverlay("fetched");
  testing::runLoopFor(10ms);
  EXPECT_EQ(calls("clearTileOverlays(").size(), 2);
}

TEST_F(GoogleWebMapViewTest, FetchTileAnswersTheOverlaysBytesOrNull) {
  HomeMapController& controller = HomeMapController::instance();
  std::vector<std::tuple<int, int, int>> asked;
  controller.items().addTileOverlay({.id = "ok", .provider = [&](int x, int y, int z) -> QCoro::Task<std::optional<QByteArray>> {
                               asked.emplace_back(x, y, z);
                               co_return QByteArray("tile");
                             }});
  controller.items().addTileOverlay({.id = "empty", .provider = [](int, int, int) -> QCoro::Task<std::optional<QByteArray>> {
                               co_return QByteArray();
                             }});
  controller.items().addTileOverlay({.id = "broken", .provider = [](int, int, int) -> QCoro::Task<std::optional<QByteArray>> {
                               // The co_return after the throw is never reached, but it makes this
                               // lambda a coroutine, so the exception comes out of the awaited
                               // task rather than out of the call itself.
                               throw std::runtime_error("no network");
                               co_return std::nullopt;
                             }});
  // No ready message is sent in this test: tiles are answered as soon as the page has its
  // handlers.
  mount();
  testing::LogCapture log;
  const auto fetch = [&](QVariantList arguments) { return pages.last()->callHandler("fetchTile", std::move(arguments)); };
  // The arguments are the overlay's id, then x, y and z. The bytes of "tile" come back in Base64
  // as dGlsZQ==.
  EXPECT_EQ(fetch({"ok", 1, 2, 3}), QVariant(QStringLiteral("dGlsZQ==")));
  EXPECT_EQ(asked, (std::vector<std::tuple<int, int, int>>{{1, 2, 3}}));
  EXPECT_FALSE(fetch({"ok", 1, 2}).isValid()) << "three arguments";
  EXPECT_FALSE(fetch({"missing", 1, 2, 3}).isValid());
  EXPECT_EQ(asked.size(), 1u) << "no fetcher was called for those";
  // Empty bytes count as no tile, and a failing fetcher gives the page the same null; only the
  // failure leaves a line in the log.
  EXPECT_FALSE(fetch({"empty", 1, 2, 3}).isValid());
  EXPECT_FALSE(fetch({"broken", 1, 2, 3}).isValid());
  EXPECT_TRUE(log.contains("[gmap] fetchTile broken failed: no network"));
}

TEST_F(GoogleWebMapViewTest, APageNotReadyAfterTheApiLoadedLogsItsState) {
  // Made by hand because mount has no way to shorten the stall delay. The log line keeps its
  // wording of 5s even with the 10 ms used here.
  view = std::make_unique<GoogleWebMapView>(
      GoogleWebMap{.key = "desktop_google_1", .apiKey = "key", .stallCheckDelay = 10ms});
  ASSERT_TRUE(testing::runLoopUntil([&] { return pages.last() != nullptr; }, 30s));
  pages.last()->finishLoad();
  // Has to be set before apiLoaded, which starts the delay after which the page is asked for its
  // state.
  pages.record->answers = {{"visibilityState", QStringLiteral(R"({"win":[400,300],"map":null,"vis":"visible"})")}};
  testing::LogCapture log;
  post(R"({"type":"apiLoaded","data":{}})");
  ASSERT_TRUE(testing::runLoopUntil([&] { return log.contains("[gmap] not ready 5s after API: "); }, 30s));
  EXPECT_TRUE(log.contains(R"([gmap] not ready 5s after API: {"win":[400,300],"map":null,"vis":"visible"})"));
  const QString asked = pages.record->scripts.filter("visibilityState").value(0);
  for (const char* key : {"win:", "map:", "vis:", "hasMap:", "tiles:"}) EXPECT_TRUE(asked.contains(key)) << key;

  // The record is emptied so that the first question is not found again. Ready arrives before the
  // second delay runs out, and 30 ms is long enough for the question to have been sent if it were
  // still due.
  pages.record->scripts.clear();
  post(R"({"type":"apiLoaded","data":{}})");
  ready();
  testing::runLoopFor(30ms);
  EXPECT_TRUE(pages.record->scripts.filter("visibilityState").isEmpty()) << "a ready page is not diagnosed";
}

TEST(MapPageNavigationPolicies, TheGooglePageHandsNothingOnAndTheKoreaPageKeepsItsMainFrame) {
  using platform::web::WebNavigationDecision;
  constexpr auto allow = WebNavigationDecision::allow;
  constexpr auto cancel = WebNavigationDecision::cancel;
  // On the Google page every main-frame navigation is refused, and a frame may open only about,
  // data and blob addresses. The Korea page refuses its main frame alike but lets its frames go
  // anywhere. Refused web addresses are not logged; for other schemes the log names the scheme in
  // lower case and nothing else, so the key in the Custom-App address stays out of it.
  const struct {
    const char* url;
    bool mainFrame;
    WebNavigationDecision google;
    WebNavigationDecision korea;
    const char* refusal;  // what the Google page's refusal logs, after "[gmap] refused a navigation of "
  } cases[] = {
      {"https://example.org/", true, cancel, cancel, nullptr},
      {"HTTPS://example.org/", true, cancel, cancel, nullptr},
      {"HTTP://example.org/", false, cancel, allow, nullptr},
      {"about:blank", false, allow, allow, nullptr},
      {"data:text/html,x", false, allow, allow, nullptr},
      {"blob:http://localhost/4f1c", false, allow, allow, nullptr},
      {"about:blank", true, cancel, cancel, R"(the page to an address of the scheme "about")"},
      {"data:text/html,x", true, cancel, cancel, R"(the page to an address of the scheme "data")"},
      {"javascript:alert(1)", true, cancel, cancel, R"(the page to an address of the scheme "javascript")"},
      {"file:///etc/passwd", true, cancel, cancel, R"(the page to an address of the scheme "file")"},
      {"file:///etc/passwd", false, cancel, allow, R"(a frame to an address of the scheme "file")"},
      {"Custom-App://run?key=secret", false, cancel, allow, R"(a frame to an address of the scheme "custom-app")"},
      {"mailto:someone@example.org", false, cancel, allow, R"(a frame to an address of the scheme "mailto")"},
      {"orvane://open?ca=46.5,7.9", true, cancel, cancel, R"(the page to an address of the scheme "orvane")"},
      {"", true, cancel, cancel, "the page to an address without a scheme"},
  };
  for (const auto& c : cases) {
    const platform::web::WebNavigationRequest request{QUrl(c.url), c.mainFrame};
    // A fresh capture per case, compared before the Korea policy runs, so the lines can only be
    // those of the Google policy.
    testing::LogCapture log;
    EXPECT_EQ(googlePageNavigationPolicy(request), c.google) << c.url << (c.mainFrame ? " (main frame)" : "");
    const std::vector<std::string> logged =
        c.refusal ? std::vector<std::string>{std::string("[gmap] refused a navigation of ") + c.refusal}
                  : std::vector<std::string>{};
    EXPECT_EQ(log.lines(), logged) << c.url;
    EXPECT_EQ(koreaPageNavigationPolicy(request), c.korea) << c.url << (c.mainFrame ? " (main frame)" : "");
  }
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

// The live web map draws the sky dome that its own dome overlay publishes.
TEST_F(GoogleWebMapViewTest, ThePageDrawsTheSkyDomeOfTheCameraPin) {
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{46.5, 7.9});
  mount();
  ready();
  // The view becomes active only with a frame, and the dome is expected on the page once it is.
  platform::FrameScheduler::instance().pumpFrame();
  ASSERT_TRUE(homeMapCamera().webMapViewActive().value());
  ASSERT_TRUE(testing::runLoopUntil([&] { return !calls("setEphemerisLines('camera'").isEmpty(); }, 5s));
  EXPECT_TRUE(calls("setEphemerisLines('camera'").last().contains("\"reverse\":true"));

  // Every sky switch off: the page is told to clear its dome.
  auto& flags = homeMapLayerFlags();
  // Clears may have been sent while the map started, so only the increase counts.
  const qsizetype cleared = calls("setEphemerisLines(null").size();
  // Three switches go off but only one clear is expected, since the dome has something to show
  // until the last of them. The count is read without running the loop, so the clear has to be
  // sent from within the change itself.
  for (auto* flag : {&flags.sun, &flags.moon, &flags.milkyWay}) flag->setValue(false);
  EXPECT_EQ(calls("setEphemerisLines(null").size(), cleared + 1);
  map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
}

}  // namespace
}  // namespace orvane::map
