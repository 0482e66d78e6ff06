// The sky layers over the running raster home map: the pin sky dome, the
// horizon grid and the camera pin's direction follow the pins and the camera.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include "astronomy/sky/sky_body_computation.h"
#include "common/context/planning_context.h"
#include "common/terrain/ports.h"
#include "map/engines/raster_tile_fetcher.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/overlays/home_map_sky_layers.h"
#include "map/overlays/horizon_dome_grid_view.h"
#include "map/overlays/sight_line_reprojection.h"
#include "map/painters/camera_field_of_view_painter.h"
#include "map/painters/camera_scene_line_painter.h"
#include "map/painters/pin_sky_overlay_painter.h"
#include "map/pins/camera_height_state.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_drag_state.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/home_map.h"
#include "map/surface/internet_probe.h"
#include "map/surface/time_slider_drag.h"
#include "platform/core/microtask_queue.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

// Shows a raster map without tiles, with both pins set and a fixed night sky, so that positions
// and layers can be checked exactly. Tests set the flags and ports they need and then call
// showMap, which gives the layers their first build. Pins, flags, hosts and the controller are
// process-wide: SetUp starts them from a known state and TearDown clears or restores them.
class HomeMapSkyLayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    resetHomeMapLayerFlagsForTesting();
    savedHosts = tileHostSettings();
    savedChecks = connectivityChecks();
    // No tiles: every host is the local server, which answers 404.
    const std::string none = server->baseUrl() + "/none";
    for (std::string* host : {&tileHostSettings().amapRoad, &tileHostSettings().amapSatellite,
                              &tileHostSettings().tencentRoad, &tileHostSettings().tencentSatellite,
                              &tileHostSettings().baidu, &tileHostSettings().googleOfficial, &tileHostSettings().ign,
                              &tileHostSettings().esri, &tileHostSettings().maptiler, &tileHostSettings().osm,
                              &tileHostSettings().thunderforest, &tileHostSettings().tianditu,
                              &tileHostSettings().geovis}) {
      *host = none + "{s}";
    }
    server->route("GET", "/hotspot", {.body = "<html>Success</html>"});
    connectivityChecks() = {{{server->url("/hotspot"), "Success"}, {server->url("/hotspot"), "Success"}}};
    auto& camera = map::homeMapCameraState();
    // Both pins are set before any map exists, so the first build of the layers already has the
    // dome's place and both ends of the line.
    camera.cameraPinPoint.setValue(common::GeoPoint{46.0, 7.5});
    camera.scenePinPoint.setValue(common::GeoPoint{46.03, 7.56});
    camera.cameraDirectionDeg.setValue(60);
    // A night sky: the Sun far down, the Moon and the core up.
    astro::sky::SkyBodyComputation sky;
    // At 30 degrees below the horizon the Sun is well past the 18 degrees where astronomical
    // twilight ends, which is why a test can expect the band to be drawn.
    sky.numbers.sunAltitude = -30;
    sky.numbers.sunAzimuth = 350;
    sky.numbers.moonAltitude = 25;
    sky.numbers.moonAzimuth = 140;
    sky.numbers.coreAltitude = 20;
    sky.numbers.coreAzimuth = 175;
    common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), sky, false);
  }
  void TearDown() override {
    // The order matters: without the map nobody starts new requests, and the hosts are restored
    // only when the fetcher and the probes are idle. The wait is an EXPECT, so a timeout still
    // lets the clean-up below run.
    map.reset();
    server.reset();
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return RasterTileFetcher::instance().inFlight() == 0 && internetProbesInFlight() == 0; }, 20000));
    tileHostSettings() = savedHosts;
    connectivityChecks() = savedChecks;
    auto& camera = map::homeMapCameraState();
    camera.cameraPinPoint.setValue(std::nullopt);
    camera.scenePinPoint.setValue(std::nullopt);
    timeSliderDragging().setValue(false);
    resetHomeMapLayerFlagsForTesting();
    HomeMapController::instance().resetForTesting();
  }

  HomeMapState& showMap() {
    // Handed over before the map is built, so the map opens here. From this centre the camera pin
    // lies 0.02 degrees west and 0.01 south, the scene pin 0.04 east and 0.02 north; both fall
    // inside a 640 by 480 view at zoom 12.
    homeMapCamera().setPendingCameraExactly({46.01, 7.52}, 0, 0, 12);
    map = std::make_unique<HomeMapState>(HomeMap{.style = HomeMapStyle::osm});
    map->resize(640, 480);
    map->show();
    // An ASSERT would not compile here, since it returns from the function without a value and
    // showMap returns a reference.
    EXPECT_TRUE(QTest::qWaitFor([&] { return map->mapReady(); }, 30000));
    return *map;
  }

  // Created with the fixture, since SetUp already needs its address. It is held by pointer so that
  // TearDown can end it before the fixture itself goes.
  std::unique_ptr<testing::LocalHttpServer> server = std::make_unique<testing::LocalHttpServer>();
  TileHostSettings savedHosts;
  std::array<ConnectivityCheck, 2> savedChecks;
  std::unique_ptr<HomeMapState> map;
};

