/*
 * Drives the home map widget as a user and the app would, then checks its camera, its tile loading
 * state and the pixels it draws. The fixture points the tile hosts at a local HTTP server, where
 * only the AMap-style paths answer with tiles, so choosing a style also chooses whether the base
 * map loads or fails. A typical test queues a camera, fills the shared items or ports, shows a
 * map, repaints until its tiles settle and then reads the result. Camera, items, caches, hosts and
 * connectivity checks are process-wide, so the fixture resets or restores state around its tests.
 * The plain tests at the end cover the notice, the default pin, the attribution, the load tracker
 * and the capability registry without the fixture.
 */
#include "map/state/map_surface_capabilities.h"
#include "map/surface/home_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <QBuffer>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QUrlQuery>

#include "map/engines/raster_tile_fetcher.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_drag_state.h"
#include "map/state/home_map_items.h"
#include "map/surface/google_maps_web_surface.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/home_map_host.h"
#include "map/surface/internet_probe.h"
#include "map/surface/ports.h"
#include "map/surface/raster_attribution_label.h"
#include "map/surface/raster_tile_failure_notice.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/repeated_log.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// A 256-pixel tile: a checker colour by position with its z/x/y written on it.
std::string tilePng(int x, int y, int z) {
  QImage image(256, 256, QImage::Format_RGB32);
  image.fill((x + y) % 2 == 0 ? QColor(0xCF, 0xE3, 0xC8) : QColor(0xB9, 0xD4, 0xE8));
  QPainter painter(&image);
  painter.setPen(QColor(0x55, 0x66, 0x77));
  painter.drawRect(0, 0, 255, 255);
  painter.drawText(QRect(0, 0, 256, 256), Qt::AlignCenter, QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y));
  // The painter has to let go of the image before it is encoded below.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Returns a 24-pixel PNG of a blue disc on a clear ground. The ellipse starts at 2 and is 20 wide,
// which leaves 2 pixels on every side, so its smoothed edge is not cut off.
std::string markerPng() {
  QImage image(24, 24, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so the ground must be cleared before the disc is drawn.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0x1E, 0x88, 0xE5));
  painter.drawEllipse(2, 2, 20, 20);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Gives each test a fresh server and keeps the process-wide map settings from leaking between
// tests. GoogleTest builds a new fixture object per test, so tilesServed starts at 0 each time.
class HomeMapTest : public ::testing::Test {
 protected:
  // Clears the state and caches left by earlier tests first, then copies the host and check
  // settings before overwriting them, since TearDown can restore only what was copied here.
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    // Both the fetched bytes and the decoded images are dropped. A tile still cached from an
    // earlier test could be drawn without a request, and the request counts and failure tests
    // would then depend on test order.
    RasterTileFetcher::instance().clearMemoryCache();
    RasterTileImageCache::instance().clear();
    savedHosts = tileHostSettings();
    savedChecks = connectivityChecks();
    // Every host is the local server; paths nothing answers fail with 404.
    const std::string none = server->baseUrl() + "/none";
    // The fields are reached through pointers so that one loop can overwrite them. A style whose
    // host stays at this value gets 404 for its tiles; the two AMap hosts are replaced further
    // down.
    for (std::string* host : {&tileHostSettings().amapRoad, &tileHostSettings().amapSatellite,
                              &tileHostSettings().tencentRoad, &tileHostSettings().tencentSatellite,
                              &tileHostSettings().baidu, &tileHostSettings().googleOfficial, &tileHostSettings().ign,
                              &tileHostSettings().esri, &tileHostSettings().maptiler, &tileHostSettings().osm,
                              &tileHostSettings().thunderforest, &tileHostSettings().tianditu,
                              &tileHostSettings().geovis}) {
      *host = none + "{s}";
    }
    // AMap-style hosts carry the subdomain in the host part: one route per subdomain.
    for (const char* s : {"01", "02", "03", "04"}) {
      // The reply is drawn from the x, y and z of the query, so a tile put in the wrong place can
      // be recognised in a snapshot by its label.
      server->route("GET", std::string("/amap") + s + "/appmaptile", [this](const testing::RecordedRequest& request) {
        const QUrlQuery query(QString::fromStdString(request.query));
        ++tilesServed;
        return testing::LocalHttpServer::Response{
            .headers = {{"Content-Type", "image/png"}},
            .body = tilePng(query.queryItemValue("x").toInt(), query.queryItemValue("y").toInt(),
                            query.queryItemValue("z").toInt())};
      });
    }
    // With the subdomain 01 in place of {s} the path begins with /amap01, which matches the first
    // of the four routes above.
    tileHostSettings().amapRoad = server->baseUrl() + "/amap{s}";
    tileHostSettings().amapSatellite = server->baseUrl() + "/amap{s}";
    server->route("GET", "/hotspot", {.body = "<html>Success</html>"});
    // Both checks ask the same page and look for a word its body contains, so a probe finds the
    // internet present unless a test replaces the checks.
    connectivityChecks() = {{{server->url("/hotspot"), "Success"}, {server->url("/hotspot"), "Success"}}};
  }
  // Stops the server, waits for running loads and probes to end, and only then restores the
  // settings. Restoring earlier would let work still in flight see the real hosts.
  void TearDown() override {
    // Loads of views already gone still run: with the server gone they fail
    // at once, and the test ends when they have.
    server.reset();
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return RasterTileFetcher::instance().inFlight() == 0 && internetProbesInFlight() == 0; }, 20000));
    tileHostSettings() = savedHosts;
    connectivityChecks() = savedChecks;
    // This value outlives the map, so a test that left it true would make the next one start with
    // the internet marked as missing.
    internetUnreachable().setValue(false);
    HomeMapController::instance().resetForTesting();
  }

  // Builds a map, gives it its size before showing it, and runs the event loop until it reports
  // ready. Anything the map should pick up at its start, such as a pending camera, must be set
  // before this call.
  std::unique_ptr<HomeMapState> showMap(HomeMap config, QSize size = {640, 420}) {
    auto map = std::make_unique<HomeMapState>(std::move(config));
    map->resize(size);
    map->show();
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return map->mapReady(); }, 30000));
    return map;
  }

  // Runs the loop until every tile on screen is decoded or failed.
  static bool settleTiles(HomeMapState& map) {
    map.mapView()->repaint();
    return QTest::qWaitFor(
        [&] {
          // Painting comes before the count is read, so a zero belongs to the view as it is now
          // and not to a state from before the last camera or style change. After 30 seconds the
          // wait gives up and returns false, which callers assert on.
          map.mapView()->repaint();
          return map.mapView()->tilesLoading() == 0;
        },
        30000);
  }

  // Writes a picture of the widget beside the test program for a person to look at. Nothing is
  // compared with a stored image; only a failed write fails the test, and an older picture of the
  // same name is overwritten.
  static void save(QWidget& widget, const char* name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".png";
    EXPECT_TRUE(widget.grab().toImage().save(path)) << path.toStdString();
  }

  // Held by pointer so that TearDown can destroy the server while the fixture and its settings
  // still exist.
  std::unique_ptr<testing::LocalHttpServer> server = std::make_unique<testing::LocalHttpServer>();
  // Counts only requests answered by the AMap routes; a 404 does not raise it.
  int tilesServed = 0;
  TileHostSettings savedHosts;
  std::array<ConnectivityCheck, 2> savedChecks;
};

