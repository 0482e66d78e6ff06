// One full panoramic render of the viewfinder scene on a stored elevation
// tile (a 3100 m mountain north-east of the camera, with the preview's town,
// track and marker): five 1200 × 800 fisheye sample views, each captured as
// sky and terrain and warped into the 1600 × 800 layers, then the skyline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/l10n/message_lookup.h"
#include "geodata/elevation/core/hgt_tiles.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/panorama/panorama_scene_render.h"

namespace {

using namespace orvane;

// The program's application: a widget one, whichever benchmark makes it.
void ensureApplication() {
  // An application that already exists is kept, since Qt allows one per process.
  if (QCoreApplication::instance() != nullptr) return;
  const auto home = std::filesystem::temp_directory_path() / ("viewfinder_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  // The environment has to be set before the QApplication is constructed, which picks its platform
  // plugin there.
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps references to argc and argv, so these are static and outlive this function.
  static int argc = 1;
  static char name[] = "viewfinder_bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  platform::initApplicationIdentity();
}

// Heights fall off from the peak as a Gaussian. Row 101, column 132 lies about 0.09 km from the
// centre and gets 3097 m; 4 km away the ground is down to 1197 m.
std::shared_ptr<const geodata::HgtTile> mountainTile() {
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 8;
  tile->intervals = 240;
  tile->samples.resize(241 * 241);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      // Row 0 is the north edge at 47 and row 240 the south edge at 46: both edges are stored,
      // hence 241 samples for 240 intervals.
      const double lat = 47 - row / 240.0, lon = 8 + col / 240.0;
      // Degrees become kilometres here, with fewer per degree of longitude at this latitude.
      const double d = std::hypot((lat - 46.58) * 111, (lon - 8.55) * 76);
      tile->samples[static_cast<std::size_t>(row * 241 + col)] =
          static_cast<std::int16_t>(900 + 2200 * std::exp(-d * d / 8));
    }
  }
  return tile;
}

void BM_PanoramaSceneRender(benchmark::State& state) {
  ensureApplication();
  QWidget page;
  common::LocalizationScope::provide(&page, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  viewfinder::PanoramaRenderRequest request;
  request.scene = viewfinder::buildElevationScenePreview({46.5, 8.5}, mountainTile()).inputs;
  request.sampleSize = QSize(1200, 800);
  request.scale = 1;
  // This points into the local request, and the copy handed to each render carries the same
  // address, so request must outlive the renders.
  request.sceneKey.mesh = &request.scene.baseMesh;
  request.skyHost = &page;
  struct Outcome {
    bool done = false;
    std::optional<viewfinder::PanoramaSceneResult> scene;
  };
  for (auto _ : state) {
    // Shared with the coroutine, so one still running after the wait gives up writes to live
    // memory.
    auto outcome = std::make_shared<Outcome>();
    // Everything arrives as parameters, which the coroutine frame keeps; captures would die with
    // the temporary lambda.
    platform::runDetached([](viewfinder::PanoramaRenderRequest r, std::shared_ptr<Outcome> out) -> QCoro::Task<> {
      out->scene = co_await viewfinder::renderPanoramaScene(std::move(r), {}, {});
      out->done = true;
    }(request, outcome));
    QElapsedTimer waited;
    waited.start();
    // Pumps microtasks and events on this thread so the coroutine can resume, for five minutes at
    // most.
    while (!outcome->done && waited.elapsed() < 300000) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    if (!outcome->scene) {
      state.SkipWithError("the panorama did not render");
      break;
    }
    benchmark::DoNotOptimize(outcome->scene->skyImage->constBits());
    state.counters["samples"] = static_cast<double>(outcome->scene->samples.size());
  }
}
// Wall-clock time also counts what this thread's CPU time would miss, such as waiting.
BENCHMARK(BM_PanoramaSceneRender)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
