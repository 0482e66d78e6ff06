// The satellite propagator at the sizes the catalogue and the pass tools ask
// for: 10,000 element sets to one instant (goal under 20 ms), and the passes
// of one station over 10 days (goal under 100 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/sgp4_propagator.h"
#include "aerospace/satellites/core/sgp4_time.h"
#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {
namespace {

const char* const kStation =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24123.50000000  .00016717  00000-0  30180-3 0  9993\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";

// A catalogue like the public one: mostly low orbits, one in ten deep space
// (navigation, Molniya and geostationary), spread in every element.
std::vector<Sgp4Record> catalogue(int count) {
  std::vector<Sgp4Record> records(count);
  for (int i = 0; i < count; ++i) {
    TleElements e;
    e.epoch = 24120.0 + (i % 50) * 0.1;
    e.inclination = 20.0 + (i * 7) % 80;
    e.rightAscensionOfAscendingNode = (i * 37) % 360;
    e.argumentOfPerigee = (i * 53) % 360;
    e.meanAnomaly = (i * 91) % 360;
    e.bstar = 1e-5 * (1 + i % 40);
    switch (i % 10) {
      case 0: e.meanMotion = 1.0027 + (i % 7) * 1e-4, e.eccentricity = 0.0002, e.inclination = 0.05 + (i % 5); break;
      case 1: e.meanMotion = 2.006, e.eccentricity = 0.7, e.inclination = 63.4, e.argumentOfPerigee = 270; break;
      default: e.meanMotion = 14.0 + (i % 17) * 0.1, e.eccentricity = 0.0001 + (i % 13) * 1e-4; break;
    }
    initSgp4State(records[i], e);
  }
  return records;
}

void propagateCatalogueToOneInstant(benchmark::State& state) {
  const std::vector<Sgp4Record> records = catalogue(10'000);
  const base::DateTime instant = base::DateTime::utc(2024, 5, 3, 18, 30);
  int failures = 0;
  for (auto _ : state) {
    for (const Sgp4Record& record : records) {
      try {
        benchmark::DoNotOptimize(propagateSgp4(record, minutesSinceEpoch(record.elements, instant)));
      } catch (const Sgp4Error&) {
        ++failures;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
  state.counters["failures"] = failures;
}
BENCHMARK(propagateCatalogueToOneInstant)->Unit(benchmark::kMillisecond);

// Reading and setting up the sets as well, for comparison.
void readAndPropagateCatalogue(benchmark::State& state) {
  const TleRecord station = parseTle(kStation);
  const base::DateTime instant = base::DateTime::utc(2024, 5, 3, 18, 30);
  for (auto _ : state) {
    for (int i = 0; i < 10'000; ++i) {
      Sgp4Record record;
      initSgp4State(record, parseTle(kStation).elements);
      benchmark::DoNotOptimize(propagateSgp4(record, minutesSinceEpoch(station.elements, instant)));
    }
  }
  state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(readAndPropagateCatalogue)->Unit(benchmark::kMillisecond);

void stationPassesOverTenDays(benchmark::State& state) {
  const SatelliteTracker tracker = initOrbitPropagator(parseTle(kStation));
  const base::DateTime start = base::DateTime::utc(2024, 5, 2, 18);
  const int revolutions = static_cast<int>(10 * 1440 / *tracker.record.periodMinutes) + 1;
  std::vector<int> offsets;
  for (int k = -1; k < revolutions; ++k) offsets.push_back(k);
  std::size_t passes = 0;
  for (auto _ : state) {
    passes = predictSatellitePasses(tracker, start, {48.85, 2.35, 0}, offsets).size();
    benchmark::DoNotOptimize(passes);
  }
  state.counters["passes"] = static_cast<double>(passes);
}
BENCHMARK(stationPassesOverTenDays)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::aerospace
