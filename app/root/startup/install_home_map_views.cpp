/*
 * Adds the builders of the centre selection layer and the track drawing overlay to the home page's
 * views. Each call makes a new widget under the given parent.
 */
#include "root/startup/install_home_map_views.h"

#include "home/page/ports.h"
#include "map/selection/ui/centre_selection_layer.h"
#include "map/selection/ui/tracks/track_draw_panel.h"

namespace orvane::root {

void installHomeMapViewPorts() {
  // Read, changed and filled again so that builders set elsewhere, such as the map view's, are
  // kept.
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildCentreSelectionLayer = [](QWidget* parent) -> QWidget* { return new map::CentreSelectionLayer(parent); };
  views.buildTrackDrawOverlay = [](QWidget* parent) -> QWidget* { return new map::TrackDrawOverlay(parent); };
  home::homePageViewsPort.fill(std::move(views));
}

}  // namespace orvane::root
