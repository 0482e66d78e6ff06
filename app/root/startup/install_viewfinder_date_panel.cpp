/*
 * Adds the date-time panel to the viewfinder's scene overlays by changing one field of their port,
 * so overlays already set there are kept.
 */
#include "root/startup/install_viewfinder_date_panel.h"

#include "home/date_time/ui/viewfinder_date_time_panel.h"
#include "viewfinder/painter/ports.h"

namespace orvane::root {

void installViewfinderDatePanelPorts() {
  viewfinder::SceneOverlaysPort overlays =
      viewfinder::sceneOverlaysPort.filled() ? viewfinder::sceneOverlaysPort.get() : viewfinder::SceneOverlaysPort{};
  overlays.dateTimePanel = [](QWidget* canvas) -> QWidget* { return new home::ViewfinderDateTimePanel(canvas); };
  viewfinder::sceneOverlaysPort.fill(std::move(overlays));
}

}  // namespace orvane::root
