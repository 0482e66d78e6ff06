// One paint of the viewfinder scene at 1280 × 720: the generated preview
// scene (a 43,000-vertex polar terrain mesh of 86,000 triangles, thirteen
// buildings with shadows, a track, peak, marker and model labels), drawn by a
// new painter on the raster layers kept from the paint before, as the page
// does on every rebuild. Measured for the two model
// drawings the page picks between: batched clips (wide lenses) and the
// depth-tested raster (long lenses); and for a still camera, whose painters
// share the page's terrain projection cache and project no vertex again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/app_directories.h"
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

}  // namespace
