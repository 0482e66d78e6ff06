// The home map's sky dome and camera fan: building the dome for a pin (its
// scene and the web page's lines), and one overlay frame at full HD with
// the fan, the dome and 1,000 controller markers projected to the screen
// (the goal is under 8 ms a frame).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "astronomy/sky/sky_body_computation.h"
#include "common/context/planning_context.h"
#include "common/geo/web_mercator.h"
#include "map/overlays/camera_fan/camera_fan_overlay.h"
#include "map/overlays/ephemeris_dome/ephemeris_dome_overlay.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/map_overlay_stack.h"
#include "platform/core/app_directories.h"

namespace {

using namespace orvane;

constexpr double kZoom = 11;
const common::GeoPoint kCentre{46.5, 7.9};

void ensureApplication() {
  static QApplication* app = [] {
    const auto home = std::filesystem::temp_directory_path() / ("fan_dome_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fan_dome_bench";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    platform::initApplicationIdentity();
    return application;
  }();
  (void)app;
}

// A north-up Web Mercator view of 1920 × 1080 around the centre.
std::optional<QPointF> screenOf(const common::GeoPoint& point) {
  const double world = 256 * std::exp2(kZoom);
  const auto at = common::worldPixelOf(point, world);
  const auto centre = common::worldPixelOf(kCentre, world);
  return QPointF(at.x - centre.x + 960, at.y - centre.y + 540);
}

// A night sky over the Alps with the camera pin in view, the web map live
// (so the page's lines are assembled too), and the sky switches on.
struct ApplicationFirst {
  ApplicationFirst() { ensureApplication(); }
};
struct Scene : ApplicationFirst {
  QWidget view;
  map::MapOverlayStack stack;
  map::SkyLayerMap layerMap;
  Scene() {
    view.resize(1920, 1080);
    stack.resize(1920, 1080);
    layerMap = {screenOf, [] { return 20.0; }, [] { return 0.0; }, &view, nullptr};
    auto& camera = map::homeMapCameraState();
    camera.cameraPinPoint.setValue(common::GeoPoint{46.48, 7.85});
    camera.scenePinPoint.setValue(common::GeoPoint{46.55, 7.98});
    camera.cameraDirectionDeg.setValue(60);
    auto& flags = map::homeMapLayerFlags();
    flags.sunMoonPaths.setValue(true);
    astro::sky::SkyBodyRequest request;
    request.wallClock = base::WallClock{2026, 7, 14, 21, 30};
    request.latitude = 46.48;
    request.longitude = 7.85;
    common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(),
                                  astro::sky::computeSkyBodyPositions(request), false);
    map::homeMapCamera().webMapViewActive().setValue(true);
  }
};

void BM_EphemerisDomeBuild(benchmark::State& state) {
  Scene scene;
  map::EphemerisDomeOverlay dome(&scene.stack, scene.layerMap);
  for (auto _ : state) {
    // A changed bearing forces a new scene and new lines every build.
    map::homeMapCamera().publishCameraOrientation(std::fmod(state.iterations() * 0.7, 360), 0);
    dome.rebuild();
    benchmark::DoNotOptimize(dome.painter());
  }
}
BENCHMARK(BM_EphemerisDomeBuild)->Unit(benchmark::kMicrosecond);

void BM_OverlayFrameWithFanDomeAndMarkers(benchmark::State& state) {
  Scene scene;
  map::EphemerisDomeOverlay dome(&scene.stack, scene.layerMap);
  map::CameraFanOverlay fan(scene.stack, scene.layerMap);
  for (int i = 0; i < 1000; ++i) {
    map::MapMarker marker;
    marker.id = "bench_" + std::to_string(i);
    marker.position = {kCentre.latitude + 0.3 * std::sin(i * 0.37), kCentre.longitude + 0.5 * std::cos(i * 0.23)};
    map::homeMapItems().putMarker(std::move(marker));
  }
  QImage canvas(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  auto& camera = map::homeMapCameraState();
  int frame = 0;
  for (auto _ : state) {
    // Each frame the camera turns a little: the fan and the dome are rebuilt.
    camera.cameraDirectionDeg.setValue(std::fmod(60 + 0.5 * ++frame, 360));
    dome.rebuild();
    fan.rebuild();
    double sum = 0;
    for (const auto& [id, marker] : map::homeMapItems().markers()) {
      if (const auto at = screenOf(marker.position)) sum += at->x() + at->y();
    }
    benchmark::DoNotOptimize(sum);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    scene.stack.render(painter);
  }
}
BENCHMARK(BM_OverlayFrameWithFanDomeAndMarkers)->Unit(benchmark::kMillisecond);

}  // namespace
