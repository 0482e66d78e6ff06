// Costs of the offline marker store at the size of a large region download:
// one batch of 50,000 markers written in one transaction (goal under 2 s),
// and a map box that holds 1,000 of them read back (goal under 10 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "user_data/offline_markers/offline_marker_store.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;

constexpr int kBatchMarkers = 50'000;

fs::path benchFolder() {
  static const fs::path folder = [] {
    const fs::path path = fs::temp_directory_path() / ("orvane_offline_marker_bench_" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

// Markers on a 250 x 200 grid of 0.002 degrees from 46 N 7 E, with the values a
// backend marker carries.
std::vector<common::OnlineMarker> regionMarkers() {
  std::vector<common::OnlineMarker> markers;
  markers.reserve(kBatchMarkers);
  for (int i = 0; i < kBatchMarkers; ++i) {
    common::OnlineMarker marker;
    marker.objectId = "m" + std::to_string(i);
    marker.name = "Marker " + std::to_string(i);
    marker.latitude = 46 + (i / 200) * 0.002;
    marker.longitude = 7 + (i % 200) * 0.002;
    marker.iconId = 100 + i % 50;
    marker.height = 12.5;
    marker.width = 4;
    marker.modelId = "model" + std::to_string(i % 97);
    marker.updatedAt = base::DateTime::utc(2024, 5, 1, 10, 20, 30, 456);
    marker.ratings = {i % 6, 0, 3, 0, 0, 1};
    markers.push_back(std::move(marker));
  }
  return markers;
}

void upsertRegionBatch(benchmark::State& state) {
  const std::vector<common::OnlineMarker> markers = regionMarkers();
  int run = 0;
  for (auto _ : state) {
    OfflineMarkerStore store(benchFolder() / ("upsert" + std::to_string(run++) + ".db"));
    store.openOfflineMarkerDatabase();
    benchmark::DoNotOptimize(store.upsertOfflineMarkers(markers));
  }
  state.SetItemsProcessed(state.iterations() * kBatchMarkers);
}
BENCHMARK(upsertRegionBatch)->Unit(benchmark::kMillisecond);

void queryThousandInBox(benchmark::State& state) {
  OfflineMarkerStore store(benchFolder() / "query.db");
  store.upsertOfflineMarkers(regionMarkers());
  // 25 rows of 40 grid points: 1,000 markers.
  const common::GeoBox box{46.1 - 1e-9, 7.1 - 1e-9, 46.1 + 24 * 0.002 + 1e-9, 7.1 + 39 * 0.002 + 1e-9};
  for (auto _ : state) {
    const auto found = store.queryOfflineMarkersInBox(box, kOfflineMarkerMapLimit);
    if (found.size() != 1000) state.SkipWithError("the box does not hold 1,000 markers");
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(queryThousandInBox)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::user_data
