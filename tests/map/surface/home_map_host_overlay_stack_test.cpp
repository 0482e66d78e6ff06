// The home map host stacks the overlay layers (heat maps, the line between
// the pins, the horizon grid, the sky dome and the camera fan) above whichever
// engine shows: the raster map, the Google web map, Kakao and Windy.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

#include "astronomy/sky/sky_body_computation.h"
#include "common/context/planning_context.h"
#include "common/context/ports.h"
#include "map/engines/kakao_map_view.h"
#include "map/engines/ports.h"
#include "map/engines/raster_tile_fetcher.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/overlays/camera_fan/camera_fan_overlay.h"
#include "map/overlays/heatmap/popularity_heatmap_overlay.h"
#include "map/overlays/heatmap/spot_heatmap_overlay.h"
#include "map/overlays/home_map_sky_layers.h"
#include "map/painters/camera_field_of_view_painter.h"
#include "map/painters/camera_scene_line_painter.h"
#include "map/painters/pin_sky_overlay_painter.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/google_maps_web_surface.h"
#include "map/surface/home_map.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/home_map_host.h"
#include "map/surface/internet_probe.h"
#include "map/surface/map_overlay_stack.h"
#include "map/surface/weather_map_surface.h"
#include "support/local_http_server.h"
#include "support/recording_web_page.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// HomeMapState has no meta-object of its own: findChildren would match any widget.
HomeMapState* rasterMapOf(QWidget& view) {
  for (QWidget* child : view.findChildren<QWidget*>()) {
    auto* map = dynamic_cast<HomeMapState*>(child);
    if (map != nullptr && !map->isHidden()) return map;
  }
  return nullptr;
}

class HomeMapHostOverlayStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    resetHomeMapChoicesForTesting();
    resetHomeMapLayerFlagsForTesting();
    savedHosts = tileHostSettings();
    savedChecks = connectivityChecks();
    savedDesktop = desktopMapSettings();
    desktopMapSettings().builtInGoogleMapsKey = "built-in-key";
    // No tiles: every raster host is the local server, which answers 404.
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
    // A night sky: the Sun far down, the Moon and the core up.
    astro::sky::SkyBodyComputation sky;
    sky.numbers.sunAltitude = -30;
    sky.numbers.sunAzimuth = 350;
    sky.numbers.moonAltitude = 25;
    sky.numbers.moonAzimuth = 140;
    sky.numbers.coreAltitude = 20;
    sky.numbers.coreAzimuth = 175;
    common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), sky, false);
  }
  void TearDown() override {
    host.reset();
    server.reset();
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return RasterTileFetcher::instance().inFlight() == 0 && internetProbesInFlight() == 0; }, 20000));
    tileHostSettings() = savedHosts;
    connectivityChecks() = savedChecks;
    desktopMapSettings() = savedDesktop;
    auto& camera = map::homeMapCameraState();
    camera.cameraPinPoint.setValue(std::nullopt);
    camera.scenePinPoint.setValue(std::nullopt);
    camera.selectedPinKind.setValue(std::nullopt);
    resetHomeMapLayerFlagsForTesting();
    resetHomeMapChoicesForTesting();
    HomeMapController::instance().resetForTesting();
  }

  HomeMapHost& showHost(HomeMapProvider engine) {
    homeMapProviderChoice().setValue(engine);
    homeMapCamera().setPendingCameraExactly({46.01, 7.52}, 0, 0, 12);
    host = std::make_unique<HomeMapHost>(HomeMapHostConfig{.bannerMode = true});
    host->resize(640, 480);
    host->show();
    return *host;
  }

  // Plays the engine's side until it is the controller's attached view.
  void makeReady(HomeMapProvider engine) {
    auto& controller = HomeMapController::instance();
    switch (engine) {
      case HomeMapProvider::raster:
        ASSERT_TRUE(QTest::qWaitFor([&] {
          HomeMapState* map = rasterMapOf(*host);
          return map && map->mapReady();
        }, 30000));
        break;
      case HomeMapProvider::kakao: {
        auto* kakao = dynamic_cast<KakaoMapView*>(host->engineView());
        ASSERT_NE(kakao, nullptr);
        kakao->handleKakaoPageMessage(R"({"type":"ready","data":{"lat":46.01,"lng":7.52,"zoom":12}})",
                                      kakao->generation());
        break;
      }
      case HomeMapProvider::windy: {
        auto* windy = dynamic_cast<WindyMapSurfaceState*>(host->engineView());
        ASSERT_NE(windy, nullptr);
        windy->onWindyPageMessage(R"({"type":"ready","data":{"lat":46.01,"lng":7.52,"zoom":12}})");
        break;
      }
      default:
        ASSERT_TRUE(testing::runLoopUntil([&] { return pages.last() != nullptr; }, 30s));
        pages.last()->finishLoad();
        pages.last()->callHandler("Orvane", {R"({"type":"ready","data":{"lat":46.01,"lng":7.52,"zoom":12}})"});
        break;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.camera().attachedMapView() != nullptr; }, 30000));
    QTest::qWait(20);
  }

  void save(QWidget& widget, const std::string& name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + "/" + QString::fromStdString(name) + ".png"));
  }

  testing::RecordingWebPages pages;
  testing::ScopedPortFill<common::context::MapStartServices> start{
      common::context::mapStartServicesPort, [](common::context::MapStartServices& services) {
        services.deviceLatLngOrDemo = [] { return common::GeoPoint{46.01, 7.52}; };
      }};
  std::unique_ptr<testing::LocalHttpServer> server = std::make_unique<testing::LocalHttpServer>();
  TileHostSettings savedHosts;
  std::array<ConnectivityCheck, 2> savedChecks;
  DesktopMapSettings savedDesktop;
  std::unique_ptr<HomeMapHost> host;
};

