// The ephemeris page's first paint: building the page (its five tabs, each
// "not available" here as no tab body is registered), laying it out at
// 420 × 800 fully open and grabbing it once, as the date-time panel's first
// frame with the page below the time strip.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/app_directories.h"
#include "platform/core/microtask_queue.h"

namespace {

void ensureApplication() {
  static QApplication* app = [] {
    const auto home = std::filesystem::temp_directory_path() / ("ephemeris_page_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ephemeris_page_bench";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    orvane::platform::initApplicationIdentity();
    return application;
  }();
  (void)app;
}

void BM_EphemerisPageFirstPaint(benchmark::State& state) {
  ensureApplication();
  orvane::planning::EphemerisPanelHost host;
  host.level = [] { return 0.0; };
  for (auto _ : state) {
    QWidget window;
    window.resize(420, 800);
    auto* page = new orvane::planning::EphemerisPage(host, &window);
    page->setGeometry(0, 0, 420, page->heightForWidth(420));
    const QPixmap frame = window.grab();
    benchmark::DoNotOptimize(frame.cacheKey());
    state.PauseTiming();
    orvane::platform::drainMicrotasks();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EphemerisPageFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