// Covers the whole drawing path with a style whose tiles load: base tiles, a default pin, a bitmap
// marker, and shapes of which two are too short to draw.
TEST_F(HomeMapTest, ServedTilesMarkersAndShapesAreDrawn) {
  // Queued before any map exists; the map takes it over when it attaches, which the zoom and
  // target checks below confirm.
  homeMapCamera().setPendingCameraExactly({46.0, 7.5}, 0, 0, 9);
  // With no bitmap given, this marker is drawn as the default pin, whose red the pixel check below
  // looks for.
  homeMapItems().putMarker({.id = "pin", .position = {46.0, 7.5}, .anchorX = 0.5, .anchorY = 1.0});
  homeMapItems().putMarker({.id = "dot", .position = {46.05, 7.65}, .bitmap = markerPng(), .width = 24, .height = 24});
  homeMapItems().setOverlayShapes("test",
                              {{.id = "line", .points = {{45.9, 7.3}, {46.1, 7.7}}, .colour = 0xFFD81B60u, .width = 4},
                               {.id = "single", .points = {{45.9, 7.3}}, .colour = 0xFF000000u, .width = 9}},
                              {{.id = "area",
                                .outerRing = {{45.95, 7.35}, {45.95, 7.45}, {46.02, 7.4}},
                                .strokeColour = 0xFF2E7D32u,
                                .strokeWidth = 2,
                                .fillColour = 0x552E7D32u},
                               {.id = "flat", .outerRing = {{45.9, 7.6}, {45.91, 7.61}}, .fillColour = 0xFF000000u}});
  int firstTiles = 0;
  auto map = showMap({.style = HomeMapStyle::amapStandard, .onFirstTileDecoded = [&] { ++firstTiles; }});
  ASSERT_TRUE(settleTiles(*map));
  // Capabilities are published in a microtask, so the queue is run before they are read.
  platform::drainMicrotasks();

  // Many tiles are decoded for this view, yet the callback may run only once.
  EXPECT_EQ(firstTiles, 1);
  EXPECT_EQ(map->loadTracker().state(), HomeRasterLoadState::ready);
  EXPECT_GT(tilesServed, 0);
  EXPECT_EQ(homeMapCamera().attachedMapView(), map.get());
  EXPECT_EQ(map->cameraZoom(), 9);
  const auto target = map->cameraTarget();
  ASSERT_TRUE(target);
  EXPECT_NEAR(target->latitude, 46.0, 1e-6) << "outside China GCJ-02 is WGS-84";
  EXPECT_EQ(map->attribution()->text(), QStringLiteral("Map data © AMap"));
  EXPECT_TRUE(activeMapSurfaceCapabilities().value().rotateGesture);

  const QImage frame = map->grab().toImage();
  const auto pin = map->screenOffsetOf({46.0, 7.5});
  ASSERT_TRUE(pin);
  // The default pin stands above its point (anchor at the bottom centre): red just above it.
  const QColor abovePin = frame.pixelColor(QPoint(int(pin->x()), int(pin->y()) - 12));
  EXPECT_GT(abovePin.red(), 180);
  EXPECT_LT(abovePin.green(), 120);
  // Degenerate shapes are skipped: no 9-px black dot of the one-point line,
  // no black outline of the two-point polygon.
  const auto isBlack = [&frame](QPointF at) {
    const QColor c = frame.pixelColor(at.toPoint());
    return c.red() < 40 && c.green() < 40 && c.blue() < 40;
  };
  // A dot 9 pixels wide reaches 4.5 pixels from its centre and would cover a sample 2 pixels to
  // the left. The pink line starts at the same point, but its red of 0xD8 is far above the limit
  // of 40, so it cannot be mistaken for the dot.
  EXPECT_FALSE(isBlack(*map->screenOffsetOf({45.9, 7.3}) + QPointF(-2, 0)));
  // The sample is the middle of the two points: 45.905 lies between 45.9 and 45.91, and 7.605
  // between 7.6 and 7.61. An outline drawn between them would pass through it.
  EXPECT_FALSE(isBlack(*map->screenOffsetOf({45.905, 7.605})));
  save(*map, "home_map_tiles_markers");
}

