/*
 * Connects the corridor controller to the map's layer controls. registerCorridors installs the
 * controller's computations, then fills the port with callbacks that fetch the controller on each
 * call and so keep no state of their own. The toggle and open actions share one panel builder.
 */
#include "aerospace/corridors/corridors_registration.h"

#include "aerospace/corridors/aircraft_corridor_computations.h"
#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/ui/aircraft_corridor_panel_entry.h"
#include "aerospace/corridors/ui/corridor_request_panel.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"

namespace orvane::aerospace {
namespace {

AircraftCorridorController& corridors() { return AircraftCorridorController::instance(); }

// The content of the corridor panel: the request panel.
const CorridorPanelBuilder kCorridorPanel = [](QWidget* parent, std::function<void()> close) -> QWidget* {
  return new CorridorRequestPanel(std::move(close), parent);
};

}  // namespace

void registerCorridors() {
  installCorridorComputations(corridors());
  // The layer reads as on only while it is enabled and a site result exists; enabled without a
  // result reads as off.
  map::mapLayerCorridorsPort.fill({
      .aircraftCorridorsRowShown = [] { return corridors().staffToolsEnabled(); },
      .aircraftCorridorsOn = [] { return corridors().enabled() && corridors().siteResult() != nullptr; },
      .toggleAircraftCorridorsFromSheet =
          [](QWidget* context, std::function<void()> closeSheet) {
            // Runs detached, so the callback returns to the sheet without waiting for the toggle
            // to finish.
            platform::runDetached(
                toggleAircraftCorridorsFromSheet(corridors(), context, std::move(closeSheet), kCorridorPanel));
          },
      .openAircraftCorridorPanel =
          [](QWidget* context) { platform::runDetached(openAircraftCorridorPanel(corridors(), context, kCorridorPanel)); },
      .aircraftCorridorsSource = []() -> platform::Listenable* { return &corridors(); },
  });
}

}  // namespace orvane::aerospace
