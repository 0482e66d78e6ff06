#include "root/startup/install_aerospace_station_transits.h"

#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/ui/station_transits_page_view.h"
#include "home/front_page/card_panel_hooks.h"
#include "planning/ephemeris/ports.h"

namespace orvane::root {

void installAerospaceStationTransits() {
  home::featureCardPageFactory("station_transits") = [] { return new aerospace::StationTransitsPageView(); };

  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  auto buildBefore = hooks.buildToolView;
  hooks.buildToolView = [buildBefore](planning::EmbedKind tool, const planning::EmbedArguments& arguments,
                                      QWidget* parent) -> QWidget* {
    if (tool != planning::EmbedKind::stationTransits) {
      return buildBefore ? buildBefore(tool, arguments, parent) : nullptr;
    }
    return new aerospace::StationTransitsPageView(nullptr, parent);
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