// Uses a style whose base tiles get 404, so the colour read at the end can come only from the
// overlay.
TEST_F(HomeMapTest, TileOverlaysDrawOverTheBaseMap) {
  homeMapCamera().setPendingCameraExactly({46.0, 7.5}, 0, 0, 9);
  int asked = 0;
  // The provider makes its tile in memory and ignores the tile position, so the overlay has the
  // same colour wherever it is sampled.
  homeMapItems().addTileOverlay({.id = "red",
                             .provider = [&asked](int, int, int) -> QCoro::Task<std::optional<QByteArray>> {
                               ++asked;
                               QImage image(256, 256, QImage::Format_ARGB32);
                               image.fill(QColor(255, 0, 0, 255));
                               QByteArray bytes;
                               QBuffer buffer(&bytes);
                               buffer.open(QIODevice::WriteOnly);
                               image.save(&buffer, "PNG");
                               co_return bytes;
                             },
                             .opacity = 1,
                             .zIndex = 5});
  auto map = showMap({.style = HomeMapStyle::osm});
  ASSERT_TRUE(settleTiles(*map));
  EXPECT_GT(asked, 0);
  // The tile is fully opaque and the overlay has opacity 1, so the exact colour can be expected,
  // with nothing of the ground mixed in.
  const QColor c = map->grab().toImage().pixelColor(50, 300);
  EXPECT_EQ(c, QColor(255, 0, 0)) << "the overlay covers the base (which does not load here)";
}

// The provider reads a colour that the test changes later. The new colour should show only after a
// refresh that names this overlay.
TEST_F(HomeMapTest, ReloadingATileOverlayDrawsItsNewDataAndLeavesOthersAlone) {
  homeMapCamera().setPendingCameraExactly({46.0, 7.5}, 0, 0, 9);
  // Captured by reference below, so a later assignment changes what the provider returns without
  // touching the overlay itself.
  QColor colour(255, 0, 0);
  int asked = 0;
  homeMapItems().addTileOverlay({.id = "data",
                             .provider = [&](int, int, int) -> QCoro::Task<std::optional<QByteArray>> {
                               ++asked;
                               QImage image(256, 256, QImage::Format_ARGB32);
                               image.fill(colour);
                               QByteArray bytes;
                               QBuffer buffer(&bytes);
                               buffer.open(QIODevice::WriteOnly);
                               image.save(&buffer, "PNG");
                               co_return bytes;
                             },
                             .opacity = 1,
                             .zIndex = 5});
  auto map = showMap({.style = HomeMapStyle::osm});
  ASSERT_TRUE(settleTiles(*map));
  EXPECT_EQ(map->grab().toImage().pixelColor(50, 300), QColor(255, 0, 0));

  colour = QColor(0, 0, 255);
  // The view has settled here, so any rise of the count from now on comes from the refresh calls.
  const int before = asked;
  homeMapCamera().refreshTileSource("no_such_overlay");
  ASSERT_TRUE(settleTiles(*map));
  EXPECT_EQ(asked, before) << "an unknown source reloads nothing";

  homeMapCamera().refreshTileSource("data");
  ASSERT_TRUE(settleTiles(*map));
  EXPECT_GT(asked, before);
  EXPECT_EQ(map->grab().toImage().pixelColor(50, 300), QColor(0, 0, 255));
}

// Sends real mouse, key and wheel events to the map view and follows the camera through them. The
// steps build on each other: each compares with the camera the previous one left.
TEST_F(HomeMapTest, DragsWheelAndKeysMoveTheCamera) {
  // Animation time passes only when the test advances this clock, so waits for animated steps are
  // exact and do not depend on the speed of the machine.
  platform::ui::ManualAnimationClock clock;
  homeMapCamera().setPendingCameraExactly({46.0, 7.5}, 0, 0, 9);
  auto map = showMap({.style = HomeMapStyle::amapStandard});
  RasterMapView* view = map->mapView();
  const auto before = *map->cameraTarget();
  const int movesBefore = homeMapCamera().cameraMoveRevision().value();

  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, 200));
  // Ten steps of 10 pixels make a drag of 100 pixels to the east, with no vertical part, so the
  // latitude must stay the same.
  for (int i = 1; i <= 10; ++i) QTest::mouseMove(view, QPoint(300 + 10 * i, 200));
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(400, 200));
  clock.advance(std::chrono::milliseconds(300));  // the fling, if any, ends
  const auto dragged = *map->cameraTarget();
  EXPECT_LT(dragged.longitude, before.longitude) << "dragging east shows what lies west";
  EXPECT_NEAR(dragged.latitude, before.latitude, 1e-6);
  EXPECT_GT(homeMapCamera().cameraMoveRevision().value(), movesBefore);

  view->setFocus();
  QTest::keyClick(view, Qt::Key_Right);
  EXPECT_GT(map->cameraTarget()->longitude, dragged.longitude);
  const double zoom = *map->cameraZoom();
  QTest::keyClick(view, Qt::Key_Plus);
  clock.advance(std::chrono::milliseconds(300));
  // The plus key adds one whole zoom level, and the animation has ended after the 300 milliseconds
  // given above.
  EXPECT_NEAR(*map->cameraZoom(), zoom + 1, 1e-9);

  // An angle delta of 120 is one notch of an ordinary wheel, and one notch is worth half a zoom
  // level. The clock is not advanced before the check, so the change must apply at once.
  QWheelEvent wheel(QPointF(100, 100), view->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // The place under the cursor is noted before the wheel turns, because the camera needed to work
  // it out is gone afterwards.
  const auto focusBefore = map->pointAtScreenOffset({100, 100});
  const double zoomBeforeWheel = *map->cameraZoom();
  QCoreApplication::sendEvent(view, &wheel);
  EXPECT_NEAR(*map->cameraZoom(), zoomBeforeWheel + 0.5, 1e-9);
  const auto focusAfter = map->pointAtScreenOffset({100, 100});
  EXPECT_NEAR(focusAfter->latitude, focusBefore->latitude, 1e-6) << "the wheel zooms at the cursor";
  EXPECT_NEAR(focusAfter->longitude, focusBefore->longitude, 1e-6);

  QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
  platform::drainMicrotasks();
  EXPECT_NEAR(homeMapCamera().cameraOrientation().value().bearing, 345, 1e-9)
      << "a turn of 15 degrees clockwise faces 345";
  map->resetMapNorth();
  // Read straight after the call, without advancing the clock, so turning back to north must not
  // wait for an animation.
  EXPECT_EQ(homeMapCamera().cameraOrientation().value().bearing, 0);
}

