// Costs of the generated time-zone tree: lookups over the whole globe, on
// land and near zone borders, where ring chains decide, and the first-use
// build of the boundary-ring table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "astronomy/time_zones/time_zone_name_lookup.h"
#include "astronomy/time_zones/zone_border_check.h"
#include "astronomy/time_zones/zone_boundary_rings.h"
#include "astronomy/time_zones/zone_tree.h"
// The random land points of the tests, with the zones the polygons give them.
#include "../../tests/astronomy/time_zones/generated/zone_sample_points.h"

namespace orvane::astro {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Uniform on the sphere, so that oceans weigh as much as they cover.
std::pair<double, double> randomPoint(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double latitude = std::asin(2.0 * unit(random) - 1.0) * 180.0 / std::numbers::pi;
  return {latitude, 360.0 * unit(random) - 180.0};
}

const Points& randomPoints() {
  static const Points points = [] {
    std::mt19937_64 random(7);
    Points list;
    for (int i = 0; i < 8192; ++i) list.push_back(randomPoint(random));
    return list;
  }();
  return points;
}

const Points& landPoints() {
  static const Points points = [] {
    Points list;
    for (const auto& point : testing::kZoneSamplePoints) list.emplace_back(point.latitude, point.longitude);
    return list;
  }();
  return points;
}

// Land places within about 5 km of a zone border, where ring chains decide:
// from each land point, east in steps of 0.01 degree up to the first change
// of zone, the last point before it.
const Points& borderPoints() {
  static const Points points = [] {
    Points list;
    for (const auto& [lat, start] : landPoints()) {
      const int zone = zoneIndexAt(lat, start);
      for (double lng = start; lng < start + 5.0; lng += 0.01) {
        if (zoneIndexAt(lat, lng + 0.01) != zone) {
          if (isNearZoneBorder(timeZoneNameAt(lat, lng), lat, lng)) list.emplace_back(lat, lng);
          break;
        }
      }
    }
    return list;
  }();
  return points;
}

void lookups(benchmark::State& state, const Points& points) {
  zoneBoundaryRings();  // built before timing, as after the first lookup
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [lat, lng] = points[i++ % points.size()];
    benchmark::DoNotOptimize(zoneIndexAt(lat, lng));
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["points"] = static_cast<double>(points.size());
}

void BM_ZoneIndexAtRandomPoints(benchmark::State& state) { lookups(state, randomPoints()); }
BENCHMARK(BM_ZoneIndexAtRandomPoints);

void BM_ZoneIndexAtLandPoints(benchmark::State& state) { lookups(state, landPoints()); }
BENCHMARK(BM_ZoneIndexAtLandPoints);

void BM_ZoneIndexAtBorderPoints(benchmark::State& state) { lookups(state, borderPoints()); }
BENCHMARK(BM_ZoneIndexAtBorderPoints);

// The work of the first lookup that reaches a ring: every generated fill
// decodes its rings from microdegree steps into values the table keeps. The
// counters give the table's own memory and that of the ring values it keeps.
void BM_BuildZoneRingTable(benchmark::State& state) {
  std::size_t values = 0;
  for (auto _ : state) {
    const ZoneRingTable table = buildZoneBoundaryRings(registeredZoneRingFills());
    benchmark::DoNotOptimize(table);
    values = 0;
    for (std::size_t slot = 0; slot < table.size(); ++slot) values += table.ring(slot).latLngs.size();
  }
  state.counters["rings"] = static_cast<double>(kZoneRingSlotCount);
  state.counters["vertices"] = static_cast<double>(values / 2);
  state.counters["table_bytes"] =
      static_cast<double>(kZoneRingSlotCount * (sizeof(ZoneBoundaryRing) + sizeof(std::vector<double>)));
  state.counters["ring_value_bytes"] = static_cast<double>(values * sizeof(double));
}
BENCHMARK(BM_BuildZoneRingTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane::astro
