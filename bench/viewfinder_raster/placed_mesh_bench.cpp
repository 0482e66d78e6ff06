// A large model placed afresh (one Vincenty destination per vertex) against
// the same placed mesh read back from its stored transfer buffer: the work
// the resolved-geometry table saves on every later load.
#include <benchmark/benchmark.h>

#include <string>

#include "viewfinder/models/core/blob_bytes.h"
#include "viewfinder/models/core/mesh_placement.h"
#include "viewfinder/models/core/mesh_transfer_buffer.h"

namespace {

using namespace orvane::viewfinder;

// A 100 m × 100 m grid roof of 50,000 vertices and 98,000 triangles.
orvane::common::MeshModel largeModel() {
  constexpr int kSide = 224;
  orvane::common::MeshModel model;
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      model.vertices.insert(model.vertices.end(), {i * 450.0 - 50000, j * 450.0 - 50000, 20000.0 + (i + j) % 7 * 100});
    }
  }
  for (int i = 0; i + 1 < kSide; ++i) {
    for (int j = 0; j + 1 < kSide; ++j) {
      const int a = i * kSide + j;
      model.faces.push_back({a, a + kSide, a + kSide + 1});
      model.faces.push_back({a, a + kSide + 1, a + 1});
    }
  }
  return model;
}

// At 46.5° N 7.25° E, 640 m, turned 30°.
PlacedMesh placed(const orvane::common::MeshModel& model) { return placeMesh(model, 46.5, 7.25, 640, 30); }

void BM_PlaceLargeModelAfresh(benchmark::State& state) {
  const orvane::common::MeshModel model = largeModel();
  for (auto _ : state) benchmark::DoNotOptimize(placed(model));
  state.counters["vertices"] = static_cast<double>(model.vertices.size() / 3);
}
BENCHMARK(BM_PlaceLargeModelAfresh)->Unit(benchmark::kMillisecond);

void BM_DecodeLargeModelTransferBuffer(benchmark::State& state) {
  const std::string bytes = encodeMeshTransferBuffer(placed(largeModel()));
  for (auto _ : state) benchmark::DoNotOptimize(decodeMeshTransferBuffer(blobView(bytes)));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeLargeModelTransferBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