// A press on a draggable marker must go to the marker and not to the map's own panning. The test
// checks both sides: the camera stays put, and the marker reports where it was dropped.
TEST_F(HomeMapTest, ADragFromADraggableMarkerMovesTheMarkerNotTheMap) {
  platform::ui::ManualAnimationClock clock;
  homeMapCamera().setPendingCameraExactly({46.0, 7.5}, 0, 0, 12);
  auto map = showMap({.style = HomeMapStyle::amapStandard});
  RasterMapView* view = map->mapView();
  std::optional<common::GeoPoint> dropped;
  // Records each published drag value in order. An empty value means that no pin is being dragged,
  // so the list should start with the pin and end empty.
  std::vector<std::optional<HomeMapDragState::PinDrag>> drags;
  auto dragListener = homeMapDrag().pinDrag().addListener([&] { drags.push_back(homeMapDrag().pinDrag().value()); });
  // The anchor fraction 44/56 puts the marked place 44 pixels below the top of the 56-pixel
  // marker, so its lowest 12 pixels hang below that place.
  homeMapItems().putMarker({.id = "home_map_pin_scene",
                        .position = {46.0, 7.5},
                        .width = 48,
                        .height = 56,
                        .anchorY = 44.0 / 56.0,
                        .draggable = true,
                        .onDragEnd = [&](common::GeoPoint at) { dropped = at; }});
  platform::drainMicrotasks();
  const auto before = *map->cameraTarget();
  const QPoint anchor = map->screenOffsetOf({46.0, 7.5})->toPoint();
  // Going 20 pixels up from the anchor gives a point 24 pixels below the marker's top, well inside
  // its box.
  const QPoint grip = anchor - QPoint(0, 20);  // on the pin's head
  QTest::mousePress(view, Qt::LeftButton, {}, grip);
  for (int i = 1; i <= 10; ++i) QTest::mouseMove(view, grip + QPoint(6 * i, 0));
  QTest::mouseRelease(view, Qt::LeftButton, {}, grip + QPoint(60, 0));
  clock.advance(std::chrono::milliseconds(300));

  EXPECT_EQ(map->cameraTarget()->longitude, before.longitude) << "the map stays";
  ASSERT_TRUE(dropped);
  // The drop point is measured from the anchor and not from the grip. The pointer moved 60 pixels,
  // so the anchor must move 60 as well, and the 20 pixels between grip and anchor must not shift
  // the marker north.
  const auto expected = map->pointAtScreenOffset(anchor + QPoint(60, 0));
  EXPECT_NEAR(dropped->longitude, expected->longitude, 1e-9);
  EXPECT_NEAR(dropped->latitude, 46.0, 1e-6);
  // At least two values are needed: one while the pin is dragged and the empty one at its end.
  ASSERT_GE(drags.size(), 2u);
  EXPECT_EQ(drags.front()->pinId, "home_map_pin_scene");
  EXPECT_EQ(drags.back(), std::nullopt) << "the drag ends with the release";
  EXPECT_FALSE(homeMapDrag().markerDragging().value());
}

// Listeners of the idle revision should hear of a burst of camera changes once, after it has
// ended, and not once per change.
TEST_F(HomeMapTest, CameraChangesSettleIntoOneRevision) {
  auto map = showMap({.style = HomeMapStyle::amapStandard});
  const int settled = homeMapCamera().idleRevision().value();
  for (int i = 0; i < 3; ++i) map->mapView()->setCamera(panCameraBy(map->mapView()->camera(), 5, 0), true);
  // No event loop has run since the changes, so the revision must still be the old one.
  EXPECT_EQ(homeMapCamera().idleRevision().value(), settled);
  EXPECT_TRUE(QTest::qWaitFor([&] { return homeMapCamera().idleRevision().value() > settled; }, 30000));
  // The wait above ends at the first new revision; this extra time would let a surplus one appear.
  QTest::qWait(250);
  EXPECT_EQ(homeMapCamera().idleRevision().value(), settled + 1) << "three changes, one revision";
}

// Starts from the default camera, since no pending one is set; 39.9042 below is its latitude.
TEST_F(HomeMapTest, AnimatedMovesFollowTheManualClock) {
  platform::ui::ManualAnimationClock clock;
  auto map = showMap({.style = HomeMapStyle::amapStandard});
  homeMapCamera().moveCamera({.target = common::GeoPoint{47.0, 8.0}, .zoom = 12});
  // The map counts as positioned as soon as the move is asked for, before the first frame of the
  // animation.
  EXPECT_TRUE(map->cameraPositioned());
  clock.advance(std::chrono::milliseconds(125));
  const auto half = *map->cameraTarget();
  // The way is about 7.1 degrees of latitude long, and the check asks for only half a degree of
  // progress, so it does not pin down the exact curve.
  EXPECT_GT(half.latitude, 39.9042 + 0.5) << "past the middle: the curve eases in fast";
  EXPECT_LT(half.latitude, 47.0);
  // 325 milliseconds have passed in all, by which time the animation must have reached its target.
  clock.advance(std::chrono::milliseconds(200));
  EXPECT_NEAR(map->cameraTarget()->latitude, 47.0, 1e-6);
  EXPECT_NEAR(*map->cameraZoom(), 12, 1e-9);
}

// Checks the frames between start and end too: target and zoom have to change together, or the
// focus would drift on screen and come back only in the last frame.
TEST_F(HomeMapTest, ZoomAroundAFocusKeepsItsPixelInEveryFrame) {
  platform::ui::ManualAnimationClock clock;
  homeMapCamera().setPendingCameraExactly({46.0, 7.5}, 0, 0, 9);
  auto map = showMap({.style = HomeMapStyle::osm});
  const common::GeoPoint focus{46.1, 7.7};
  const QPointF pixel = *map->screenOffsetOf(focus);
  map->zoomCameraTo(focus, true, 12);
  // Twenty frames of 16 milliseconds give 320, enough for the animation to end, so the zoom can be
  // checked after the loop.
  for (int frame = 0; frame < 20; ++frame) {
    clock.advance(std::chrono::milliseconds(16));
    const QPointF now = *map->screenOffsetOf(focus);
    EXPECT_NEAR(now.x(), pixel.x(), 1e-6) << "frame " << frame;
    EXPECT_NEAR(now.y(), pixel.y(), 1e-6) << "frame " << frame;
  }
  EXPECT_NEAR(*map->cameraZoom(), 12, 1e-9);
}

