#include "root/startup/install_aerospace_station_transits.h"

#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/ui/station_transits_page_view.h"
#include "map/surface/ports.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/ports.h"

namespace orvane::root {

void installAerospaceStationTransits() {
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  planning::ephemerisToolView(planning::EmbedKind::stationTransits) = [](const planning::EmbedArguments&,
                                                                           QWidget* parent) -> QWidget* {
    return new aerospace::StationTransitsPageView(nullptr, parent);
  };
  // The station tools show the live satellites on the map while open.
  hooks.configureLiveSatellites = [](bool on) {
    if (const auto& configure = map::mapLayerFeaturesPort.get().configureLiveSatelliteLayer) configure(on, std::nullopt);
  };
  // Switching the side panel away from the transits lets go of the shown
  // selection; the page keeps its pinned search centre for its next opening.
  auto cleanUpBefore = hooks.cleanUpTool;
  hooks.cleanUpTool = [cleanUpBefore](planning::EmbedKind tool) {
    if (cleanUpBefore) cleanUpBefore(tool);
    if (tool != planning::EmbedKind::stationTransits) return;
    aerospace::transitSearchCentreState().keepStationTransitOnClose = true;
    aerospace::stationTransitSelected().setValue(false);
    aerospace::stationTransitPaths().setValue(nullptr);
    aerospace::clearStationTransitSelection() = {};
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace orvane::root
