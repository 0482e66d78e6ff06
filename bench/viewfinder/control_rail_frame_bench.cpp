// A tap on the viewfinder rail's peak-names switch through to the scene's
// next finished render: the control's dispatch, the page's state update and
// rebuild, the rail built again, the stored switch written and the terrain
// scene (a stored elevation tile around a mountain) rendered again at
// 1280 × 720. Offscreen; the time is per tap.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "common/l10n/message_lookup.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/app_directories.h"
#include "platform/core/microtask_queue.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"
#include "viewfinder/page/ui/viewfinder_control_rail.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace {

using namespace orvane;

void ensureApplication() {
  static QApplication* app = [] {
    // One application for every benchmark of the program.
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return running;
    const auto home = std::filesystem::temp_directory_path() / ("viewfinder_rail_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "viewfinder_rail_bench";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    platform::initApplicationIdentity();
    return application;
  }();
  (void)app;
}

// A 1-degree tile with a 3100 m mountain north-east of (46.5, 8.45).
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

// Runs the event loop and the page's coroutines until `done` holds.
template <typename Done>
void runUntil(Done done) {
  while (!done()) {
    platform::drainMicrotasks();
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

void BM_ControlRailTapToPaintedFrame(benchmark::State& state) {
  ensureApplication();
  rememberMountainTile();
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  std::vector<std::string> pins = viewfinder::defaultPinnedSettings();
  pins.emplace_back("peaks");
  viewfinder::viewfinderSettingValues().pinnedSettings.setValue(pins);

  QWidget window;
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* page = new viewfinder::ViewfinderPage({.key = "vr"}, &window);
  layout->addWidget(page);
  window.resize(1280, 720);
  window.show();
  runUntil([&] { return !page->sceneLoading() && page->state().scene != nullptr; });
  runUntil([&] { return !page->sceneCanvas()->renderPending(); });
  auto* rail = dynamic_cast<viewfinder::ViewfinderControlRail*>(page->findChild<QWidget*>("viewfinderControlRail"));
  if (rail == nullptr) throw std::runtime_error("the page shows no control rail");

  for (auto _ : state) {
    auto* button = dynamic_cast<QAbstractButton*>(rail->button("vr.control.peaks"));
    if (button == nullptr) throw std::runtime_error("the rail shows no peak-names switch");
    button->click();
    if (!page->sceneCanvas()->renderPending()) throw std::runtime_error("the tap started no render");
    runUntil([&] { return !page->sceneCanvas()->renderPending(); });
    // The old rail's views go once the loop is back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["peaks_shown"] = page->state().showPeaks ? 1 : 0;
  map::cameraPinLocation().setValue(std::nullopt);
}
BENCHMARK(BM_ControlRailTapToPaintedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