TEST_F(HomeMapSkyLayersTest, TheDomeStandsOnTheCameraPinAndFollowsTheMap) {
  auto& home = showMap();
  auto* stack = home.overlayStack();
  ASSERT_TRUE(stack);
  // The vectors are compared element by element, so this fixes the order of the layers in the
  // stack as well as which ones are there.
  EXPECT_EQ(stack->layerKeys(), (std::vector<std::string>{HomeMapSkyLayers::kCameraSceneLineLayer,
                                                          HorizonDomeGridView::kLayerKey, HomeMapSkyLayers::kPinSkyLayer,
                                                          HomeMapSkyLayers::kCameraDirectionLayer}));
  const auto* sky = home.layer<HomeMapSkyLayers>()->pinSkyPainter();
  ASSERT_TRUE(sky);
  const auto pin = home.screenOffsetOf({46.0, 7.5});
  ASSERT_TRUE(pin);
  EXPECT_NEAR(sky->scene().centre.x, pin->x(), 1e-9);
  EXPECT_NEAR(sky->scene().centre.y, pin->y(), 1e-9);
  // The radius follows the shorter side of the view: 0.3 of 480 gives 144, where the width would
  // give 192.
  EXPECT_DOUBLE_EQ(sky->scene().radius, 0.3 * 480);
  std::vector<std::string> bodies;
  for (const auto& marker : sky->scene().bodyMarkers) bodies.push_back(marker.id);
  // The Sun keeps its marker although it is below the horizon; the scene does not drop bodies that
  // have set.
  EXPECT_EQ(bodies, (std::vector<std::string>{"body:sun", "body:moon", "body:mwc"}));
  EXPECT_GT(sky->scene().bandAlpha, 0);
  // The fan points along the camera direction on the north-up map.
  const auto* fan = home.layer<HomeMapSkyLayers>()->fanPainter();
  ASSERT_TRUE(fan);
  // The direction is kept in degrees and the painter's heading in radians: 60 degrees become about
  // 1.047. The map's bearing is still 0 here, so nothing is added or taken off for it.
  EXPECT_NEAR(fan->fields().heading, 60 * M_PI / 180, 1e-12);

  timeSliderDragging().setValue(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return home.layer<HomeMapSkyLayers>()->horizonGrid().opacity() == 1; }, 30000));
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(home.grab().save(folder + "/home_map_sky_layers.png"));

  // A rebuild with nothing changed repaints nothing; turning the map does.
  const int updates = stack->updateRequests();
  // The count of update requests shows whether the rebuild found a difference; comparing it before
  // and after needs no actual painting.
  home.layer<HomeMapSkyLayers>()->rebuild();
  EXPECT_EQ(stack->updateRequests(), updates);
  // Not animated, so the new bearing can be read on the next lines without waiting.
  home.moveCamera({.zoom = 12, .animate = false, .bearing = 40});
  EXPECT_GT(stack->updateRequests(), updates);
  EXPECT_NEAR(home.layer<HomeMapSkyLayers>()->pinSkyPainter()->scene().mapBearing, 40, 1e-9);

  // A camera pin off the view: the rays enter from where the items lie 400 km away.
  map::homeMapCameraState().selectedPinKind.setValue(std::nullopt);
  // 1.5 degrees of longitude west of the old pin is well over 100 km at this latitude, far more
  // than the view covers at zoom 12.
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{46.0, 6.0});
  const auto& anchors = home.layer<HomeMapSkyLayers>()->pinSkyPainter()->scene().offscreenAnchors;
  // Checked first because at() throws on a missing key, which would end the test with an exception
  // instead of a clear failure.
  ASSERT_TRUE(anchors.count("body:moon"));
  EXPECT_TRUE(anchors.at("body:moon").backward);
  // The centre is not clamped to the view: it stays at the pin's true position, left of the edge.
  // That holds with the map turned by 40 degrees too, as west still points leftwards.
  EXPECT_LT(home.layer<HomeMapSkyLayers>()->pinSkyPainter()->scene().centre.x, 0);

  // Without the fan preference the short wedge stands in for it.
  homeMapLayerFlags().cameraFan.setValue(false);
  EXPECT_FALSE(home.layer<HomeMapSkyLayers>()->fanPainter());
  EXPECT_TRUE(home.layer<HomeMapSkyLayers>()->arrowPainter());
  // Without pins the dome stands at the map centre; the fan and the line go.
  map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
  map::homeMapCameraState().scenePinPoint.setValue(std::nullopt);
  // Layers with nothing to draw leave the stack altogether instead of staying in it empty, and the
  // remaining two keep their order.
  EXPECT_EQ(stack->layerKeys(), (std::vector<std::string>{HorizonDomeGridView::kLayerKey, HomeMapSkyLayers::kPinSkyLayer}));
  ASSERT_TRUE(home.layer<HomeMapSkyLayers>()->pinSkyPainter());
  // Half of the 640 by 480 view set in showMap.
  EXPECT_NEAR(home.layer<HomeMapSkyLayers>()->pinSkyPainter()->scene().centre.x, 320, 1e-9);
  EXPECT_NEAR(home.layer<HomeMapSkyLayers>()->pinSkyPainter()->scene().centre.y, 240, 1e-9);
}

