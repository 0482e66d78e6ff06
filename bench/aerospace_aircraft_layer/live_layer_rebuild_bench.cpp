// One rebuild of the live aircraft layer with 5,000 moving aircraft: a marker per
// aircraft (images painted once per icon and colour, before the timing) and
// the dashed predicted path of each, published to the home map. The transit
// zones run in a background worker and are not part of the rebuild's time on
// the UI loop.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "aerospace/aircraft/live_aircraft_feed.h"
#include "aerospace/aircraft/live_aircraft_layer.h"
#include "map/state/home_map_controller.h"

namespace {

using orvane::common::LiveAircraft;

QGuiApplication& application() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "aerospace_aircraft_layer_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

// The fleet `shift` degrees further east: a new list moves every aircraft.
std::vector<LiveAircraft> fleet(int count, double shift) {
  std::vector<LiveAircraft> aircraft;
  aircraft.reserve(count);
  const char* types[] = {"A320", "B738", "B77W", "C172", "EC35", "A388", "ZZZZ"};
  for (int i = 0; i < count; ++i) {
    aircraft.push_back({.id = "ac" + std::to_string(i),
                        .latitude = 30 + (i % 100) * 0.25,
                        .longitude = -10 + (i / 100) * 0.5 + shift,
                        .track = static_cast<double>((i * 37) % 360),
                        .groundSpeed = 120.0 + (i % 400),
                        .verticalRate = static_cast<double>((i % 7) * 500 - 1500),
                        .callsign = "FL" + std::to_string(i),
                        .typeCode = types[i % 7],
                        .geometricAltitude = 1000.0 + (i % 80) * 500});
  }
  return aircraft;
}

void BM_LiveAircraftLayerRebuild(benchmark::State& state) {
  application();
  orvane::map::HomeMapController map;
  map.camera().setCameraZoom(7);
  orvane::aerospace::LiveAircraftFeed feed;
  const int count = static_cast<int>(state.range(0));
  const orvane::aerospace::LiveAircraftSnapshot lists[] = {{.aircraft = fleet(count, 0)},
                                                          {.aircraft = fleet(count, 0.01)}};
  feed.publish(lists[0]);
  // No observer: the zone worker has nothing to do, only the rebuild is timed.
  orvane::aerospace::LiveAircraftLayer layer(
      map.items(), map.camera(), feed, {.observer = [] { return std::optional<orvane::common::GeoPoint>(); }});
  layer.setWanted(true);  // the first rebuild paints the marker images
  // Each new list (the feed's publish, as once a second) rebuilds the layer.
  std::size_t turn = 0;
  for (auto _ : state) {
    feed.publish(lists[++turn % 2]);
    benchmark::DoNotOptimize(map.items().markers().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  layer.setWanted(false);
}
BENCHMARK(BM_LiveAircraftLayerRebuild)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
