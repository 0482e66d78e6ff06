#include "root/startup/install_aerospace_station_passes.h"

#include <memory>

#include "aerospace/station_transits/station_pass_map_focus.h"
#include "aerospace/station_transits/station_pass_overlay.h"
#include "aerospace/station_transits/ui/station_passes_page.h"
#include "map/state/home_map_controller.h"
#include "map/state/station_pass_view.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/ports.h"

namespace orvane::root {

void installAerospaceStationPasses() {
  // The home map draws the pass a page beside it publishes; from here on
  // such a page is map-hosted. One overlay for the process.
  static std::unique_ptr<aerospace::StationPassOverlay> overlay;
  if (!overlay) overlay = std::make_unique<aerospace::StationPassOverlay>(map::HomeMapController::instance());

  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  planning::ephemerisToolView(planning::EmbedKind::stationPasses) = [](const planning::EmbedArguments&,
                                                                         QWidget* parent) -> QWidget* {
    // While the view is open the sky dome stands on the map centre.
    map::stationPassViewOpen().setValue(true);
    return new aerospace::StationPassesPage(nullptr, parent);
  };
  auto cleanUpBefore = hooks.cleanUpTool;
  hooks.cleanUpTool = [cleanUpBefore](planning::EmbedKind tool) {
    if (tool == planning::EmbedKind::stationPasses) {
      aerospace::clearStationPassOnMap();
      map::stationPassViewOpen().setValue(false);
    }
    if (cleanUpBefore) cleanUpBefore(tool);
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace orvane::root