// Flat ground at 500 m everywhere, every cell stored.
class FlatGround : public common::ElevationGrid {
 public:
  std::optional<double> elevationAt(double, double) const override { return 500; }
};

TEST_F(HomeMapSkyLayersTest, TheSightLineCarriesClearanceColoursWhileSwitchedOn) {
  const std::vector<QColor> shades{Qt::green, Qt::yellow, Qt::red, Qt::green};
  // Declared before the port fill whose lambda writes to it: locals are destroyed in reverse
  // order, so the list outlives the fill.
  std::vector<double> eyes;
  testing::ScopedPortFill access(common::sightLineElevationAccessPort, [&](common::SightLineElevationAccess& a) {
    a.hasElevationTile = [](int, int) -> QCoro::Task<bool> { co_return true; };
    a.sampleColours = [&](const common::GeoPoint&, int, const common::ElevationGrid&, const common::GeoPoint&,
                          double eye, double) {
      // Records the eye height of each computation, so the test can later see which ground it was
      // counted from.
      eyes.push_back(eye);
      return std::optional(shades);
    };
  });
  testing::ScopedPortFill loaders(common::terrainLoadersPort, [](common::TerrainLoaders& l) {
    l.elevationCells = [](common::GeoBox) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
      co_return std::make_shared<FlatGround>();
    };
  });
  // The map comes after both port fills, so its layers meet the fake elevation data from the
  // start.
  auto& home = showMap();
  auto* layers = home.layer<HomeMapSkyLayers>();
  ASSERT_TRUE(layers && layers->linePainter());
  // Both pins inside the view: only the piece between them.
  EXPECT_EQ(layers->linePainter()->fields().segments.size(), 1u);
  EXPECT_FALSE(layers->linePainter()->fields().gradientColours);

  homeMapLayerFlags().sightLine.setValue(true);
  // The colours pass through coroutines and arrive some time after the flag is set, hence a wait
  // here, while switching off at the end of the test takes effect at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return layers->linePainter()->fields().gradientColours.has_value(); }, 20000));
  EXPECT_EQ(*layers->linePainter()->fields().gradientColours, shades);
  EXPECT_TRUE(home.grab().save(QCoreApplication::applicationDirPath() + "/ui_snapshots/home_map_sight_line_colours.png"));

  // A dragged camera pin leads the line, without colours until it is let go.
  const QPoint dragAt = home.mapToGlobal(QPoint(100, 120));
  auto& drag = homeMapDrag().pinDrag();
  // The drag carries global screen coordinates. The line has to turn them back into the map's own,
  // so its start is expected at (100, 120) again, wherever the window stands.
  drag.setValue(HomeMapDragState::PinDrag{"home_map_pin_camera", {double(dragAt.x()), double(dragAt.y())}});
  EXPECT_FALSE(layers->linePainter()->fields().gradientColours);
  EXPECT_EQ(layers->linePainter()->fields().segments.front().start, (common::PlanePoint{100, 120}));
  drag.setValue(std::nullopt);
  // No wait this time: the pin's stored point never changed during the drag, and the colours are
  // back as soon as it ends.
  EXPECT_TRUE(layers->linePainter()->fields().gradientColours);

  // Standing on a camera marker counted from sea level gives the eye a new ground.
  ASSERT_FALSE(eyes.empty());
  // With a height counted from sea level the 500 m of the flat ground play no part: a camera
  // height of 2, for example, puts the eye at 802.
  const double onTower = 800 + cameraHeight().value();
  // Makes sure the wait below cannot succeed on a height recorded before the marker was linked.
  EXPECT_NE(eyes.back(), onTower);
  cameraMarkerLink().setValue(CameraMarkerLink{.title = "Tower", .height = 800, .heightIsElevation = true});
  EXPECT_TRUE(QTest::qWaitFor([&] { return eyes.back() == onTower; }, 20000));
  // Cleared by hand, because the link is shared state that TearDown does not touch.
  cameraMarkerLink().setValue(std::nullopt);

  homeMapLayerFlags().sightLine.setValue(false);
  EXPECT_FALSE(layers->linePainter()->fields().gradientColours);
}

