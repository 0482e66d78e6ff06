// Import of a marker file (".mrk") of 5,000 distinct markers: the text is
// decoded, its items read and counted, and the markers are stored in one
// transaction after each was checked against the stored markers. Into an
// empty store every marker is new; a second import of the same file finds
// every one already stored. Goal: under 2 s for the 5,000.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "bench/support/scratch_application.h"
#include "support/task_runner.h"
#include "user_data/plans/core/plan_import_document.h"
#include "user_data/plans/document_marker_import.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using Ordered = nlohmann::ordered_json;

constexpr int kMarkers = 5000;

// A file of markers on a 100 x 50 grid, with the fields a shared marker carries.
const std::string& markerFileText() {
  static const std::string text = [] {
    Ordered markers = Ordered::array();
    for (int i = 0; i < kMarkers; ++i) {
      const double lat = 46.0 + (i % 100) * 0.001;
      const double lng = 7.0 + (i / 100) * 0.001;
      markers.push_back({{"title", "Marker " + std::to_string(i)}, {"lat", lat}, {"lng", lng}, {"latW", lat},
                         {"lngW", lng}, {"icon", 205 + i % 3}, {"height", 12.5}, {"width", 4}, {"tags", "bench"},
                         {"r1", 4}, {"r2", 3}});
    }
    return Ordered({{"map", {{"lat", 46.05}, {"lng", 7.025}, {"zoom", 12}, {"markers", markers}}}}).dump();
  }();
  return text;
}

MarkerImportCounts importFile(const std::string& text) {
  const Ordered decoded = base::parseJson<Ordered>(text);
  std::vector<Ordered> items = readPlanJsonItems(decoded);
  benchmark::DoNotOptimize(countUsableMarkerItems(items));
  return orvane::testing::runTask(importMarkerItems(std::move(items)), std::chrono::minutes(2));
}

void clearMarkers() {
  UserDataStore* store = orvane::testing::runTask(userDataSyncService().getUserDataStore());
  executeUserData(*store, "DELETE FROM user_data_items");
}

std::size_t storedMarkers() {
  UserDataStore* store = orvane::testing::runTask(userDataSyncService().getUserDataStore());
  return queryUserDataItems(*store, OrvaneUserDataKind::marker, 2 * kMarkers).size();
}

void BM_ImportMarkerFileIntoAnEmptyStore(benchmark::State& state) {
  bench::ensureScratchApplication("marker_file_import_bench");
  const std::string& text = markerFileText();
  MarkerImportCounts counts;
  for (auto _ : state) {
    state.PauseTiming();
    clearMarkers();
    state.ResumeTiming();
    counts = importFile(text);
  }
  if (counts.imported != kMarkers || storedMarkers() != kMarkers) state.SkipWithError("not every marker was stored once");
  state.counters["markers"] = counts.imported;
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ImportMarkerFileIntoAnEmptyStore)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportTheSameMarkerFileAgain(benchmark::State& state) {
  bench::ensureScratchApplication("marker_file_import_bench");
  const std::string& text = markerFileText();
  clearMarkers();
  importFile(text);
  MarkerImportCounts counts;
  for (auto _ : state) counts = importFile(text);
  if (counts.skipped != kMarkers || storedMarkers() != kMarkers) state.SkipWithError("a duplicate was stored");
  state.counters["skipped"] = counts.skipped;
}
BENCHMARK(BM_ImportTheSameMarkerFileAgain)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace orvane::user_data
