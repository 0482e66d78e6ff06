// One camera frame of the marker layer with 1,000 draggable markers: the hit
// boxes laid over them (the two pins with their round areas) and the check
// that brings their pin dots in line, once with every dot missing and once
// with every dot in place.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "map/overlays/markers/core/marker_layer_layout.h"

namespace {

using orvane::common::PlanePoint;
using orvane::map::MapMarker;
using orvane::map::MarkerMap;

struct Frame {
  MarkerMap markers;
  std::map<std::string, PlanePoint> points;
};

Frame makeFrame(int count, bool withDots) {
  Frame frame;
  for (int i = 0; i < count; ++i) {
    MapMarker m;
    m.id = i == 0 ? "home_map_pin_camera" : i == 1 ? "home_map_pin_scene" : "um_" + std::to_string(i);
    m.position = {46 + 0.001 * (i % 97), 7 + 0.001 * (i / 97)};
    m.draggable = true;
    m.width = 28;
    m.height = 44;
    m.anchorY = i < 2 ? 0.7857142857142857 : 1;
    frame.points.emplace(m.id, PlanePoint{double(i % 40) * 20, double(i / 40) * 30});
    if (withDots) {
      const MapMarker dot = orvane::map::makePinDotMarker(m, "png", 2);
      frame.markers.insert_or_assign(dot.id, dot);
    }
    const std::string id = m.id;
    frame.markers.insert_or_assign(id, std::move(m));
  }
  return frame;
}

void BM_MarkerLayerFrame(benchmark::State& state) {
  const Frame frame = makeFrame(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    auto boxes = orvane::map::layoutHitBoxes(frame.markers, frame.points, std::nullopt, false);
    auto dots = orvane::map::planPinDotSync(frame.markers, std::nullopt);
    benchmark::DoNotOptimize(boxes.data());
    benchmark::DoNotOptimize(dots.baseIds.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MarkerLayerFrame)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