struct EngineCase {
  const char* name;
  HomeMapProvider engine;
};
constexpr EngineCase kEngines[] = {
    {"raster", HomeMapProvider::raster},
    {"google", HomeMapProvider::google},
    {"kakao", HomeMapProvider::kakao},
    {"windy", HomeMapProvider::windy},
};

// Every engine gets the one stack above its view, with the sky dome on it;
// the raster map under the host paints no second copy of the layers.
TEST_F(HomeMapHostOverlayStackTest, EveryEngineCarriesTheOverlayLayersAboveItsView) {
  for (const EngineCase& c : kEngines) {
    SCOPED_TRACE(c.name);
    auto& shown = showHost(c.engine);
    ASSERT_EQ(shown.engine(), c.engine);
    makeReady(c.engine);
    MapOverlayStack* stack = shown.overlayStack();
    QWidget* engine = shown.engineView();
    ASSERT_NE(stack, nullptr);
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(stack->parentWidget(), engine->parentWidget()) << "siblings in the engine area";
    const auto siblings = stack->parentWidget()->children();
    EXPECT_GT(siblings.indexOf(stack), siblings.indexOf(engine)) << "the stack paints after the engine";
    EXPECT_TRUE(stack->isVisible());
    EXPECT_EQ(stack->geometry(), engine->geometry()) << "the layers use the engine's coordinates";
    EXPECT_TRUE(stack->testAttribute(Qt::WA_TransparentForMouseEvents)) << "taps reach the engine";

    // Without pins the dome stands in the middle of the map, whatever the engine.
    ASSERT_TRUE(stack->hasLayer(HomeMapSkyLayers::kPinSkyLayer));
    const PinSkyOverlayPainter* dome = shown.layer<HomeMapSkyLayers>()->pinSkyPainter();
    ASSERT_NE(dome, nullptr);
    EXPECT_DOUBLE_EQ(dome->scene().centre.x, stack->width() / 2.0);
    EXPECT_DOUBLE_EQ(dome->scene().centre.y, stack->height() / 2.0);
    // Over the Google web map its page draws the lines: the dome adds only the tags.
    const bool google = c.engine == HomeMapProvider::google;
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.layer<HomeMapSkyLayers>()->pinSkyPainter()->scene().labelsOnly == google; }, 30000));
    EXPECT_NE(shown.layer<PopularityHeatmapOverlay>(), nullptr);
    EXPECT_NE(shown.layer<SpotHeatmapOverlay>(), nullptr);
    if (HomeMapState* raster = rasterMapOf(shown)) {
      EXPECT_FALSE(raster->hasOverlayLayers()) << "no second dome under the host's";
      EXPECT_TRUE(raster->overlayStack()->layerKeys().empty());
    }
    save(shown, std::string("home_map_host_overlays_") + c.name);
    host.reset();
  }
}

