// Opening the home page once the privacy terms are accepted, to its first
// frame: the gate's acceptance builds the home page (the map presentation
// with its menu button and control rail), which is then rendered once into a
// 1280 × 800 image, as the window's first paint after the consent screen.
// Each iteration starts from a fresh consent screen; only the acceptance and
// the frame are timed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/core/app_directories.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/locales/root_localization.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "home/page/home_page.h"
#include "bench/support/scratch_application.h"

namespace {

// One offscreen application for the whole run whose settings go to a scratch
// folder of the process, never the user's; never destroyed, as the benchmark
// library owns main.
void ensureApplication() { orvane::bench::ensureScratchWidgetApplication("home_page_bench"); }

void settle() {
  orvane::platform::drainMicrotasks();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void BM_OpenHomePageAfterPrivacyGate(benchmark::State& state) {
  ensureApplication();
  QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    state.PauseTiming();
    orvane::platform::Preferences::instance().remove(orvane::root::kPrivacyAcceptedKey);
    auto window = std::make_unique<QWidget>();
    window->resize(frame.size());
    orvane::root::provideRootLocalization(window.get());
    auto* gate = new orvane::root::PrivacyGate([] { return new orvane::home::HomePage; }, window.get());
    gate->resize(frame.size());
    window->show();
    settle();
    state.ResumeTiming();

    gate->acceptPrivacy();
    window->render(&frame);
    benchmark::DoNotOptimize(frame.constBits());

    state.PauseTiming();
    if (gate->content() == nullptr) state.SkipWithError("the gate showed no home page");
    window.reset();
    settle();
    state.ResumeTiming();
  }
  orvane::platform::Preferences::instance().remove(orvane::root::kPrivacyAcceptedKey);
}
BENCHMARK(BM_OpenHomePageAfterPrivacyGate)->Unit(benchmark::kMillisecond);

}  // namespace