// First checks the zoom limits with moves that are not animated, then the direction of an animated
// turn.
TEST_F(HomeMapTest, CameraMovesClampTheZoomAndTurnTheShortWay) {
  struct Case {
    HomeMapStyle style;
    double zoom;
    double viewZoom;  // the component's zoom
  };
  // For Baidu the zoom is clamped first and the offset added afterwards: -3 becomes 0 and then
  // 0.7437845168371773, while 10 is within the limits and only gets the offset.
  const Case cases[] = {
      {HomeMapStyle::osm, 25, 21},
      {HomeMapStyle::osm, -3, 0},
      {HomeMapStyle::baiduStandard, 10, 10.7437845168371773},
      {HomeMapStyle::baiduStandard, -3, 0.7437845168371773},
  };
  for (const Case& c : cases) {
    auto map = showMap({.style = c.style});
    map->zoomCameraTo(std::nullopt, false, c.zoom);
    EXPECT_NEAR(map->mapView()->camera().zoom, c.viewZoom, 1e-12) << styleId(c.style) << " " << c.zoom;
    map->animateCameraTo(false, std::nullopt, c.zoom, std::nullopt);
    EXPECT_NEAR(map->mapView()->camera().zoom, c.viewZoom, 1e-12) << styleId(c.style) << " " << c.zoom;
  }
  platform::ui::ManualAnimationClock clock;
  auto map = showMap({.style = HomeMapStyle::osm});
  // The view's rotation runs against the bearing: 350 is the same direction as 360 - 350 = 10
  // degrees of rotation. Starting from 0, the short way is therefore up to 10.
  homeMapCamera().moveCamera({.bearing = 350});
  clock.advance(std::chrono::milliseconds(125));
  const double halfway = map->mapView()->camera().rotationDeg;
  EXPECT_GT(halfway, 0) << "the rotation grows towards +10 (bearing 350), not down to -350";
  EXPECT_LT(halfway, 10);
  clock.advance(std::chrono::milliseconds(200));
  EXPECT_NEAR(map->mapView()->camera().rotationDeg, 10, 1e-9);
  // Only the zoom is given, so the missing bearing must leave the rotation at 10 and not be taken
  // as north.
  homeMapCamera().moveCamera({.zoom = 9});
  clock.advance(std::chrono::milliseconds(300));
  EXPECT_NEAR(map->mapView()->camera().rotationDeg, 10, 1e-9) << "no bearing, no turn";
}

// Checks both sides of the limit: a tap at 22 pixels still counts as the centre, one at 23 does
// not and clears the selections.
TEST_F(HomeMapTest, ATapWithin22PixelsOfTheCentreTogglesTheCentreSelection) {
  int toggled = 0;
  int cleared = 0;
  int tapped = 0;
  testing::ScopedPortFill port(homeMapSurfacePort, [&](HomeMapSurfacePort& p) {
    p.toggleMapCentreSelection = [&] { ++toggled; };
    p.clearHomeSelections = [&] { ++cleared; };
  });
  auto map = showMap({.style = HomeMapStyle::osm, .onTap = [&] { ++tapped; }});
  // Half of the default size of 640 by 420.
  const QPoint centre(320, 210);
  // Each tap is told once the double-tap time has passed without a second one.
  QTest::mouseClick(map->mapView(), Qt::LeftButton, {}, centre + QPoint(22, 0));
  // Waiting here also keeps the next click from joining this one as a double tap.
  ASSERT_TRUE(QTest::qWaitFor([&] { return toggled == 1; }, 30000));
  EXPECT_EQ(cleared, 0);
  QTest::mouseClick(map->mapView(), Qt::LeftButton, {}, centre + QPoint(0, 23));
  ASSERT_TRUE(QTest::qWaitFor([&] { return cleared == 1; }, 30000));
  EXPECT_EQ(toggled, 1);
  // Of the two taps only one may be passed on to the onTap callback.
  EXPECT_EQ(tapped, 1);
}

// Switches a live map to a style with another datum and zoom scale. The component's camera must
// change, while the camera seen from outside keeps its place and zoom.
TEST_F(HomeMapTest, BaiduStylesAddTheZoomOffsetAndUseBd09Mercator) {
  homeMapCamera().setPendingCameraExactly({39.9, 116.4}, 0, 0, 12);
  auto map = showMap({.style = HomeMapStyle::osm});
  EXPECT_EQ(map->mapView()->crs(), MapCrs::epsg3857);
  map->setStyle(HomeMapStyle::baiduStandard);
  EXPECT_EQ(map->mapView()->crs(), MapCrs::bd09);
  // The component holds the zoom with the offset added, while cameraZoom takes it off again, so
  // callers go on seeing 12.
  EXPECT_NEAR(map->mapView()->camera().zoom, 12 + common::kBaiduZoomOffset, 1e-9);
  EXPECT_NEAR(*map->cameraZoom(), 12, 1e-9);
  const auto target = *map->cameraTarget();
  // The tolerance of 1e-5 degrees is about one metre of latitude, which leaves room for the
  // conversion between the datums.
  EXPECT_NEAR(target.latitude, 39.9, 1e-5) << "the same real place after the datum change";
  EXPECT_NEAR(target.longitude, 116.4, 1e-5);
  EXPECT_FALSE(activeMapSurfaceCapabilities().value().satelliteRoadLabels);
}

