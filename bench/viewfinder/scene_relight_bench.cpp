// The relight of a 500,000-vertex scene for a new light: ten terrain meshes
// of 50,000 vertices and 300 buildings of ten faces and four lines each. Once
// as the colours are computed (in the worker, or on the interface loop after
// it failed), once through the page's relight worker for a light change alone
// (the geometry already there). Every iteration asks for another light, so
// each one colours every vertex again.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "viewfinder/scene/relight_worker.h"

namespace {

using namespace orvane;

constexpr int kMeshes = 10;
constexpr int kMeshVertices = 50000;
constexpr int kBuildings = 300;

void ensureCoreApplication() {
  static QCoreApplication* app = [] {
    if (QCoreApplication::instance()) return QCoreApplication::instance();
    static int argc = 1;
    static char name[] = "viewfinder_bench";
    static char* argv[] = {name, nullptr};
    return new QCoreApplication(argc, argv);
  }();
  (void)app;
}

// Unit normals of rolling ground, different for every vertex.
std::vector<std::vector<float>> terrainNormals() {
  std::vector<std::vector<float>> lists(kMeshes);
  for (int m = 0; m < kMeshes; ++m) {
    lists[m].resize(kMeshVertices * 3);
    for (int v = 0; v < kMeshVertices; ++v) {
      const double a = 0.3 * std::sin(v * 0.013 + m), b = 0.3 * std::cos(v * 0.007 - m);
      const double length = std::sqrt(a * a + b * b + 1);
      lists[m][v * 3] = static_cast<float>(a / length);
      lists[m][v * 3 + 1] = static_cast<float>(b / length);
      lists[m][v * 3 + 2] = static_cast<float>(1 / length);
    }
  }
  return lists;
}

std::vector<viewfinder::ModelRelightData> buildings() {
  std::vector<viewfinder::ModelRelightData> models(kBuildings);
  for (int i = 0; i < kBuildings; ++i) {
    viewfinder::ModelSurfaceArrays& s = models[i].surfaces;
    const float x = static_cast<float>(i % 20) * 40, y = static_cast<float>(i / 20) * 40;
    for (int face = 0; face < 10; ++face) {
      const float turn = face * 0.6f;
      s.positions.insert(s.positions.end(), {x, y, 0, x + 10 * std::cos(turn), y + 10 * std::sin(turn), 5, x, y, 12});
      s.baseColours.push_back(0xFFA09080u);
    }
    s.specularColours = std::vector<std::uint32_t>(10, 0xFF606060u);
    s.shininess = std::vector<float>(10, 30);
    s.lineColours = std::vector<std::uint32_t>(4, 0xFF303030u);
  }
  return models;
}

// Another evening light each time.
viewfinder::SceneLighting lightFor(int iteration) { return viewfinder::daylightLighting(2 + iteration % 30, 250); }

void BM_SceneRelightColours(benchmark::State& state) {
  const viewfinder::RelightGeometry geometry{terrainNormals(), buildings()};
  int iteration = 0;
  for (auto _ : state) {
    const std::vector<std::uint32_t> colours = viewfinder::relightGeometryColours(geometry, lightFor(iteration++));
    benchmark::DoNotOptimize(colours.data());
    state.counters["colours"] = static_cast<double>(colours.size());
  }
}
BENCHMARK(BM_SceneRelightColours)->Unit(benchmark::kMillisecond);

void BM_SceneRelightThroughTheWorker(benchmark::State& state) {
  ensureCoreApplication();
  const std::vector<std::vector<float>> normals = terrainNormals();
  const std::vector<viewfinder::ModelRelightData> models = buildings();
  viewfinder::RelightWorker worker;
  int iteration = 0;
  const auto relight = [&]() -> std::optional<viewfinder::RelightResult> {
    auto result = std::make_shared<std::optional<viewfinder::RelightResult>>();
    auto done = std::make_shared<bool>(false);
    platform::runDetached([](viewfinder::RelightWorker* w, std::vector<std::vector<float>> n,
                             std::vector<viewfinder::ModelRelightData> m, viewfinder::SceneLighting l,
                             std::shared_ptr<std::optional<viewfinder::RelightResult>> out,
                             std::shared_ptr<bool> finished) -> QCoro::Task<> {
      try {
        out->emplace(co_await w->relightInBackground(std::move(n), std::move(m), l));
      } catch (const std::exception&) {
        // No result: the benchmark stops with an error below.
      }
      *finished = true;
    }(&worker, normals, models, lightFor(iteration++), result, done));
    QElapsedTimer waited;
    waited.start();
    while (!*done && waited.elapsed() < 60000) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return *result;
  };
  if (!relight()) state.SkipWithError("the relight worker gave no colours");  // sends the geometry
  for (auto _ : state) {
    const std::optional<viewfinder::RelightResult> result = relight();
    if (!result) {
      state.SkipWithError("the relight worker gave no colours");
      break;
    }
    benchmark::DoNotOptimize(result->colours.data());
    state.counters["colours"] = static_cast<double>(result->colours.size());
  }
}
BENCHMARK(BM_SceneRelightThroughTheWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
