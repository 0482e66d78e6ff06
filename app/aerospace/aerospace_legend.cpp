/*
 * Fills the map legend's aerospace port with the callbacks through which the legend reads and
 * steers this area. The legend gets a list of objects to listen to and a function that builds a
 * fresh state from the satellites, station transits, aircraft feed and corridors, so nothing is
 * cached here. User actions come back through the same port and go to the corridor controller, the
 * app navigator or the live aircraft shutdown. Altitude bands cross between the two areas by their
 * number.
 */
#include "aerospace/aerospace_legend.h"

#include <QString>
#include <vector>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/aircraft_feed_request_log.h"
#include "aerospace/aircraft/live_aircraft_feed.h"
#include "aerospace/aircraft/live_aircraft_layer.h"
#include "aerospace/aircraft/stop_all_live_aircraft_data.h"
#include "aerospace/aircraft/ui/aircraft_source_page.h"
#include "aerospace/corridors/aircraft_corridor_bands.h"
#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/corridor_band_legend.h"
#include "aerospace/satellites/live_satellite_layer.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "map/legend/ports.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"

namespace orvane::aerospace {
namespace {

AircraftCorridorController& corridors() { return AircraftCorridorController::instance(); }

// The legend's mirror of the bands has the same members in the same order.
static_assert(static_cast<int>(map::CorridorBand::any) == static_cast<int>(CorridorAltitudeBand::any) &&
              static_cast<int>(map::CorridorBand::nearGround) == static_cast<int>(CorridorAltitudeBand::nearGround) &&
              static_cast<int>(map::CorridorBand::lowerAirspace) ==
                  static_cast<int>(CorridorAltitudeBand::lowerAirspace) &&
              static_cast<int>(map::CorridorBand::upperAirspace) ==
                  static_cast<int>(CorridorAltitudeBand::upperAirspace) &&
              static_cast<int>(map::CorridorBand::cruise) == static_cast<int>(CorridorAltitudeBand::cruise));
// The cast through int is only right while both enums number their members alike, which the
// assertion above checks at compile time for the five bands listed. A new band belongs in both
// enums and in the assertion.
CorridorAltitudeBand bandOf(map::CorridorBand band) { return static_cast<CorridorAltitudeBand>(static_cast<int>(band)); }
map::CorridorBand legendBandOf(CorridorAltitudeBand band) { return static_cast<map::CorridorBand>(static_cast<int>(band)); }

// These are raw pointers to process-wide objects, and the list owns none of them. A source read by
// legendState() can only prompt a redraw by itself if it is listed here.
std::vector<platform::Listenable*> watched() {
  return {&liveSatelliteLegendState(),
          &stationTransitPaths(),
          &liveLayerLegendState(),
          &AircraftFeedPoller::instance().state,
          &AircraftFeedPoller::instance().pollingNotifier,
          &AircraftFeedRequestLog::instance(),
          &corridors()};
}

// The station transit rows: the published paths, one per source.
void readStationTransits(map::LegendAerospaceState& state) {
  // The local shared pointer keeps this path set alive while its entries are read, even if a new
  // set is published.
  const std::shared_ptr<const TransitPathSet> paths = stationTransitPaths().value();
  // With no paths the state keeps its default station fields.
  if (!paths || paths->entries.empty()) return;
  std::vector<map::LegendStationTransit> transits;
  for (const TransitPathEntry& entry : paths->entries) {
    // A prediction without a name takes the entry's base name, so a row is not left blank while
    // that one is known.
    transits.push_back({.stationName = entry.prediction.name.empty() ? entry.baseName : entry.prediction.name,
                        .overMoon = entry.prediction.target == TransitTarget::moon});
  }
  state.stationTransits = std::move(transits);
  state.simultaneousRegion = paths->window.has_value();
}

void readLiveAircraft(map::LegendAerospaceState& state) {
  const LiveLayerLegendState& layer = liveLayerLegendState().value();
  state.aircraftLayerShown = layer.shown;
  state.aircraftSunZoneShown = layer.sunZoneShown;
  state.aircraftMoonZoneShown = layer.moonZoneShown;
  // The source status row: whether the feed runs, and how its requests went.
  const AircraftFeedPoller& poller = AircraftFeedPoller::instance();
  state.liveAircraftData = LiveAircraftFeed::instance().active();
  state.feedPollerRunning = poller.polling || transitWatchEnabled().value();
  // The published state is a pointer and may be null, which counts as not loading.
  state.feedSnapshotLoading = poller.state.value() && poller.state.value()->loading;
  // The count comes from the live feed's snapshot, not from the aircraft in the poller's own
  // state.
  state.aircraftCount = LiveAircraftFeed::instance().snapshot().aircraft.size();
  for (const AircraftFeedRequestEntry& entry : AircraftFeedRequestLog::instance().entries()) {
    if (entry.action) continue;  // rotation decisions are not requests
    // Failed requests are copied too, with their text as the error, so the row can tell success
    // from failure.
    state.feedLog.push_back({.ok = entry.ok, .latencyMs = static_cast<double>(entry.latencyMs), .error = entry.text});
  }
}

void readCorridors(map::LegendAerospaceState& state) {
  const AircraftCorridorController& controller = corridors();
  state.corridorsEnabled = controller.enabled();
  // The analysis flag only says that a site result exists, whether or not the corridor layer is
  // enabled.
  state.corridorAnalysis = controller.siteResult() != nullptr;
  state.corridorCount = controller.displayedCorridors()->size();
  for (CorridorAltitudeBand band : controller.visibleBands()) state.visibleBands.insert(legendBandOf(band));
}

// Each call starts from a default state and each reader fills only its own fields, so the order of
// the three readers does not matter.
map::LegendAerospaceState legendState() {
  map::LegendAerospaceState state;
  state.satelliteLayerActive = liveSatelliteLegendState().value().shown;
  readStationTransits(state);
  readLiveAircraft(state);
  readCorridors(state);
  return state;
}

}  // namespace

// The callbacks capture nothing and look up the shared objects when they run, so registering does
// not create the poller or the corridor controller.
void registerAerospaceLegend() {
  map::mapLegendAerospacePort.fill({
      .watched = watched,
      .aerospace = legendState,
      .toggleCorridorBand = [](map::CorridorBand band) { toggleCorridorBand(corridors(), bandOf(band)); },
      .corridorBandLabel =
          [](const QObject* context, map::CorridorBand band) {
            return QString::fromStdString(corridorBandLegendLabel(*common::appMessagesOf(context), bandOf(band)));
          },
      .disableCorridors = [] { platform::runDetached(corridors().setCorridorLayerEnabled(false)); },
      .openAircraftSourcesPage =
          [](QWidget* context) {
            // Without a navigator for this widget the request does nothing.
            if (platform::ui::Navigator* navigator = common::appNavigatorOf(context)) {
              platform::runDetached(navigator->pushNamed(kAircraftSourcesRoute));
            }
          },
      // Closing the live aircraft rows stops every live aircraft display.
      .stopLiveAircraftData = stopAllLiveAircraftData,
  });
}

}  // namespace orvane::aerospace
