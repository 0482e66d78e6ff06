// The raster home map: one full-HD frame with every tile decoded, drawn from
// its tiles and, when nothing moved, from the cached frame (the goal is under
// 8 ms of wall time), the same frame of the home map widget with its
// tile overlays, shapes, markers and attribution label, one pan step (move and
// redraw) of each, and decoding and placing one 256-pixel PNG tile.
//
// "Time" is wall time and "CPU" the main thread's; Qt's raster engine hands
// large fills to its thread pool and waits for them, so the counter
// allThreadsCpuMs adds the CPU time of every thread per iteration.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>
#include <unistd.h>

#include "common/l10n/message_lookup.h"
#include "common/state/core/port_registry.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/legend/map_legend.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/home_map.h"
#include "map/surface/ports.h"
#include "map/surface/raster_map_view.h"
#include "map/surface/raster_tile_image.h"
#include "platform/core/app_directories.h"
#include "platform/core/microtask_queue.h"

namespace {

using namespace orvane;

// One offscreen application for the whole run, its files in a scratch folder.
void ensureApplication() {
  static QApplication* app = [] {
    const auto home = std::filesystem::temp_directory_path() / ("map_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "map_bench";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    platform::initApplicationIdentity();
    return application;
  }();
  (void)app;
}

// The CPU time of every thread of the process over a benchmark's loop,
// reported per iteration.
class AllThreadsCpu {
 public:
  AllThreadsCpu() : start_(now()) {}
  void report(benchmark::State& state) const {
    state.counters["allThreadsCpuMs"] = benchmark::Counter((now() - start_) * 1e3, benchmark::Counter::kAvgIterations);
  }

 private:
  static double now() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
  }
  double start_;
};

// A photo-like tile (a gradient with noise) so that decoding costs what a
// real one does.
std::string samplePng() {
  QImage image(256, 256, QImage::Format_RGB32);
  std::uint32_t seed = 12345;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = static_cast<int>(seed >> 27);
      image.setPixel(x, y, qRgb((x + noise) & 255, (y + noise) & 255, (x + y) / 2 & 255));
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

const std::string& tileBytes() {
  static const std::string bytes = samplePng();
  return bytes;
}

map::RasterTileFetch immediateFetch() {
  return [](int, int, int) -> QCoro::Task<std::optional<std::string>> { co_return tileBytes(); };
}

// A full-HD map over the Alps with its base layer and a half-transparent
// overlay, every visible tile decoded; markers and a track on top.
std::unique_ptr<map::RasterMapView> fullHdMap() {
  ensureApplication();
  auto view = std::make_unique<map::RasterMapView>();
  view->resize(1920, 1080);
  view->setCamera({{133.3, 90.6}, 11.4, 12});
  view->setLayers({{.key = "base", .fetch = immediateFetch(), .maxNativeZoom = 18, .zIndex = -10},
                   {.key = "overlay", .fetch = immediateFetch(), .maxNativeZoom = 18, .zIndex = 0, .opacity = 0.5}});
  std::vector<map::MapMarker> markers;
  for (int i = 0; i < 20; ++i) markers.push_back({.id = "m" + std::to_string(i), .position = {46.0 + i * 0.002, 7.5}});
  view->setMarkers(std::move(markers));
  std::vector<common::GeoPoint> track;
  for (int i = 0; i < 500; ++i) track.push_back({45.95 + i * 0.0002, 7.45 + i * 0.0003});
  view->setPolylines({{.id = "track", .points = track, .colour = 0xFFD81B60u, .width = 3}});
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (int pass = 0; pass < 3 && (pass == 0 || view->tilesLoading() > 0); ++pass) {
    QPainter painter(&frame);
    view->render(painter);
    painter.end();
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
  }
  return view;
}

void rasterFrameFullHdCached(benchmark::State& state) {
  auto view = fullHdMap();
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  const AllThreadsCpu cpu;
  for (auto _ : state) {
    QPainter painter(&frame);
    view->render(painter);
  }
  cpu.report(state);
  state.counters["tiles"] = static_cast<double>(view->tileImageCount());
}
BENCHMARK(rasterFrameFullHdCached)->Unit(benchmark::kMillisecond);

// The full-HD frame drawn from its decoded tiles: the camera jumps between
// two places two tiles apart, both with every tile decoded, so that each
// frame composes the layers' tiles again and draws the frame from them.
void rasterFrameFullHdFromTiles(benchmark::State& state) {
  auto view = fullHdMap();
  const map::MapCamera here = view->camera();
  const map::MapCamera there = map::panCameraBy(here, 700, 0);
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  view->setCamera(there);
  for (int pass = 0; pass < 3 && (pass == 0 || view->tilesLoading() > 0); ++pass) {
    QPainter painter(&frame);
    view->render(painter);
    painter.end();
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
  }
  const std::size_t tiles = view->tileImageCount();
  bool atHere = false;
  const AllThreadsCpu cpu;
  for (auto _ : state) {
    view->setCamera(atHere ? there : here);
    atHere = !atHere;
    QPainter painter(&frame);
    view->render(painter);
  }
  cpu.report(state);
  if (view->tileImageCount() != tiles || view->tilesLoading() > 0) state.SkipWithError("a frame fetched tiles");
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(rasterFrameFullHdFromTiles)->Unit(benchmark::kMillisecond);

map::TileOverlay::Provider memoryTiles() {
  return [](int, int, int) -> QCoro::Task<std::optional<QByteArray>> {
    co_return QByteArray::fromStdString(tileBytes());
  };
}

// The home map widget as the raster engine shows it: imagery from memory
// through a tile overlay under the base position, a half-transparent overlay
// over it, a track, an area, twenty markers and the attribution label. No
// tile host is set, so nothing goes to the network; offline, no notice shows.
class HomeMapScene {
 public:
  HomeMapScene() {
    ensureApplication();
    map::tileHostSettings() = map::withoutTileHosts();
    map::homeMapSurfacePort.exchange(map::HomeMapSurfacePort{.online = [] { return false; }});
    controller_.resetForTesting();
    controller_.camera().setPendingCameraExactly({46.0, 7.5}, 0, 0, 11.4);
    controller_.items().addTileOverlay(
        {.id = "imagery", .provider = memoryTiles(), .maxNativeZoom = 18, .zIndex = -10});
    controller_.items().addTileOverlay(
        {.id = "skyglow", .provider = memoryTiles(), .maxNativeZoom = 18, .opacity = 0.5, .zIndex = 0});
    std::vector<common::GeoPoint> track;
    for (int i = 0; i < 500; ++i) track.push_back({45.95 + i * 0.0002, 7.45 + i * 0.0003});
    controller_.items().setOverlayShapes(
        "bench", {{.id = "track", .points = track, .colour = 0xFFD81B60u, .width = 3}},
        {{.id = "zone",
          .outerRing = {{45.97, 7.42}, {45.97, 7.52}, {46.03, 7.52}, {46.03, 7.42}},
          .strokeColour = 0xFF2E7D32u,
          .strokeWidth = 2,
          .fillColour = 0x552E7D32u}});
    for (int i = 0; i < 20; ++i) {
      controller_.items().putMarker({.id = "m" + std::to_string(i), .position = {46.0 + i * 0.002, 7.5}});
    }
    map_ = std::make_unique<map::HomeMapState>(map::HomeMap{.style = map::HomeMapStyle::osm});
    map_->resize(1920, 1080);
    common::LocalizationScope::provide(map_.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // The legend over the map, with the rows of three shown overlays.
    map::HomeMapLayerFlags& flags = map::homeMapLayerFlags();
    flags.lightPollution.setValue(true);
    flags.dofCircles.setValue(true);
    flags.sightLine.setValue(true);
    legend_ = new map::MapLegend(map_.get());
    legend_->move(12, 64);
    legend_->setAvailableWidth(600);
    legend_->rebuild();
    map_->show();
    for (int pass = 0; pass < 50 && (pass < 3 || map_->mapView()->tilesLoading() > 0); ++pass) {
      map_->render(&frame_);
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
  ~HomeMapScene() {
    map_.reset();
    map::resetHomeMapLayerFlagsForTesting();
    controller_.resetForTesting();
    map::homeMapSurfacePort.exchange(std::nullopt);
  }
  HomeMapScene(const HomeMapScene&) = delete;
  HomeMapScene& operator=(const HomeMapScene&) = delete;

  map::HomeMapState& map() { return *map_; }
  void render() { map_->render(&frame_); }
  void report(benchmark::State& state) const {
    state.counters["tiles"] = static_cast<double>(map_->mapView()->tileImageCount());
    state.counters["attribution"] = map_->attribution() != nullptr && map_->attribution()->isVisible() ? 1 : 0;
    state.counters["legendRows"] = static_cast<double>(legend_->rows().size());
  }

 private:
  map::HomeMapController& controller_ = map::HomeMapController::instance();
  std::unique_ptr<map::HomeMapState> map_;
  map::MapLegend* legend_ = nullptr;
  QImage frame_{1920, 1080, QImage::Format_ARGB32_Premultiplied};
};

void rasterHomeMapFrameWithOverlays(benchmark::State& state) {
  HomeMapScene scene;
  const AllThreadsCpu cpu;
  for (auto _ : state) scene.render();
  cpu.report(state);
  scene.report(state);
}
BENCHMARK(rasterHomeMapFrameWithOverlays)->Unit(benchmark::kMillisecond);

// A drag step on the home map widget: the camera moves as the gesture moves
// it (the overlay layers follow) and the widget is drawn again.
void rasterHomeMapPanStep(benchmark::State& state) {
  HomeMapScene scene;
  map::RasterMapView& view = *scene.map().mapView();
  double dx = 3;
  const AllThreadsCpu cpu;
  for (auto _ : state) {
    view.setCamera(map::panCameraBy(view.camera(), dx, 1), true);
    dx = -dx;  // back and forth over cached tiles
    scene.render();
  }
  cpu.report(state);
  scene.report(state);
}
BENCHMARK(rasterHomeMapPanStep)->Unit(benchmark::kMillisecond);

// The other gestures' steps on the home map widget, each drawn again: a
// wheel or pinch step within a tile level, a step that crosses into the next
// level's tiles and back, and a 1 degree turn. The first frames load the
// tiles of every camera the loop shows, so each step draws from decoded
// tiles, as a gesture does after its first frame.
struct ZoomAndTurn {
  double zoom = 0;
  double rotationDeg = 0;
};

void homeMapStep(benchmark::State& state, const std::vector<ZoomAndTurn>& steps) {
  HomeMapScene scene;
  map::RasterMapView& view = *scene.map().mapView();
  std::vector<map::MapCamera> cameras;
  for (const ZoomAndTurn& step : steps) {
    cameras.push_back({.centre = view.camera().centre, .zoom = step.zoom, .rotationDeg = step.rotationDeg});
  }
  for (const map::MapCamera& camera : cameras) {
    view.setCamera(camera, true);
    for (int pass = 0; pass < 50 && (pass < 3 || view.tilesLoading() > 0); ++pass) {
      scene.render();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
  std::size_t next = 0;
  const AllThreadsCpu cpu;
  for (auto _ : state) {
    view.setCamera(cameras[next], true);
    next = (next + 1) % cameras.size();
    scene.render();
  }
  cpu.report(state);
  scene.report(state);
  if (view.tilesLoading() > 0) state.SkipWithError("a step fetched tiles");
}

void rasterHomeMapZoomStep(benchmark::State& state) {
  homeMapStep(state, {{11.4, 0}, {11.5, 0}});
}
BENCHMARK(rasterHomeMapZoomStep)->Unit(benchmark::kMillisecond);

void rasterHomeMapZoomAcrossTileLevels(benchmark::State& state) {
  homeMapStep(state, {{11.95, 0}, {12.05, 0}});
}
BENCHMARK(rasterHomeMapZoomAcrossTileLevels)->Unit(benchmark::kMillisecond);

void rasterHomeMapTurnStep(benchmark::State& state) {
  homeMapStep(state, {{11.4, 0}, {11.4, 1}});
}
BENCHMARK(rasterHomeMapTurnStep)->Unit(benchmark::kMillisecond);

void rasterPanStep(benchmark::State& state) {
  auto view = fullHdMap();
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  double dx = 3;
  const AllThreadsCpu cpu;
  for (auto _ : state) {
    view->setCamera(map::panCameraBy(view->camera(), dx, 1), true);
    dx = -dx;  // back and forth over cached tiles
    QPainter painter(&frame);
    view->render(painter);
  }
  cpu.report(state);
}
BENCHMARK(rasterPanStep)->Unit(benchmark::kMillisecond);

void decodeAndPlaceTile(benchmark::State& state) {
  ensureApplication();
  QImage target(512, 512, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    auto task = map::loadRasterTileImage({.label = "bench", .x = 1, .y = 2, .z = 3, .fetch = immediateFetch()});
    const QImage image = QCoro::waitFor(std::move(task));
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(13.5, 7.25, 362, 362), image);
  }
}
BENCHMARK(decodeAndPlaceTile)->Unit(benchmark::kMicrosecond);

}  // namespace
