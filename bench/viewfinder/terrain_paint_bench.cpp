// One paint of the viewfinder scene at 1280 × 720: the generated preview
// scene (a 43,000-vertex polar terrain mesh of 86,000 triangles, thirteen
// buildings with shadows, a track, peak, marker and model labels), drawn by a
// new painter on the raster layers kept from the paint before, as the page
// does on every rebuild. Measured for the two model
// drawings the page picks between: batched clips (wide lenses) and the
// depth-tested raster (long lenses); and for a still camera, whose painters
// share the page's terrain projection cache and project no vertex again.
// And one 1920 × 1080 frame of that terrain with a town of 300 buildings
// ahead and 60 more labels over it. Goal: under 30 ms on one core.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/app_directories.h"
#include "viewfinder/models/footprint_model_instance.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/painter/terrain_scene_painter.h"

namespace {

using namespace orvane;

void ensureGuiApplication() {
  static QApplication* app = [] {
    // One application for every benchmark of the program.
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return running;
    const auto home = std::filesystem::temp_directory_path() / ("viewfinder_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "viewfinder_bench";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    platform::initApplicationIdentity();
    return application;
  }();
  (void)app;
}

void paintFrame(benchmark::State& state, viewfinder::ViewfinderBuildingRenderMode mode,
                std::shared_ptr<viewfinder::TerrainProjectionCache> terrainCache = nullptr) {
  ensureGuiApplication();
  const viewfinder::ScenePreview scene = viewfinder::buildGeneratedScenePreview();
  QImage canvas(1280, 720, QImage::Format_ARGB32_Premultiplied);
  const auto layers = std::make_shared<viewfinder::SceneRasterLayers>();
  for (auto _ : state) {
    canvas.fill(Qt::white);
    viewfinder::TerrainSceneInputs inputs = scene.inputs;
    inputs.renderMode = mode;
    inputs.rasterLayers = layers;
    inputs.terrainProjectionCache = terrainCache;
    viewfinder::TerrainScenePainter painter(std::move(inputs));
    QPainter p(&canvas);
    painter.paintTerrainScene(p, QSizeF(1280, 720));
    p.end();
    benchmark::DoNotOptimize(canvas.constBits());
    state.counters["triangles"] = static_cast<double>(painter.terrainCounts().triangles + painter.modelTriangles());
  }
}

void BM_TerrainFrameBatched(benchmark::State& state) {
  paintFrame(state, viewfinder::ViewfinderBuildingRenderMode::batchedClips);
}
BENCHMARK(BM_TerrainFrameBatched)->Unit(benchmark::kMillisecond);

void BM_TerrainFrameAccurate(benchmark::State& state) {
  paintFrame(state, viewfinder::ViewfinderBuildingRenderMode::accurateClips);
}
BENCHMARK(BM_TerrainFrameAccurate)->Unit(benchmark::kMillisecond);

void BM_TerrainFrameStillCamera(benchmark::State& state) {
  paintFrame(state, viewfinder::ViewfinderBuildingRenderMode::batchedClips,
             std::make_shared<viewfinder::TerrainProjectionCache>());
}
BENCHMARK(BM_TerrainFrameStillCamera)->Unit(benchmark::kMillisecond);

// The generated scene with a town ahead: 300 buildings 150 m to 1.6 km out
// across the view, one instance of extruded footprints as the OSM buildings
// are, and a label on every fifth building.
viewfinder::ScenePreview townScene() {
  viewfinder::ScenePreview scene = viewfinder::buildGeneratedScenePreview();
  viewfinder::TerrainSceneInputs& in = scene.inputs;
  const viewfinder::TerrainMesh& mesh = in.baseMesh;
  const double heading = in.cameraPose.heading;
  const double m = mesh.metresPerDegreeLongitude;
  std::vector<viewfinder::FootprintPolygon> town;
  for (int b = 0; b < 300; ++b) {
    const double distance = 150 + 1450.0 * (b % 30) / 30 + 9 * (b / 30);
    const double bearing = heading + (b / 30 - 4.5) * 0.06;
    const double east = distance * std::sin(bearing), north = distance * std::cos(bearing);
    const double half = 4 + b % 4;
    viewfinder::FootprintPolygon footprint;
    footprint.height = 6 + (b * 7) % 20;
    for (const auto& [x, y] : {std::pair{-half, -half}, {half, -half}, {half, half}, {-half, half}}) {
      footprint.ring.push_back({mesh.originLatitude + (north + y) / 111320, mesh.originLongitude + (east + x) / m});
    }
    town.push_back(std::move(footprint));
    if (b % 5 == 0)
      in.labelPoints.push_back({.east = east, .north = north, .up = 0, .text = "House " + std::to_string(b)});
  }
  const viewfinder::TerrainHeightSampler sampler = mesh.heightSampler;
  const double ground = scene.groundElevation;
  const viewfinder::GroundSampler groundAt = [sampler, ground](double latitude, double longitude) {
    return sampler ? sampler(latitude, longitude).value_or(ground) : ground;
  };
  for (viewfinder::SceneLabelPoint& label : in.labelPoints) {
    if (label.up == 0)
      label.up = groundAt(mesh.originLatitude + label.north / 111320, mesh.originLongitude + label.east / m) + 8;
  }
  if (auto instance = viewfinder::buildFootprintModelInstance(groundAt, town, nullptr, in.lighting, scene.eyeAltitude,
                                                              mesh.originLatitude, mesh.originLongitude, m)) {
    in.models.push_back(std::move(instance));
  }
  return scene;
}

void BM_TerrainFrameFullHdTownAndLabels(benchmark::State& state) {
  ensureGuiApplication();
  const viewfinder::ScenePreview scene = townScene();
  QImage canvas(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  const auto layers = std::make_shared<viewfinder::SceneRasterLayers>();
  for (auto _ : state) {
    canvas.fill(Qt::white);
    viewfinder::TerrainSceneInputs inputs = scene.inputs;
    inputs.rasterLayers = layers;
    viewfinder::TerrainScenePainter painter(std::move(inputs));
    QPainter p(&canvas);
    painter.paintTerrainScene(p, QSizeF(1920, 1080));
    p.end();
    benchmark::DoNotOptimize(canvas.constBits());
    state.counters["model_triangles"] = static_cast<double>(painter.modelTriangles());
    state.counters["labels"] = static_cast<double>(scene.inputs.labelPoints.size());
  }
}
BENCHMARK(BM_TerrainFrameFullHdTownAndLabels)->Unit(benchmark::kMillisecond);

}  // namespace
