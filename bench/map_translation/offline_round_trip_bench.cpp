// One translate request through the offline engine's page and back: the
// request script run in the hidden web view, the page's reply through the
// script handler, and the engine matching it to the pending call. The page
// is a stand-in that answers at once, so this measures the bridge alone.
// Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QWidget>
#include <fstream>
#include <memory>
#include <string>

#include "map/translation/offline_engine_host.h"
#include "map/translation/offline_translation_engine.h"
#include "platform/core/async.h"
#include "platform/web_engine/qt_web_page_host.h"

namespace orvane::map {
namespace {

constexpr const char* kPage = R"(<!doctype html><script>
window.OrvaneOffline = { dispatch: function (r) {
  OrvaneTranslation.postMessage(JSON.stringify({ id: r.id, result: r.args.text.toUpperCase() }));
} };
OrvaneTranslation.postMessage(JSON.stringify({ ready: true }));
</script>)";

void ensureApplication() {
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int argc = 1;
    static char name[] = "map_translation_bench";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    platform::web::installQtWebPages();
    return application;
  }();
  (void)app;
}

struct Outcome {
  std::optional<std::string> result;
  std::exception_ptr failure;
  bool done = false;
};

// A free coroutine: a lambda's captures would end with the lambda object.
QCoro::Task<> translateInto(OfflineTranslationEngine* engine, std::string text, Outcome* outcome) {
  try {
    outcome->result = co_await engine->translateOffline(std::move(text), "de", "en");
  } catch (...) {
    outcome->failure = std::current_exception();
  }
  outcome->done = true;
}

QCoro::Task<> switchTo(OfflineTranslationEngine* engine, bool on, bool* done) {
  co_await engine->setEnabled(on);
  *done = true;
}

// Runs the loop until the translation is back; throws what the call threw.
std::string translateNow(OfflineTranslationEngine& engine, const std::string& text) {
  Outcome outcome;
  platform::runDetached(translateInto(&engine, text, &outcome));
  auto& done = outcome.done;
  auto& failure = outcome.failure;
  auto& result = outcome.result;
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  if (failure) std::rethrow_exception(failure);
  return *result;
}

void BM_OfflineTranslateRoundTrip(benchmark::State& state) {
  ensureApplication();
  QTemporaryDir assets, models;
  std::ofstream(QDir(assets.path()).filePath("index.html").toStdString()) << kPage;
  std::ofstream(QDir(assets.path()).filePath("models.json").toStdString()) << R"({"pairs":{}})";
  OfflineTranslationEngine engine({.assetRoot = assets.path() + "/",
                                   .modelFileHost = "m.example",
                                   .modelFolder = [&] { return std::filesystem::path(models.path().toStdString()); }});
  bool enabled = false;
  platform::runDetached(switchTo(&engine, true, &enabled));
  while (!enabled) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QWidget window;
  auto host = std::make_unique<OfflineEngineHost>(engine, nullptr, &window);
  translateNow(engine, "warm up");  // loads the page
  for (auto _ : state) benchmark::DoNotOptimize(translateNow(engine, "Guten Morgen, wie geht es?"));
  host.reset();
  bool disabled = false;
  platform::runDetached(switchTo(&engine, false, &disabled));
  for (int i = 0; i < 50 && !disabled; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
BENCHMARK(BM_OfflineTranslateRoundTrip)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace orvane::map
