// Costs of the geodesy that map overlays and lists run per item: geodesic
// distance and destination on the ellipsoid and the sphere, the Chinese datum
// conversions (with their mainland test) and the geoid lookup.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/geo/geodesy.h"
#include "common/geo/geoid_grid.h"
#include "common/geo/map_datum.h"
#include "common/terrain/geoid_grid_loader.h"

namespace orvane::common {
namespace {

// Pairs spread over the world (a deterministic walk), so no call repeats the last one.
std::vector<GeoPoint> samplePoints(std::size_t count, double latSpan, double lngSpan, GeoPoint origin) {
  std::vector<GeoPoint> points;
  points.reserve(count);
  double a = 0.1234, b = 0.5678;
  for (std::size_t i = 0; i < count; ++i) {
    a = a * 3.9 * (1 - a);
    b = b * 3.7 * (1 - b);
    points.push_back({origin.latitude + (a - 0.5) * latSpan, origin.longitude + (b - 0.5) * lngSpan});
  }
  return points;
}

const std::vector<GeoPoint>& worldPoints() {
  static const std::vector<GeoPoint> points = samplePoints(1024, 160, 340, {0, 0});
  return points;
}

const std::vector<GeoPoint>& chinaPoints() {
  // Around Beijing, Shanghai and Guangzhou: every conversion takes the full mainland test.
  static const std::vector<GeoPoint> points = samplePoints(1024, 16, 14, {31, 114});
  return points;
}

void BM_GeodesicDistanceEllipsoid(benchmark::State& state) {
  const auto& p = worldPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(geodesicDistance(p[i % 1024], p[(i + 1) % 1024]));
    ++i;
  }
}
BENCHMARK(BM_GeodesicDistanceEllipsoid);

void BM_GeodesicDistanceSphere(benchmark::State& state) {
  const auto& p = worldPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    const GeoPoint& a = p[i % 1024];
    const GeoPoint& b = p[(i + 1) % 1024];
    benchmark::DoNotOptimize(
        haversineDistance(a.latitude, a.longitude, b.latitude, b.longitude, kSphereDiameterMetres));
    ++i;
  }
}
BENCHMARK(BM_GeodesicDistanceSphere);

void BM_DestinationEllipsoid(benchmark::State& state) {
  const auto& p = worldPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(destinationPoint(p[i % 1024], 1000.0 + static_cast<double>(i % 500) * 997, i % 360));
    ++i;
  }
}
BENCHMARK(BM_DestinationEllipsoid);

void BM_DestinationSphere(benchmark::State& state) {
  const auto& p = worldPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    const GeoPoint& a = p[i % 1024];
    benchmark::DoNotOptimize(
        destinationOnSphere(a.latitude, a.longitude, i % 360, 1000.0 + static_cast<double>(i % 500) * 997));
    ++i;
  }
}
BENCHMARK(BM_DestinationSphere);

void BM_Wgs84ToGcj02InChina(benchmark::State& state) {
  const auto& p = chinaPoints();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(wgs84ToGcj02(p[i++ % 1024]));
}
BENCHMARK(BM_Wgs84ToGcj02InChina);

void BM_Gcj02ToWgs84InChina(benchmark::State& state) {
  const auto& p = chinaPoints();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(gcj02ToWgs84(p[i++ % 1024]));
}
BENCHMARK(BM_Gcj02ToWgs84InChina);

void BM_Wgs84ToGcj02Worldwide(benchmark::State& state) {
  // Most points fail the bounding box at once.
  const auto& p = worldPoints();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(wgs84ToGcj02(p[i++ % 1024]));
}
BENCHMARK(BM_Wgs84ToGcj02Worldwide);

void BM_GeoidUndulation(benchmark::State& state) {
  static const std::optional<GeoidGrid> grid = loadGeoidGrid();
  if (!grid) {
    state.SkipWithError("geoid resource missing");
    return;
  }
  const auto& p = worldPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    const GeoPoint& a = p[i++ % 1024];
    benchmark::DoNotOptimize(geoidUndulation(*grid, a.latitude, a.longitude));
  }
}
BENCHMARK(BM_GeoidUndulation);

}  // namespace
}  // namespace orvane::common
