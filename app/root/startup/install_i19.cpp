#include "root/startup/install_i19.h"

#include "home/page/ports.h"
#include "map/engines/ports.h"
#include "map/selection/tap_point_offer.h"
#include "map/selection/ui/centre_selection_layer.h"

namespace orvane::root {

void installMapSurfaceViewPorts() {
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildCentreSelectionLayer = [](QWidget* parent) -> QWidget* { return new map::CentreSelectionLayer(parent); };
  home::homePageViewsPort.fill(std::move(views));

  // After the home map's own wiring, whose shell port this completes.
  map::MapEnginesShellPort shell = map::mapEnginesShellPort.get();
  shell.offerTapPoint = [](common::GeoPoint point, std::string name) { map::offerTapPointSelection(point, name); };
  map::mapEnginesShellPort.fill(std::move(shell));
}

}  // namespace orvane::root
