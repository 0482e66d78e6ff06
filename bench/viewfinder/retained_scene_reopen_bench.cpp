// A viewfinder page closed on its complete scene and opened again at the same
// camera point: from the new page's construction to its first grabbed frame
// at 1920 × 1080 with the kept scene drawn. The page stands on a stored
// elevation tile (a mountain north-east of the camera) and textures its
// terrain from a local satellite tile service, so the first scene completes
// and the close keeps it. Every iteration checks that the new page showed
// the kept scene itself and started no terrain load. Goal: under 300 ms.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "bench/support/scratch_application.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "geodata/elevation/elevation_services.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/engines/core/tile_source_catalogue.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/overlays/services/elevation_point_service.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "support/local_satellite_tiles.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/scene_loading/retained_scene.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"

namespace {

using namespace orvane;

// Runs the loop until `done` holds; false when it did not within two minutes.
template <typename Condition>
bool runUntil(Condition done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > testing::kSceneLoadWaitMs) return false;
    platform::drainMicrotasks();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// The page's elevation and map services are not asked: only the local tile
// service answers.
void keepOffTheInternet() {
  map::tileHostSettings() = map::withoutTileHosts();
  map::elevationServiceHosts() = {.google = "", .gpxz = "", .openTopoData = "", .ign = ""};
  geodata::elevationServiceDefaults() = {
      .copernicusBase = "", .esriTerrainTile = "", .hgtTileBase = "", .terrariumHost = ""};
}

viewfinder::ViewfinderPage* openPage(QWidget& window) {
  auto* page = new viewfinder::ViewfinderPage({.key = "vr"}, &window);
  page->setGeometry(0, 0, 1920, 1080);
  page->show();
  return page;
}

// The page's first frame: its scene rendered, then the whole page painted.
bool awaitFirstFrame(viewfinder::ViewfinderPage& page) {
  if (!runUntil([&] {
        return !page.sceneLoading() && page.state().scene != nullptr && page.sceneCanvas()->painter() != nullptr &&
               !page.sceneCanvas()->renderPending();
      })) {
    return false;
  }
  const QPixmap shot = page.grab();
  benchmark::DoNotOptimize(shot.cacheKey());
  return true;
}

void BM_ReopenWithRetainedSceneToFirstFrame(benchmark::State& state) {
  bench::ensureScratchWidgetApplication("viewfinder_bench");
  keepOffTheInternet();
  testing::LocalSatelliteTiles tiles;
  testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 7);
  // A scene another benchmark's page kept is not this one's.
  viewfinder::retainedSceneSlot().reset();
  common::context::PlanningContext::instance().place().setValue(std::nullopt);
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  map::homeMapCameraState().cameraDirectionDeg.setValue(40);
  QWidget window;
  window.resize(1920, 1080);
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  window.show();
  std::unique_ptr<viewfinder::ViewfinderPage> page(openPage(window));
  if (!runUntil([&] { return page->state().sceneComplete; }) || !awaitFirstFrame(*page)) {
    state.SkipWithError("the first scene did not complete");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    page.reset();
    // What the closed page left queued runs before the clock does.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
    const std::optional<viewfinder::RetainedScene>& slot = viewfinder::retainedSceneSlot();
    const std::shared_ptr<viewfinder::ScenePreview> kept = slot ? slot->scene : nullptr;
    if (kept == nullptr) {
      state.SkipWithError("the closed page kept no scene");
      break;
    }
    state.ResumeTiming();
    page.reset(openPage(window));
    const bool drawn = awaitFirstFrame(*page);
    state.PauseTiming();
    // Reused, not rebuilt: the kept scene itself is on screen, complete, the
    // slot is empty and no terrain pass runs or waits to start.
    const bool reused = drawn && page->state().scene == kept && page->state().sceneComplete &&
                        !viewfinder::retainedSceneSlot() && !page->sceneLoads().loading() &&
                        !page->sceneLoads().loadStartPending();
    state.ResumeTiming();
    if (!reused) {
      state.SkipWithError("the reopened page did not show the kept scene");
      break;
    }
  }
  state.counters["pixels"] = 1920.0 * 1080.0;
  page.reset();
  viewfinder::retainedSceneSlot().reset();
  map::cameraPinLocation().setValue(std::nullopt);
  geodata::clearHgtMemoryCaches();
}
BENCHMARK(BM_ReopenWithRetainedSceneToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
