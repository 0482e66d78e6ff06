// One redraw of the station transit layer on the home map: the corridors and
// centre lines of a transit's TLE and OEM variants and a common zone, built
// from a real ISS Sun transit, published as the paths change (the page
// republishes at every planning-place change), taken by the home map widget
// and painted by it into a full-HD pixmap. The geometry itself is built once
// before the timing; its cost is the second benchmark.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <memory>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/core/transit_centre_point.h"
#include "aerospace/station_transits/core/observer_corridor.h"
#include "aerospace/station_transits/station_transit_layer.h"
#include "bench/support/scratch_application.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/state/home_map_controller.h"
#include "map/surface/home_map.h"
#include "map/surface/ports.h"
#include "map/surface/raster_map_view.h"
#include "platform/core/microtask_queue.h"

namespace {

using namespace orvane::aerospace;

const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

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

// The home map widget on the raster engine at full HD, offline and without
// tile hosts, so that what it paints is the layer's shapes over its
// background.
class TransitMap {
 public:
  TransitMap() {
    orvane::map::tileHostSettings() = orvane::map::withoutTileHosts();
    orvane::map::homeMapSurfacePort.exchange(orvane::map::HomeMapSurfacePort{.online = [] { return false; }});
    map_ = std::make_unique<orvane::map::HomeMapState>(orvane::map::HomeMap{.style = orvane::map::HomeMapStyle::osm},
                                                        nullptr, controller_);
    map_->resize(1920, 1080);
    orvane::common::LocalizationScope::provide(map_.get(), orvane::l10n::cards::makeLocaleMessages("en"),
                                               orvane::l10n::viviz::makeLocaleMessages("en"));
    map_->show();
    settle();
  }
  ~TransitMap() {
    map_.reset();
    orvane::map::homeMapSurfacePort.exchange(std::nullopt);
  }
  TransitMap(const TransitMap&) = delete;
  TransitMap& operator=(const TransitMap&) = delete;

  orvane::map::HomeMapController& controller() { return controller_; }
  // The shapes published so far reach the map's view.
  void take() { orvane::platform::drainMicrotasks(); }
  // Until the shapes are taken and the camera has come to rest where the
  // layer moved it.
  void settle() {
    for (int pass = 0; pass < 3 || map_->mapView()->cameraAnimating(); ++pass) {
      take();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
  }
  void paint() { map_->render(&pixmap_); }
  const QPixmap& pixmap() const { return pixmap_; }

 private:
  // Before the pixmap, which needs the application.
  static bool application() {
    orvane::bench::ensureScratchWidgetApplication("aerospace_station_transits_layer_bench");
    return true;
  }

  bool application_ = application();
  orvane::map::HomeMapController controller_;
  std::unique_ptr<orvane::map::HomeMapState> map_;
  QPixmap pixmap_{1920, 1080};
};

std::size_t differingPixels(const QImage& a, const QImage& b) {
  std::size_t count = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) count += left[x] != right[x] ? 1 : 0;
  }
  return count;
}

void BM_StationTransitLayerRedraw(benchmark::State& state) {
  TransitMap map;
  StationTransitLayer layer(map.controller().items(), map.controller().camera());
  // Two sets in turn, so that every draw publishes new shapes.
  TransitPathSet sets[] = {transitPaths(static_cast<double>(state.range(0))),
                           transitPaths(static_cast<double>(state.range(0)))};
  for (auto& [lat, lng] : *sets[1].entries[0].geometry.centreLine) lat += 1e-6;
  // The first draw frames the transit; what the map paints then is checked
  // against the empty map once.
  map.paint();
  const QImage empty = map.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  layer.drawTransitPaths(sets[1]);
  map.settle();
  map.paint();
  const std::size_t painted =
      differingPixels(empty, map.pixmap().toImage().convertToFormat(QImage::Format_ARGB32));
  if (painted == 0) {
    state.SkipWithError("the redraw painted no transit");
    return;
  }
  std::size_t turn = 0;
  for (auto _ : state) {
    layer.drawTransitPaths(sets[turn++ % 2]);
    map.take();
    map.paint();
  }
  state.counters["points"] = static_cast<double>(sets[0].entries[0].geometry.outline->size());
  state.counters["paintedPixels"] = static_cast<double>(painted);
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