// Follows one failing source through its whole course: failure, probe, notice, retry, second
// failure, and closing the notice.
TEST_F(HomeMapTest, FailedTilesShowTheNoticeWhileOnlineAndRetryStartsOver) {
  // The notice is shown only while the app reports a connection, so the port has to say so.
  testing::ScopedPortFill onlinePort(homeMapSurfacePort, [](HomeMapSurfacePort& port) { port.online = [] { return true; }; });
  std::vector<std::string> failures;
  auto map = showMap({.style = HomeMapStyle::esriWorldImagery,
                      .onTileFailure = [&](const std::string& style) { failures.push_back(style); }});
  ASSERT_TRUE(QTest::qWaitFor([&] {
    map->mapView()->repaint();
    return map->loadTracker().state() == HomeRasterLoadState::failed;
  }, 30000));
  // Several failing tiles lead to the failed state, but the callback hears of the style once.
  EXPECT_EQ(failures, std::vector<std::string>{"esriWorldImagery"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return map->failureNoticeShown(); }, 30000)) << "the probe reached the internet";
  EXPECT_FALSE(internetUnreachable().value());
  EXPECT_EQ(map->failureNotice()->content().message.toStdString().rfind("This map source is not responding.", 0), 0u);
  map->resize(420, 320);
  save(*map, "home_map_tiles_failed");

  // The buttons are found by object name, so renaming one of them breaks this test. No event loop
  // runs between the click and the three checks after it, so the restart must happen within the
  // click.
  QTest::mouseClick(map->failureNotice()->findChild<QPushButton*>("map_source_notice_retry"), Qt::LeftButton);
  EXPECT_EQ(map->loadTracker().state(), HomeRasterLoadState::loading);
  EXPECT_EQ(map->loadTracker().generation(), 1);
  EXPECT_FALSE(map->failureNoticeShown());
  ASSERT_TRUE(QTest::qWaitFor([&] {
    map->mapView()->repaint();
    return map->failureNoticeShown();
  }, 30000));
  EXPECT_EQ(failures.size(), 2u) << "reported again after the retry";
  QTest::mouseClick(map->failureNotice()->findChild<QToolButton*>("map_source_notice_close"), Qt::LeftButton);
  EXPECT_FALSE(map->failureNoticeShown());
}

// Failed tiles with a connection but no internet behind it: the notice
// would blame the source, so the map says the internet is missing; a
// retry request starts the tiles over, and loaded tiles clear it.
TEST_F(HomeMapTest, FailedTilesWithoutInternetTellTheAppItIsOffline) {
  testing::ScopedPortFill onlinePort(homeMapSurfacePort, [](HomeMapSurfacePort& port) { port.online = [] { return true; }; });
  // Both checks must fail for the internet to count as missing, and they fail in different ways:
  // the first page gives 404, the second answers but lacks the expected word.
  connectivityChecks() = {{{server->url("/none/hotspot"), "Success"}, {server->url("/hotspot"), "Failure"}}};
  // Writes out repeat counts left from earlier tests before the capture starts, so that they do
  // not turn up among the lines examined here.
  platform::RepeatedLog::instance().flush();
  testing::LogCapture log;
  auto map = showMap({.style = HomeMapStyle::esriWorldImagery});
  ASSERT_TRUE(QTest::qWaitFor([&] {
    map->mapView()->repaint();
    return internetUnreachable().value();
  }, 30000)) << "neither check page answered as expected";
  EXPECT_FALSE(map->failureNoticeShown());
  EXPECT_EQ(map->loadTracker().state(), HomeRasterLoadState::failed);
  std::map<std::string, int> tileFailureLines;  // by source
  for (const std::string& line : log.lines()) {
    if (line.starts_with("[raster] ") && !line.starts_with("[raster] first")) {
      // The prefix "[raster] " is 9 characters long, so the source is the word from position 9 to
      // the next space. For a line starting "[raster] raster_esriWorldImagery " the key is
      // raster_esriWorldImagery.
      ++tileFailureLines[line.substr(9, line.find(' ', 9) - 9)];
    }
  }
  for (const auto& [source, lines] : tileFailureLines) EXPECT_LE(lines, 1) << source << ": its failing tiles are counted";
  // Remembers how many lines exist before the flush, so that only the lines the flush adds are
  // searched for the repeat count.
  const std::size_t before = log.lines().size();
  platform::RepeatedLog::instance().flush();
  const std::vector<std::string> lines = log.lines();
  const std::vector<std::string> counts(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
  EXPECT_TRUE(std::any_of(counts.begin(), counts.end(), [](const std::string& line) {
    return line.starts_with("[raster] raster_esriWorldImagery") && line.ends_with(" more times)");
  })) << "the flush tells how often they failed";

  const int generation = map->loadTracker().generation();
  // A retry is requested by changing the counter, so it is raised by one instead of being set to a
  // fixed number that it might already hold.
  baseTileRetryRequests().setValue(baseTileRetryRequests().value() + 1);
  EXPECT_EQ(map->loadTracker().generation(), generation + 1);
  EXPECT_EQ(map->loadTracker().state(), HomeRasterLoadState::loading);

  // The AMap routes do answer, so the same map now goes from failure to success, which must
  // withdraw the offline verdict.
  map->setStyle(HomeMapStyle::amapStandard);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    map->mapView()->repaint();
    return map->loadTracker().state() == HomeRasterLoadState::ready;
  }, 30000));
  EXPECT_FALSE(internetUnreachable().value()) << "tiles loaded: the internet is there";
}

// The offline verdict of a map that goes (another surface takes over) does
// not outlive it: the next map probes on its own failures.
TEST_F(HomeMapTest, AMapThatGoesTakesItsOfflineVerdictAlong) {
  auto map = showMap({.style = HomeMapStyle::osm});
  // Set by hand, so the test does not need a real failure and probe first.
  internetUnreachable().setValue(true);
  map.reset();
  // Waits instead of checking at once, because the value may be cleared by work that runs after
  // the map is gone.
  EXPECT_TRUE(QTest::qWaitFor([] { return !internetUnreachable().value(); }, 30000));
}

