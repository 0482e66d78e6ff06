// The declutter of 5,000 markers at one zoom step (the grid rule), as the
// home map's marker layer runs it on every zoom change. Goal: under 10 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "map/overlays/markers/core/marker_declutter.h"

namespace {

using namespace orvane::map;

void declutterFiveThousandMarkers(benchmark::State& state) {
  std::vector<DeclutterSharedMarker> shared;
  std::vector<DeclutterLocalMarker> local;
  for (int i = 0; i < 2500; ++i) {
    const double lat = 45.0 + (i % 50) * 0.01;
    const double lng = 10.0 + (i / 50) * 0.01;
    shared.push_back({"s" + std::to_string(i), lat, lng, {i % 5, i % 3, 0, 0, 0, 0}, i % 7 * 1.0, std::nullopt, false});
    local.push_back({"um_" + std::to_string(i), lat + 0.003, lng + 0.003, {{i % 4}, std::nullopt}});
  }
  for (auto _ : state) {
    DeclutterResult result = declutterMarkers(shared, local, "um_17", "s42", 1280, 800, 10);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(declutterFiveThousandMarkers)->Unit(benchmark::kMillisecond);

}  // namespace