TEST_F(HomeMapSkyLayersTest, ANewViewAsksAgainForColoursThatCouldNotBeMade) {
  bool stored = false;
  int computed = 0;
  testing::ScopedPortFill access(common::sightLineElevationAccessPort, [&](common::SightLineElevationAccess& a) {
    // Captures the flag by reference, so setting it later changes the answer without filling the
    // port again.
    a.hasElevationTile = [&](int, int) -> QCoro::Task<bool> { co_return stored; };
    a.sampleColours = [&](const common::GeoPoint&, int, const common::ElevationGrid&, const common::GeoPoint&, double,
                          double) {
      ++computed;
      return std::optional(std::vector<QColor>{Qt::green, Qt::red});
    };
  });
  testing::ScopedPortFill loaders(common::terrainLoadersPort, [](common::TerrainLoaders& l) {
    l.elevationCells = [](common::GeoBox) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
      co_return std::make_shared<FlatGround>();
    };
  });
  // Switched on before the map is shown, so the first build already asks for colours and is
  // refused.
  homeMapLayerFlags().sightLine.setValue(true);
  auto& home = showMap();
  auto* layers = home.layer<HomeMapSkyLayers>();
  ASSERT_TRUE(layers && layers->linePainter());
  // Lets the waiting coroutines run first; otherwise the missing colours could simply mean that
  // the answer had not arrived yet.
  platform::drainMicrotasks();
  EXPECT_FALSE(layers->linePainter()->fields().gradientColours) << "no stored elevation cells yet";

  // The cells arrive; the view is attached anew, as after an engine switch.
  stored = true;
  auto& camera = homeMapCamera();
  MapEngineView* view = camera.attachedMapView();
  ASSERT_TRUE(view);
  const int revision = camera.viewRevision().value();
  camera.detachMapView(*view);
  camera.attachMapView(*view, true);
  camera.bumpHomeMapRevision();
  // Detaching, attaching and bumping together move the revision by exactly one, so the layers are
  // told of one new view.
  EXPECT_EQ(camera.viewRevision().value(), revision + 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return layers->linePainter()->fields().gradientColours.has_value(); }, 20000));
  // One and not two: the first request stopped at the missing tile and never reached
  // sampleColours.
  EXPECT_EQ(computed, 1);

  // With colours for the same pins and heights, a further view computes nothing.
  camera.detachMapView(*view);
  camera.attachMapView(*view, true);
  camera.bumpHomeMapRevision();
  // Gives a needless second computation the chance to run before the counter is read; without this
  // the check could pass too early.
  platform::drainMicrotasks();
  QCoreApplication::processEvents();
  EXPECT_EQ(computed, 1);
}

TEST_F(HomeMapSkyLayersTest, TheViewsOwnAnswerPlacesThePinsWhereTheLineStarts) {
  auto& home = showMap();
  auto* layers = home.layer<HomeMapSkyLayers>();
  ASSERT_TRUE(layers && layers->linePainter());
  // Held as a reference, so the checks below see the points appear and later vanish in the same
  // object.
  const auto& reprojection = layers->reprojection();
  // The view answers asynchronously, whereas the line's own points are there as soon as the map is
  // shown.
  EXPECT_TRUE(QTest::qWaitFor([&] { return reprojection.cameraPoint() && reprojection.scenePoint(); }, 20000));
  // A copy of the segment, which stays valid if the line's painter is replaced. It serves as the
  // expected value: both ways of projecting must agree to within a millionth of a pixel.
  const auto main = layers->linePainter()->fields().segments.front();
  EXPECT_NEAR(reprojection.cameraPoint()->x(), main.start.x, 1e-6);
  EXPECT_NEAR(reprojection.cameraPoint()->y(), main.start.y, 1e-6);
  EXPECT_NEAR(reprojection.scenePoint()->x(), main.end.x, 1e-6);
  EXPECT_NEAR(reprojection.scenePoint()->y(), main.end.y, 1e-6);

  // A pin that goes takes the line and the answered points with it.
  map::homeMapCameraState().scenePinPoint.setValue(std::nullopt);
  // The camera pin itself is still set; its answered point goes because the line needs both ends.
  EXPECT_FALSE(reprojection.cameraPoint());
  EXPECT_FALSE(layers->linePainter());
  EXPECT_FALSE(home.overlayStack()->hasLayer(HomeMapSkyLayers::kCameraSceneLineLayer));
}

}  // namespace
}  // namespace orvane::map