// Runs the same failure with both ways of telling the user: a banner posted to the shell, or a
// card shown over the map.
TEST_F(HomeMapTest, AFailingSourceReachesTheHomeBannerAndTheMapCard) {
  // The home map as the app builds it: the host follows the chosen engine and
  // style, its notice scope relays the notice.
  struct Case {
    bool bannerMode;
  };
  for (const Case& c : {Case{true}, Case{false}}) {
    // The choices are process-wide, so every round starts from the defaults before choosing the
    // raster provider and the failing style.
    resetHomeMapChoicesForTesting();
    homeMapProviderChoice().setValue(HomeMapProvider::raster);
    rasterStyleChoice().setValue(HomeMapStyle::esriWorldImagery);
    std::vector<QString> banners;
    int removed = 0;
    int sheetsOpened = 0;
    testing::ScopedPortFill shell(mapLayersShellPort, [&](MapLayersShellPort& port) {
      port.postMapSourceBanner = [&](MapSourceBannerRequest request) { banners.push_back(request.message); };
      port.removeMapSourceBanner = [&] { ++removed; };
    });
    testing::ScopedPortFill sheet(mapLayersSheetPort, [&](MapLayersSheetPort& port) {
      port.openLayersSheet = [&](QWidget*) { ++sheetsOpened; };
    });
    // Built after the choices and ports are set. It is also declared after the values that the
    // port callbacks capture, so it is destroyed before them, even if an assertion ends the test
    // early.
    auto host = std::make_unique<HomeMapHost>(HomeMapHostConfig{.bannerMode = c.bannerMode});
    host->resize(640, 420);
    host->show();
    HomeMapState* map = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      // Looked up anew on each pass, because the host may not have its surface or map yet. The
      // casts give null for a missing or different widget, and the wait simply goes on.
      const auto* surface = dynamic_cast<GoogleMapsWebSurface*>(host->engineView());
      map = surface != nullptr ? dynamic_cast<HomeMapState*>(surface->shownMap()) : nullptr;
      if (map != nullptr) map->mapView()->repaint();
      return map != nullptr && map->failureNoticeShown();
    }, 10000)) << "bannerMode " << c.bannerMode;
    EXPECT_EQ(map->config().style, HomeMapStyle::esriWorldImagery);
    if (c.bannerMode) {
      // An ASSERT, because front() below needs an element.
      ASSERT_EQ(banners.size(), 1u);
      EXPECT_EQ(banners.front().toStdString().rfind("This map source is not responding.", 0), 0u);
      EXPECT_EQ(host->noticeScope()->card(), nullptr);
    } else {
      EXPECT_TRUE(banners.empty());
      ASSERT_TRUE(QTest::qWaitFor([&] { return host->noticeScope()->card() != nullptr; }, 30000));
      RasterTileFailureNotice* card = host->noticeScope()->card();
      EXPECT_TRUE(card->isVisible());
      // Checked while the host is still 640 wide, so it is the card's own limit that is tested and
      // not a narrow host.
      EXPECT_LE(card->width(), RasterTileFailureNotice::kMaxWidth);
      host->resize(420, 320);
      save(*host, "home_map_host_tile_failure_card");
      QTest::mouseClick(card->findChild<QPushButton*>("map_source_notice_sources"), Qt::LeftButton);
      EXPECT_EQ(sheetsOpened, 1);
      QTest::mouseClick(card->findChild<QToolButton*>("map_source_notice_close"), Qt::LeftButton);
      EXPECT_TRUE(QTest::qWaitFor([&] { return host->noticeScope()->card() == nullptr; }, 30000));
    }
    // Destroying the host must take back a banner it posted. In card mode nothing was posted, so
    // nothing may be removed.
    host.reset();
    EXPECT_EQ(removed, c.bannerMode ? 1 : 0);
  }
  resetHomeMapChoicesForTesting();
}

TEST(RasterTileFailureNoticeTest, RetryIsDisabledWithoutAnAction) {
  for (const bool withRetry : {true, false}) {
    int retried = 0;
    // An empty function stands for no retry action, which should disable the button instead of
    // hiding it.
    RasterTileFailureNotice notice("Tiles fail", withRetry ? std::function<void()>([&] { ++retried; }) : nullptr, {});
    auto* retry = notice.findChild<QPushButton*>("map_source_notice_retry");
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->isEnabled(), withRetry);
    notice.resize(360, notice.heightForWidth(360));
    notice.show();
    // Clicking a disabled button does nothing, so the count stays 0 in the second round.
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_EQ(retried, withRetry ? 1 : 0);
    const auto* close = notice.findChild<QToolButton*>("map_source_notice_close");
    // QRect's right edge is its last pixel, not one past it, hence the extra 1: 360 - 4 - 1 = 355.
    EXPECT_EQ(close->geometry().topRight(), QPoint(360 - 4 - 1, 4)) << "4 from the top and right edges";
    EXPECT_FALSE(close->toolTip().isEmpty());
  }
}

// The pin's colour is judged by its strongest channel instead of an exact value, so its shade may
// change without breaking the test.
TEST(DefaultMarkerPinTest, ThePinTakesTheMarkersHue) {
  struct Case {
    std::optional<double> hue;
    int dominant;  // 0 red, 1 green, 2 blue
  };
  // Hues outside 0 to 360 wrap around: -120 is 240, blue, and 480 is 120, green. Without a hue the
  // pin is red.
  for (const Case& c : {Case{std::nullopt, 0}, Case{120, 1}, Case{240, 2}, Case{-120, 2}, Case{480, 1}}) {
    const QImage pin = defaultMarkerPin({.id = "m", .hue = c.hue});
    EXPECT_EQ(pin.size(), QSize(30, 40));
    // Inside the head, beside the white dot.
    const QColor colour = pin.pixelColor(8, 13);
    const int channels[] = {colour.red(), colour.green(), colour.blue()};
    // The distance from the start of the array to its largest element is the channel number used
    // in the cases.
    EXPECT_EQ(std::max_element(std::begin(channels), std::end(channels)) - std::begin(channels), c.dominant)
        << (c.hue ? *c.hue : -1) << " " << colour.name().toStdString();
    EXPECT_EQ(pin.pixelColor(1, 39).alpha(), 0) << "the corner beside the tip is clear";
  }
}

