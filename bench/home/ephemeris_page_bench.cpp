// The ephemeris page's first paint: building the page (its five tabs, each
// "not available" here as no tab body is registered), laying it out at
// 420 × 800 fully open and grabbing it once, as the date-time panel's first
// frame with the page below the time strip.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <string>

#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/app_directories.h"
#include "platform/core/microtask_queue.h"
#include "bench/support/scratch_application.h"

namespace {

void ensureApplication() { orvane::bench::ensureScratchWidgetApplication("ephemeris_page_bench"); }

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
