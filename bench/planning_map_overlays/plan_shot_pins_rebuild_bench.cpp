// One rebuild of the plan-shot pins of 2,000 saved shots on the home map, as
// a zoom change makes it: a card per shot (dates and times in each shot's own
// zone), the grouping at the zoom, the card pictures (drawn once per look
// before the timing, then taken from the cache) and the replace of the map's
// markers and labels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/core/app_directories.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "planning/map_overlays/plan_shot_map_layer.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace {

using namespace orvane;

// A widget application (the layer reads its view's scopes) whose home and
// XDG folders are a scratch folder of the process, never the user's.
QApplication& application() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static const std::filesystem::path home = [] {
    auto folder = std::filesystem::temp_directory_path() / ("planning_map_overlays_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
  }();
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  static int argc = 1;
  static char name[] = "planning_map_overlays_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  platform::initApplicationIdentity();
  return app;
}

// 2,000 shots in 40 plans around the Alps, one a day from a year ago on.
void saveShots(int count) {
  const std::int64_t start = base::DateTime::now().millisecondsSinceEpoch() - 365LL * 86'400'000;
  std::vector<user_data::UserDataBatchEntry> entries;
  for (int i = 0; i < count; ++i) {
    const nlohmann::json plan = {
        {"parentSid", "plan" + std::to_string(i % 40)},
        {"title", "Shot " + std::to_string(i)},
        {"priority", i % 4},
        {"ephemeris", {{"currentTime", start + static_cast<std::int64_t>(i) * 86'400'000 / 5}}},
        {"tools", {{"lat1", 45.5 + (i % 50) * 0.02}, {"lng1", 6.5 + (i / 50) * 0.05}}}};
    entries.push_back({.json = plan.dump(), .sid = "shot" + std::to_string(i)});
  }
  orvane::testing::runTask(user_data::userDataSyncService().importUserDataItems(std::move(entries),
                                                                          user_data::OrvaneUserDataKind::plan),
                   std::chrono::seconds(60));
}

void BM_PlanShotPinsRebuild(benchmark::State& state) {
  application();
  const int count = static_cast<int>(state.range(0));
  saveShots(count);
  QWidget view;
  common::LocalizationScope::provide(&view, l10n::cards::makeLocaleMessages("en"), l10n::viviz::makeLocaleMessages("en"));
  map::HomeMapController& controller = map::HomeMapController::instance();
  controller.camera().setCameraZoom(9);
  map::homeMapLayerFlags().plansScope.setValue(map::HomeMapPlansScope::all);
  map::homeMapLayerFlags().plans.setValue(true);
  planning::PlanShotMapLayerState layer(controller.items(), controller.camera(), controller, &view);
  orvane::testing::runLoopUntil([&] { return layer.loadedRows().size() == static_cast<std::size_t>(count) && layer.lastBuiltZoom(); },
                        std::chrono::seconds(60));
  // Each round changes the zoom, as a user's pinch does, and rebuilds; the
  // cards of both zooms are drawn once before the timing.
  const double zooms[] = {9, 10};
  for (const double zoom : zooms) {
    controller.camera().setCameraZoom(zoom);
    orvane::testing::runTask(layer.refreshPlanShotMarkers());
  }
  std::size_t turn = 0;
  for (auto _ : state) {
    controller.camera().setCameraZoom(zooms[++turn % 2]);
    orvane::testing::runTask(layer.refreshPlanShotMarkers());
    benchmark::DoNotOptimize(controller.items().markers().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  map::homeMapLayerFlags().plans.setValue(false);
}
BENCHMARK(BM_PlanShotPinsRebuild)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