TEST(RasterAttributionTest, NamesFollowTheStyleFamily) {
  using S = HomeMapStyle;
  const std::pair<S, std::string> cases[] = {
      {S::amapHybrid, "AMap"},
      {S::tencentSatellite, "Tencent"},
      {S::baiduStandard, "Baidu"},
      {S::googleOfficialTerrain, "Google"},
      {S::mapboxTerrain, "Mapbox"},
      {S::ignSatellite, "IGN"},
      {S::esriWorldImagery, "Esri"},
      {S::maptilerHillshade, "MapTiler"},
      {S::windyOutdoors, "Windy"},
      {S::osm, "OpenStreetMap contributors"},
      {S::thunderforestCycle, "Thunderforest · OpenStreetMap contributors"},
      {S::tiandituSatellite, "天地图"},
      {S::geovisSatellite, "星图地球"},
  };
  for (const auto& [style, name] : cases) EXPECT_EQ(rasterAttributionName(style), name) << styleId(style);
  const RasterAttributionLabel label(S::tencentSatellite);
  EXPECT_EQ(label.text(), QStringLiteral("Map data © Tencent"));
  // The label lies over the map, so mouse events must pass through it or a drag begun on it would
  // not move the map.
  EXPECT_TRUE(label.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Covers two rules at once: a style with no tile source goes straight to the failed state, and a
// failure while offline shows no notice.
TEST_F(HomeMapTest, NoNoticeOfflineAndStylesWithoutSourceFailAtOnce) {
  // Offline: failed, but the notice stays hidden.
  testing::ScopedPortFill offline(homeMapSurfacePort, [](HomeMapSurfacePort& port) { port.online = [] { return false; }; });
  auto map = showMap({.style = HomeMapStyle::windyOutdoors});
  ASSERT_TRUE(QTest::qWaitFor([&] { return map->loadTracker().state() == HomeRasterLoadState::failed; }, 30000));
  // The error count stands at the threshold itself although there was no source to ask for tiles.
  EXPECT_EQ(map->loadTracker().errorCount(), RasterLoadTracker::kFailureThreshold);
  // Gives a notice that was wrongly scheduled a moment to appear before its absence is checked.
  QTest::qWait(20);
  EXPECT_FALSE(map->failureNoticeShown());
}

// When a map goes, its last camera becomes the pending one, so the next map can continue at the
// same place.
TEST_F(HomeMapTest, DisposalHandsTheCameraBack) {
  homeMapCamera().setPendingCameraExactly({45.5, 6.5}, 0, 0, 10);
  auto map = showMap({.style = HomeMapStyle::amapStandard});
  // Moves the view by 100 pixels first, so the camera handed back can be told from the one queued
  // at the start.
  map->mapView()->setCamera(panCameraBy(map->mapView()->camera(), 0, 100), true);
  const auto target = *map->cameraTarget();
  map.reset();
  platform::drainMicrotasks();
  ASSERT_TRUE(homeMapCamera().pendingCamera());
  EXPECT_NEAR(homeMapCamera().pendingCamera()->target.latitude, target.latitude, 1e-9);
  EXPECT_EQ(homeMapCamera().attachedMapView(), nullptr);
  EXPECT_FALSE(activeMapSurfaceCapabilities().value().mapAvailable);
}

// Six errors before the first loaded tile mean failure; once a tile has loaded, later errors no
// longer change the state.
TEST(RasterLoadTrackerTest, SixErrorsBeforeSuccessFailOnceReadyStays) {
  RasterLoadTracker tracker;
  int notified = 0;
  auto handle = tracker.addListener([&] { ++notified; });
  for (int i = 0; i < 5; ++i) tracker.onTileError();
  EXPECT_EQ(tracker.state(), HomeRasterLoadState::loading);
  tracker.onTileError();
  EXPECT_EQ(tracker.state(), HomeRasterLoadState::failed);
  tracker.reset();
  tracker.onTileLoaded();
  for (int i = 0; i < 10; ++i) tracker.onTileError();
  EXPECT_EQ(tracker.state(), HomeRasterLoadState::ready);
  EXPECT_EQ(tracker.generation(), 1);
  // The three notices are the change to failed, the reset and the change to ready. Neither the
  // first five errors nor the ten after success notify anyone.
  EXPECT_EQ(notified, 3);
}

// Registrations form a stack whose top entry is published. Changes made before the microtask runs
// are merged into one notice.
TEST(MapSurfaceCapabilitiesTest, LatestRegistrationPublishesOnceInTheNextMicrotask) {
  int published = 0;
  auto handle = activeMapSurfaceCapabilities().addListener([&] { ++published; });
  // Only the addresses matter: they serve as the two owners' keys, so the equal values do no harm.
  const int a = 0, b = 0;
  registerMapSurfaceCapabilities(&a, rasterMapSurfaceCapabilities(HomeMapStyle::osm));
  registerMapSurfaceCapabilities(&b, rasterMapSurfaceCapabilities(HomeMapStyle::amapHybrid));
  EXPECT_EQ(published, 0);
  platform::drainMicrotasks();
  EXPECT_EQ(published, 1);
  EXPECT_TRUE(activeMapSurfaceCapabilities().value().satelliteRoadLabels);
  // Registering a known owner again must not move it to the top.
  registerMapSurfaceCapabilities(&a, rasterMapSurfaceCapabilities(HomeMapStyle::googleOfficialSatellite));
  platform::drainMicrotasks();
  EXPECT_TRUE(activeMapSurfaceCapabilities().value().satelliteRoadLabels) << "b was inserted last and stays on top";
  unregisterMapSurfaceCapabilities(&b);
  unregisterMapSurfaceCapabilities(&a);
  platform::drainMicrotasks();
  // With both owners gone the published value falls back to the default capabilities.
  EXPECT_EQ(activeMapSurfaceCapabilities().value(), MapSurfaceCapabilities{});
}

}  // namespace
}  // namespace orvane::map