// With a camera pin the dome and the fan stand on the pin's projection on the
// engine's camera: the raster map converts it itself, the Google and Windy
// web maps are projected from their camera.
TEST_F(HomeMapHostOverlayStackTest, TheDomeStandsOnTheCameraPinOverEveryProjectingEngine) {
  for (const EngineCase& c : kEngines) {
    if (c.engine == HomeMapProvider::kakao) continue;  // Kakao answers only asynchronously through its page.
    SCOPED_TRACE(c.name);
    auto& camera = map::homeMapCameraState();
    camera.cameraPinPoint.setValue(std::nullopt);
    auto& shown = showHost(c.engine);
    makeReady(c.engine);
    camera.cameraPinPoint.setValue(common::GeoPoint{46.0, 7.5});
    camera.cameraDirectionDeg.setValue(60);
    const auto& controller = HomeMapController::instance();
    MapOverlayStack* stack = shown.overlayStack();
    const auto pin = controller.camera().projectLatLngOnCamera({46.0, 7.5}, stack->width(), stack->height());
    ASSERT_TRUE(pin) << "the engine lets the controller project points";
    ASSERT_TRUE(QTest::qWaitFor([&] {
      const auto* dome = shown.layer<HomeMapSkyLayers>()->pinSkyPainter();
      return dome && std::abs(dome->scene().centre.x - pin->x) < 1e-6 &&
             std::abs(dome->scene().centre.y - pin->y) < 1e-6;
    }, 30000));
    // The page of the Google web map draws the fan itself.
    const bool nativeFan = c.engine != HomeMapProvider::google;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (shown.layer<HomeMapSkyLayers>()->fanPainter() != nullptr) == nativeFan; }, 30000));
    save(shown, std::string("home_map_host_camera_pin_") + c.name);
    host.reset();
  }
}

// Kakao projects only through its page: the dome and the fan stand where the
// page puts the pin, in the stack's coordinates wherever the window is.
TEST_F(HomeMapHostOverlayStackTest, OverKakaoTheLayersStandWhereThePageProjectsThePin) {
  testing::ScopedPortFill<MapEnginesCredentialsPort> credentials(
      mapEnginesCredentialsPort, [](MapEnginesCredentialsPort& p) { p.credentialFor = [](std::string_view) { return "key"; }; });
  pages.record->answers = {{"latLngToScreen(46.0,7.5)", QStringLiteral("200,150")},
                           {"latLngToScreen(46.03,7.56)", QStringLiteral("400,300")}};
  auto& shown = showHost(HomeMapProvider::kakao);
  shown.move(120, 80);
  ASSERT_TRUE(testing::runLoopUntil([&] { return pages.last() != nullptr; }, 30s));
  pages.last()->finishLoad();
  makeReady(HomeMapProvider::kakao);
  auto& camera = map::homeMapCameraState();
  camera.cameraDirectionDeg.setValue(60);
  camera.cameraPinPoint.setValue(common::GeoPoint{46.0, 7.5});
  MapOverlayStack* stack = shown.overlayStack();
  EXPECT_FALSE(homeMapCamera().projectLatLngOnCamera({46.0, 7.5}, stack->width(), stack->height()))
      << "Kakao lets nobody project from its camera";
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const auto* dome = shown.layer<HomeMapSkyLayers>()->pinSkyPainter();
    return dome && dome->scene().centre.x == 200 && dome->scene().centre.y == 150;
  }, 30000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown.layer<HomeMapSkyLayers>()->cameraFan().pinScreenPosition() == QPointF(200, 150); },
                              30000));
  // The line to the scene pin takes both points from the page too.
  camera.scenePinPoint.setValue(common::GeoPoint{46.03, 7.56});
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const auto* line = shown.layer<HomeMapSkyLayers>()->linePainter();
    return line && !line->fields().segments.empty() &&
           line->fields().segments.front() == SightLineSegment{{200, 150}, {400, 300}, true};
  }, 30000));
  // Another base map asks the page again.
  pages.record->answers.back().second = QStringLiteral("420,310");
  const HomeMapStyle style = rasterStyleChoice().value();
  rasterStyleChoice().setValue(style == HomeMapStyle::osm ? HomeMapStyle::amapStandard : HomeMapStyle::osm);
  EXPECT_TRUE(QTest::qWaitFor([&] {
    const auto* line = shown.layer<HomeMapSkyLayers>()->linePainter();
    return line && !line->fields().segments.empty() && line->fields().segments.front().end == common::PlanePoint{420, 310};
  }, 30000));
  rasterStyleChoice().setValue(style);
  save(shown, "home_map_host_camera_pin_kakao");
}

