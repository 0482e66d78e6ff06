// The whole layer stack of a viewfinder page at 1920 × 1080 after a turn of
// the view: the page offscreen on a stored elevation tile (a 3100 m mountain
// north-east of the camera), its yaw moved a little, the terrain scene's
// render awaited, then the page grabbed with the sky and every overlay over
// the scene.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "common/l10n/message_lookup.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/app_directories.h"
#include "platform/core/microtask_queue.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace {

using namespace orvane;

// The program's application: a widget one, whichever benchmark makes it.
void ensureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  const auto home = std::filesystem::temp_directory_path() / ("viewfinder_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "viewfinder_bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  platform::initApplicationIdentity();
}

void rememberMountainTile() {
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 8;
  tile->intervals = 240;
  tile->samples.resize(241 * 241);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      const double lat = 47 - row / 240.0, lon = 8 + col / 240.0;
      const double d = std::hypot((lat - 46.58) * 111, (lon - 8.55) * 76);
      tile->samples[row * 241 + col] = static_cast<std::int16_t>(900 + 2200 * std::exp(-d * d / 8));
    }
  }
  geodata::rememberHgtTile(geodata::formatHgtTileName(46, 8), tile);
}

// Runs the loop until `done` holds; false when it did not within a minute.
template <typename Condition>
bool runUntil(Condition done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > 60000) return false;
    platform::drainMicrotasks();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

void BM_ViewfinderPageGrabAfterTurn(benchmark::State& state) {
  ensureApplication();
  rememberMountainTile();
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  map::homeMapCameraState().cameraDirectionDeg.setValue(40);
  QWidget window;
  window.resize(1920, 1080);
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  auto* page = new viewfinder::ViewfinderPage({.key = "vr"}, &window);
  page->setGeometry(0, 0, 1920, 1080);
  window.show();
  if (!runUntil([&] { return !page->sceneLoading() && page->state().scene != nullptr; }) ||
      !runUntil([&] { return !page->sceneCanvas()->renderPending(); })) {
    state.SkipWithError("the scene did not load");
    return;
  }
  double turn = 0.002;
  for (auto _ : state) {
    page->update([&](viewfinder::ViewfinderPageState& s) { s.pose.yaw += turn; });
    turn = -turn;
    if (!runUntil([&] { return !page->sceneCanvas()->renderPending(); })) {
      state.SkipWithError("the scene's render did not finish");
      break;
    }
    const QPixmap shot = page->grab();
    benchmark::DoNotOptimize(shot.cacheKey());
  }
  state.counters["pixels"] = 1920.0 * 1080.0;
  delete page;
  map::cameraPinLocation().setValue(std::nullopt);
}
BENCHMARK(BM_ViewfinderPageGrabAfterTurn)->Unit(benchmark::kMillisecond);

}  // namespace
