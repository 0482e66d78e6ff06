// Opening the sheet of one of the user's markers that carries ten pictures:
// from the selection to the loaded body with its actions laid out, the record
// read from the user-data store. A sheet opens within a frame budget.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QLayout>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/selection/ui/markers/marker_sheet.h"
#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"

namespace {

using namespace orvane;

void ensureApplication() {
  // The static initialiser runs once however often the benchmark is entered, since a process may
  // hold only one QApplication. It is never deleted.
  static QApplication* app = [] {
    const auto home = std::filesystem::temp_directory_path() / ("marker_sheet_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    // The folders and the platform are set before the application is constructed, because Qt picks
    // its platform plugin there; the process id in the path keeps parallel runs apart.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and uses argv for its whole life, so these are static
    // rather than locals of the lambda.
    static int argc = 1;
    static char name[] = "map_bench";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    platform::initApplicationIdentity();
    return application;
  }();
  (void)app;
}

// A marker with ten shots, each with its picture, as the marker editor writes it.
nlohmann::json markerWithTenPictures() {
  nlohmann::json shots = nlohmann::json::array();
  for (int i = 0; i < 10; ++i) {
    // Each shot names one picture and uses the same file as its cover; only names are stored, no
    // image is written here. The times rise by 60,000 a shot, so the last is 1,700,000,540,000.
    shots.push_back({{"title", "Shot " + std::to_string(i)},
                     {"pictures", {"marker_photo_" + std::to_string(i) + ".jpg"}},
                     {"cover", "marker_photo_" + std::to_string(i) + ".jpg"},
                     {"time", 1'700'000'000'000 + i * 60'000}});
  }
  return {{"title", "Harbour light"}, {"icon", 305},   {"lat", 35.3},
          {"lng", 139.6},            {"height", 24.5}, {"description", "Blue hour from the breakwater."},
          {"shots", shots}};
}

// Turns a coroutine into a blocking call by pumping the event loop until the result is set. The
// task must end with a value, as nothing else ends the loop.
template <typename T>
T wait(QCoro::Task<T> task) {
  std::optional<T> result;
  // The closure is a named local because the coroutine reaches its captures through it after
  // suspending; it must stay alive until the loop below is done.
  auto run = [&]() -> QCoro::Task<> { result = co_await std::move(task); };
  platform::runDetached(run());
  while (!result) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return *result;
}

void BM_OpenMarkerSheetWithTenPictures(benchmark::State& state) {
  ensureApplication();
  // Saved once, outside the timed loop: each sheet then finds the record by this id.
  const std::string sid = wait(user_data::saveNewMarker(user_data::userDataSyncService(), markerWithTenPictures()));
  QWidget window;
  window.resize(480, 800);
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  window.show();
  for (auto _ : state) {
    // A new sheet each time makes every iteration go through the loading again, and deleting it at
    // the end keeps sheets from piling up in the window. That deletion is timed too.
    auto* sheet = new map::MarkerSheet(
        {.sid = sid, .point = common::GeoPoint{35.3, 139.6}, .title = std::string("Harbour light")}, &window);
    sheet->resize(460, 260);
    sheet->show();
    while (sheet->loading() || sheet->body() == nullptr) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    // Lays the sheet out now rather than at a later layout event, so the cost falls inside this
    // iteration.
    sheet->layout()->activate();
    benchmark::DoNotOptimize(sheet->body()->actionBar());
    delete sheet;
  }
}
BENCHMARK(BM_OpenMarkerSheetWithTenPictures)->Unit(benchmark::kMillisecond);

}  // namespace
