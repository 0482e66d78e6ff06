#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "planning/measure/core/photo_edge_annotation.h"
#include "planning/measure/core/photo_edge_map.h"
#include "planning/measure/core/photo_edge_subject.h"

namespace {

using namespace orvane::planning;

// A photo of a building against a slightly noisy sky, with a grid of windows
// (one row per storey) and textured ground: edges everywhere a real facade
// has them.
std::vector<std::uint8_t> buildingPhoto(int w, int h) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  std::uint32_t noise = 12345;
  const int left = w * 3 / 8;
  const int right = w * 5 / 8;
  const int top = h / 5;
  const int ground = h * 4 / 5;
  const int storey = (ground - top) / 12;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int jitter = static_cast<int>(noise >> 29);  // 0..7
      int grey = 190 - y * 40 / h + jitter;
      if (y >= ground) {
        grey = 80 + jitter * 3;
      } else if (x >= left && x < right && y >= top) {
        const bool window = (y - top) % storey > storey / 3 && (x - left) % (storey / 2 + 1) > storey / 6;
        grey = window ? 140 : 70;
      }
      std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
      p[0] = static_cast<std::uint8_t>(grey);
      p[1] = static_cast<std::uint8_t>(grey + 4);
      p[2] = static_cast<std::uint8_t>(grey + 10);
      p[3] = 255;
    }
  }
  return rgba;
}

// The edge map of a whole 12 MP photo (4000 × 3000): far more than the
// analysed copy of at most 1024 pixels a side, so an upper bound.
void BM_EdgeMapOf12MegapixelPhoto(benchmark::State& state) {
  const std::vector<std::uint8_t> photo = buildingPhoto(4000, 3000);
  for (auto _ : state) {
    PhotoEdgeMap map = buildPhotoEdgeMap(photo, 4000, 3000);
    benchmark::DoNotOptimize(map.maxMagnitude);
  }
}
BENCHMARK(BM_EdgeMapOf12MegapixelPhoto)->Unit(benchmark::kMillisecond);

// The analysis of a 12 MP photo's analysed copy (1024 × 768, 4:3): the edge
// map, the sky mask, the subject and its fitted lines.
void BM_AnalyseReducedPhoto(benchmark::State& state) {
  const std::vector<std::uint8_t> photo = buildingPhoto(1024, 768);
  bool found = false;
  for (auto _ : state) {
    PhotoEdgeMap map = buildPhotoEdgeMap(photo, 1024, 768);
    const auto box = detectSubject(map, std::nullopt);
    if (box) {
      MeasureLineSet lines;
      annotateSubject(lines, *box, map);
      benchmark::DoNotOptimize(lines);
    }
    found = box.has_value();
  }
  if (!found) state.SkipWithError("no subject found in the benchmark photo");
}
BENCHMARK(BM_AnalyseReducedPhoto)->Unit(benchmark::kMillisecond);

}  // namespace
