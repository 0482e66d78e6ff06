// The camera picker over a merged database of about 5,000 bodies: one search
// keystroke (filtering, ordering and the list's repaint) and the page to its
// first frame (building it, laying it out at 440 × 860 and grabbing it once).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <string>
#include <vector>

#include "planning/photo_calculators/camera/camera_sensor_database.h"
#include "planning/photo_calculators/camera/ui/camera_picker_page.h"
#include "platform/core/app_directories.h"
#include "platform/core/microtask_queue.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"
#include "bench/support/scratch_application.h"

namespace {

using orvane::common::SensorSpec;
using orvane::planning::CameraPickerPage;
using orvane::planning::CameraPickerSource;

void ensureApplication() {
  // The static initialiser runs once per process, however often the benchmarks call this, and sets
  // up the application before the localization ports.
  static const bool ready = [] {
    orvane::bench::ensureScratchWidgetApplication("camera_picker_bench");
    orvane::root::installL10nPorts();
    return true;
  }();
  (void)ready;
}

// The 220 built-in bodies and 4,800 more of 60 other makers, as the open
// sensor-size list adds them.
const std::vector<SensorSpec>& mergedDatabase() {
  static const std::vector<SensorSpec> specs = [] {
    std::vector<SensorSpec> all(*orvane::planning::builtInSensorSpecs());
    for (int maker = 0; maker < 60; ++maker) {
      for (int model = 0; model < 80; ++model) {
        // Widths run from 6 to 53 mm in whole steps, with heights at two thirds: maker 1, model 0
        // gives 80 % 48 = 32, so 38 mm by about 25.3 mm.
        const double width = 6.0 + (maker * 80 + model) % 48;
        all.push_back({.name = "Model " + std::to_string(model) + (model % 3 == 0 ? " Mark II" : ""),
                       .maker = "Maker " + std::to_string(maker),
                       .widthMm = width,
                       .heightMm = width * 2 / 3,
                       .megapixels = 12.0 + model % 40});
      }
    }
    return all;
  }();
  return specs;
}

// Both list callbacks return a copy of the same static list. The load ignores its flag and
// finishes without suspending, so no network or disk time enters the figures.
CameraPickerSource benchSource() {
  return {.currentSpecs = [] { return mergedDatabase(); },
          .load = [](bool) -> QCoro::Task<std::vector<SensorSpec>> { co_return mergedDatabase(); },
          .isRemoteSupported = [](const std::string& maker,
                                  const std::string& model) { return orvane::planning::isRemoteSupportedBody(maker, model); },
          .remoteSupportedMakers = orvane::planning::remoteSupportedMakers()};
}

void BM_CameraPickerSearchKeystroke(benchmark::State& state) {
  ensureApplication();
  // The remembered filters outlive a page, so they are reset before it is built; otherwise an
  // earlier run could narrow the list.
  orvane::planning::rememberedCameraPickerFilters() = {};
  QWidget window;
  window.resize(440, 860);
  orvane::root::provideRootLocalization(&window);
  auto* page = new CameraPickerPage(benchSource(), &window);
  page->resize(window.size());
  window.show();
  // Handles the events queued by showing the window before the clock starts, so the first
  // keystroke does not pay for them.
  QApplication::processEvents();
  // Typing "model 1" and taking the last letter back, one keystroke a round.
  const QString texts[] = {QStringLiteral("model 1"), QStringLiteral("model ")};
  int round = 0;
  for (auto _ : state) {
    // Even rounds set "model 1" and odd ones "model ", so the query differs from the previous one
    // every time.
    page->setQuery(texts[round++ % 2]);
    // Paints immediately, whereas update() would only queue the paint and leave it outside the
    // measured round.
    page->repaint();
    benchmark::DoNotOptimize(page->rows().size());
  }
  state.counters["bodies"] = static_cast<double>(mergedDatabase().size());
}
BENCHMARK(BM_CameraPickerSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_CameraPickerFirstFrame(benchmark::State& state) {
  ensureApplication();
  for (auto _ : state) {
    orvane::planning::rememberedCameraPickerFilters() = {};
    // A new window each round makes every frame a first one. It is destroyed with its child page
    // at the end of the body, after timing has resumed, so the teardown is part of the measured
    // time.
    QWidget window;
    window.resize(440, 860);
    orvane::root::provideRootLocalization(&window);
    auto* page = new CameraPickerPage(benchSource(), &window);
    page->resize(window.size());
    window.show();
    const QPixmap frame = window.grab();
    benchmark::DoNotOptimize(frame.cacheKey());
    state.PauseTiming();
    // Runs the queued microtasks off the clock while the window and page still exist, so they do
    // not carry over into the next round.
    orvane::platform::drainMicrotasks();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CameraPickerFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
