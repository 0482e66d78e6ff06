// One paint of the day-night layer: the subsolar point, the shading levels
// and the band polygons, cut into engine-safe pieces.
#include <benchmark/benchmark.h>

#include "map/overlays/day_night/core/day_night_polygons.h"
#include "map/overlays/day_night/core/view_box_from_camera.h"

namespace orvane::map {
namespace {

const base::DateTime kDusk = base::DateTime::utc(2024, 6, 20, 20, 51);

// Zoom 2 of a 1280 x 800 window: wider than the box limits, so the whole
// world is shaded.
void BM_DayNightWorldAtZoom2(benchmark::State& state) {
  const DayNightCamera camera{common::GeoPoint{20, 0}, 2.0, 1280, 800, 0, 0};
  const auto padded = viewBoxFromCamera(camera, false);
  const auto tight = viewBoxFromCamera(camera, true);
  std::size_t polygons = 0;
  std::size_t vertices = 0;
  for (auto _ : state) {
    const std::vector<MapPolygon> shapes = computeDayNightShapes(kDusk, tight, padded);
    polygons = shapes.size();
    vertices = 0;
    for (const MapPolygon& shape : shapes) vertices += shape.outerRing.size();
    benchmark::DoNotOptimize(shapes.data());
  }
  state.counters["polygons"] = static_cast<double>(polygons);
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_DayNightWorldAtZoom2)->Unit(benchmark::kMillisecond);

// A regional view across the terminator (Europe at dusk, zoom 5).
void BM_DayNightRegionAtZoom5(benchmark::State& state) {
  const DayNightCamera camera{common::GeoPoint{48, 5}, 5.0, 1280, 800, 0, 0};
  const auto padded = viewBoxFromCamera(camera, false);
  const auto tight = viewBoxFromCamera(camera, true);
  std::size_t polygons = 0;
  for (auto _ : state) {
    const std::vector<MapPolygon> shapes = computeDayNightShapes(kDusk, tight, padded);
    polygons = shapes.size();
    benchmark::DoNotOptimize(shapes.data());
  }
  state.counters["polygons"] = static_cast<double>(polygons);
}
BENCHMARK(BM_DayNightRegionAtZoom5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::map