// A new engine replaces only the engine view: the stack and its layers stay.
TEST_F(HomeMapHostOverlayStackTest, SwitchingTheEngineKeepsTheStackAndItsLayers) {
  auto& shown = showHost(HomeMapProvider::google);
  MapOverlayStack* stack = shown.overlayStack();
  const auto keys = stack->layerKeys();
  ASSERT_FALSE(keys.empty());
  const QPointer<QWidget> google = shown.engineView();
  homeMapProviderChoice().setValue(HomeMapProvider::kakao);
  ASSERT_EQ(shown.engine(), HomeMapProvider::kakao);
  EXPECT_TRUE(google.isNull()) << "the Google surface is gone";
  EXPECT_NE(dynamic_cast<KakaoMapView*>(shown.engineView()), nullptr);
  EXPECT_EQ(shown.overlayStack(), stack);
  EXPECT_EQ(stack->layerKeys(), keys);
  const auto siblings = stack->parentWidget()->children();
  EXPECT_GT(siblings.indexOf(stack), siblings.indexOf(shown.engineView())) << "still above the new engine";
  EXPECT_EQ(stack->geometry(), shown.engineView()->geometry());
}

// The camera fan takes its drags from the engine's own widgets although it
// is painted on the host's stack.
TEST_F(HomeMapHostOverlayStackTest, TheFanIsDraggedThroughTheRasterEngine) {
  auto& shown = showHost(HomeMapProvider::raster);
  makeReady(HomeMapProvider::raster);
  auto& camera = map::homeMapCameraState();
  camera.cameraPinPoint.setValue(common::GeoPoint{46.0, 7.5});
  camera.cameraDirectionDeg.setValue(60);
  CameraFanOverlay& fan = shown.layer<HomeMapSkyLayers>()->cameraFan();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fan.fanPainter() && fan.pinScreenPosition(); }, 30000));
  const QPointF pin = *fan.pinScreenPosition();
  const auto fields = fan.fanPainter()->fields();  // a copy: the drag replaces the painter
  // The fan takes presses at its tip and along its edges.
  const QPointF inside = pin + QPointF(std::sin(fields.heading), -std::cos(fields.heading)) * fields.length;
  HomeMapState* raster = rasterMapOf(shown);
  ASSERT_NE(raster, nullptr);
  QWidget* target = raster->mapView();
  const auto at = [&](QPointF local) { return target->mapFromGlobal(shown.overlayStack()->mapToGlobal(local)).toPoint(); };
  QTest::mousePress(target, Qt::LeftButton, {}, at(inside));
  ASSERT_TRUE(fan.drag().active()) << "the press on the fan reached it";
  // Turn the fan towards the east of the pin.
  const QPointF east = pin + QPointF(fields.length, 0);
  QTest::mouseMove(target, at(east));
  QTest::mouseRelease(target, Qt::LeftButton, {}, at(east));
  EXPECT_FALSE(fan.drag().active());
  EXPECT_NEAR(camera.cameraDirectionDeg.value(), 90, 6) << "the drag turned the camera";

  // Escape ends a drag where it began; so does the map going away.
  const double turned = camera.cameraDirectionDeg.value();
  const QPointF tip = pin + QPointF(fields.length, 0);
  for (const bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hidden" : "escape");
    QTest::mousePress(target, Qt::LeftButton, {}, at(tip));
    ASSERT_TRUE(fan.drag().active());
    QTest::mouseMove(target, at(pin + QPointF(0, fields.length)));
    if (hide) {
      shown.hide();
    } else {
      QTest::keyClick(target, Qt::Key_Escape);
    }
    EXPECT_FALSE(fan.drag().active());
    EXPECT_NEAR(camera.cameraDirectionDeg.value(), turned, 1e-9);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at(tip));
  }
  shown.show();

  // A press away from the fan is the map's.
  const QPointF away = pin - QPointF(std::sin(fields.heading), -std::cos(fields.heading)) * 120;
  QTest::mousePress(target, Qt::LeftButton, {}, at(away));
  EXPECT_FALSE(fan.drag().active());
  QTest::mouseRelease(target, Qt::LeftButton, {}, at(away));
}

}  // namespace
}  // namespace orvane::map
