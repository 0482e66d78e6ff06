#include "root/startup/install_home_map_views.h"

#include "home/page/ports.h"
#include "map/selection/ui/centre_selection_layer.h"

namespace orvane::root {

void installHomeMapViewPorts() {
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildCentreSelectionLayer = [](QWidget* parent) -> QWidget* { return new map::CentreSelectionLayer(parent); };
  home::homePageViewsPort.fill(std::move(views));
}

}  // namespace orvane::root
