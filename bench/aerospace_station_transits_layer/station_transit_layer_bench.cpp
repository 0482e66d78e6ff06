// One redraw of the station transit layer on the home map: the corridors and
// centre lines of a transit's TLE and OEM variants and a common zone, built
// from a real ISS Sun transit, published as the paths change (the page
// republishes at every planning-place change). The geometry itself is built
// once before the timing; its cost is the second benchmark.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/core/transit_centre_point.h"
#include "aerospace/station_transits/core/observer_corridor.h"
#include "aerospace/station_transits/station_transit_layer.h"
#include "map/state/home_map_controller.h"

namespace {

using namespace orvane::aerospace;

const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

QGuiApplication& application() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "aerospace_station_transits_layer_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

TransitCentrePoint firstSunCentre(SatelliteTracker& tracker) {
  const auto start = orvane::base::DateTime::utc(2024, 5, 1, 12);
  for (int minute = 0; minute < 24 * 60; minute += 2) {
    const auto t = start.add(orvane::base::Duration::minutes(minute));
    if (auto c = transitCentrePointAt(tracker, TransitTarget::sun, t); c && c->bodyAltitudeDeg > 20) return *c;
  }
  return {};
}

// The transit's paths as the page publishes them, the observer `shiftKm`
// (roughly) off the first one.
TransitPathSet transitPaths(double windowKm) {
  const TleRecord elements = parseTle(kIss);
  SatelliteTracker tracker = initOrbitPropagator(elements);
  const TransitCentrePoint centre = firstSunCentre(tracker);
  TransitPathSet set{.windowDistanceKm = windowKm};
  for (const char* source : {"TLE", "OEM"}) {
    TransitPathEntry entry{.source = source, .elements = elements, .baseName = "ISS", .sizeKm = 0.109};
    entry.prediction.name = std::string("ISS (") + source + ")";
    entry.prediction.target = TransitTarget::sun;
    entry.prediction.time = centre.time;
    entry.geometry = buildTransitMapGeometry(entry.prediction, centre.time, elements, centre.point.latitude,
                                             centre.point.longitude, windowKm);
    set.entries.push_back(std::move(entry));
  }
  CommonTransitWindow window;
  window.target = TransitTarget::sun;
  window.centreLatitude = centre.point.latitude;
  window.centreLongitude = centre.point.longitude;
  for (int k = 0; k < 64; ++k) {
    const double a = k * 2 * 3.141592653589793 / 64;
    window.outline.push_back({centre.point.latitude + 0.05 * std::sin(a), centre.point.longitude + 0.05 * std::cos(a)});
  }
  set.window = window;
  return set;
}

void BM_StationTransitLayerRedraw(benchmark::State& state) {
  application();
  orvane::map::HomeMapController map;
  StationTransitLayer layer(map);
  // Two sets in turn, so that every draw publishes new shapes.
  TransitPathSet sets[] = {transitPaths(static_cast<double>(state.range(0))),
                           transitPaths(static_cast<double>(state.range(0)))};
  for (auto& [lat, lng] : *sets[1].entries[0].geometry.centreLine) lat += 1e-6;
  std::size_t turn = 0;
  for (auto _ : state) {
    layer.drawTransitPaths(sets[turn++ % 2]);
    benchmark::DoNotOptimize(map.items().shapes().size());
  }
  state.counters["points"] = static_cast<double>(sets[0].entries[0].geometry.outline->size());
}
BENCHMARK(BM_StationTransitLayerRedraw)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_TransitMapGeometry(benchmark::State& state) {
  const TleRecord elements = parseTle(kIss);
  SatelliteTracker tracker = initOrbitPropagator(elements);
  const TransitCentrePoint centre = firstSunCentre(tracker);
  StationTransitPrediction prediction;
  prediction.target = TransitTarget::sun;
  prediction.time = centre.time;
  for (auto _ : state) {
    benchmark::DoNotOptimize(buildTransitMapGeometry(prediction, centre.time, elements, centre.point.latitude,
                                                     centre.point.longitude, static_cast<double>(state.range(0))));
  }
}
BENCHMARK(BM_TransitMapGeometry)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
