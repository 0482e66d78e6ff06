/*
 * Connects the one corridor controller to the map legend and the layers sheet. Each of the two
 * ports is read as a copy, changed and filled back, so entries set by earlier installers survive.
 * The legend's watched list and state are chained onto what was there before, while the other
 * entries set here are replaced. Switching and panel calls that return a task are started
 * detached, because the port's callbacks cannot await them.
 */
#include "root/startup/install_aerospace_corridors.h"

#include <QString>
#include <vector>

#include "aerospace/corridors/aircraft_corridor_bands.h"
#include "aerospace/corridors/aircraft_corridor_computations.h"
#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/corridor_band_legend.h"
#include "aerospace/corridors/ui/aircraft_corridor_panel_entry.h"
#include "aerospace/corridors/ui/corridor_request_panel.h"
#include "common/l10n/message_lookup.h"
#include "map/legend/ports.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"

namespace orvane::root {
namespace {

aerospace::AircraftCorridorController& corridors() { return aerospace::AircraftCorridorController::instance(); }

// The legend's mirror of the bands has the same members in the same order.
static_assert(static_cast<int>(map::CorridorBand::any) == static_cast<int>(aerospace::CorridorAltitudeBand::any) &&
              static_cast<int>(map::CorridorBand::nearGround) ==
                  static_cast<int>(aerospace::CorridorAltitudeBand::nearGround) &&
              static_cast<int>(map::CorridorBand::lowerAirspace) ==
                  static_cast<int>(aerospace::CorridorAltitudeBand::lowerAirspace) &&
              static_cast<int>(map::CorridorBand::upperAirspace) ==
                  static_cast<int>(aerospace::CorridorAltitudeBand::upperAirspace) &&
              static_cast<int>(map::CorridorBand::cruise) == static_cast<int>(aerospace::CorridorAltitudeBand::cruise));
// Converts by number, which is right just as long as the assertion above holds. It compares the
// five named members, so a band added to the enums needs a line there too.
aerospace::CorridorAltitudeBand bandOf(map::CorridorBand band) {
  return static_cast<aerospace::CorridorAltitudeBand>(static_cast<int>(band));
}
map::CorridorBand legendBandOf(aerospace::CorridorAltitudeBand band) {
  return static_cast<map::CorridorBand>(static_cast<int>(band));
}

// The content of the corridor panel: the request panel.
const aerospace::CorridorPanelBuilder kCorridorPanel = [](QWidget* parent, std::function<void()> close) -> QWidget* {
  return new aerospace::CorridorRequestPanel(std::move(close), parent);
};

}  // namespace

void installAerospaceCorridorPorts() {
  // Comes before the ports are filled, so the controller has its computations by the time the
  // legend or the sheet can switch it through them.
  aerospace::installCorridorComputations(corridors());
  map::MapLegendFeaturesPort legend = map::mapLegendFeaturesPort.get();
  // The earlier callback is captured before the member is overwritten, and may be empty. Since
  // each run wraps the one before, installing twice would put the controller in the list twice.
  legend.watched = [before = legend.watched] {
    std::vector<platform::Listenable*> watched = before ? before() : std::vector<platform::Listenable*>{};
    watched.push_back(&corridors());
    return watched;
  };
  // Starts from the state the earlier callback built and overwrites the corridor fields, leaving
  // its other fields as they were.
  legend.aerospace = [before = legend.aerospace] {
    map::LegendAerospaceState state = before ? before() : map::LegendAerospaceState{};
    const aerospace::AircraftCorridorController& controller = corridors();
    state.corridorsEnabled = controller.enabled();
    state.corridorAnalysis = controller.siteResult() != nullptr;
    state.corridorCount = controller.displayedCorridors()->size();
    // The state may come from an earlier callback with bands already in it; without clearing,
    // bands the controller has hidden could stay in the set.
    state.visibleBands.clear();
    for (aerospace::CorridorAltitudeBand band : controller.visibleBands()) {
      state.visibleBands.insert(legendBandOf(band));
    }
    return state;
  };
  legend.toggleCorridorBand = [](map::CorridorBand band) { aerospace::toggleCorridorBand(corridors(), bandOf(band)); };
  legend.corridorBandLabel = [](const QObject* context, map::CorridorBand band) {
    return QString::fromStdString(aerospace::corridorBandLegendLabel(*common::appMessagesOf(context), bandOf(band)));
  };
  legend.disableCorridors = [] { platform::runDetached(corridors().setCorridorLayerEnabled(false)); };
  // The copy is moved away here, so any further legend entry has to be set above this line.
  map::mapLegendFeaturesPort.fill(std::move(legend));

  map::MapLayerFeaturesPort features = map::mapLayerFeaturesPort.get();
  features.aircraftCorridorsRowShown = [] { return corridors().staffToolsEnabled(); };
  // An enabled layer is not enough: it counts as on once there is a site result as well. The
  // legend state above reports the two separately.
  features.aircraftCorridorsOn = [] { return corridors().enabled() && corridors().siteResult() != nullptr; };
  features.toggleAircraftCorridorsFromSheet = [](QWidget* context, std::function<void()> closeSheet) {
    platform::runDetached(
        aerospace::toggleAircraftCorridorsFromSheet(corridors(), context, std::move(closeSheet), kCorridorPanel));
  };
  features.openAircraftCorridorPanel = [](QWidget* context) {
    platform::runDetached(aerospace::openAircraftCorridorPanel(corridors(), context, kCorridorPanel));
  };
  // Hands out the same object that the legend's watched list holds, so the sheet and the legend
  // follow one source of changes.
  features.aircraftCorridorsSource = []() -> platform::Listenable* { return &corridors(); };
  map::mapLayerFeaturesPort.fill(std::move(features));
}

}  // namespace orvane::root
