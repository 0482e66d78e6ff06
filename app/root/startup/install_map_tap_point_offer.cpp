#include "root/startup/install_map_tap_point_offer.h"

#include "map/engines/ports.h"
#include "map/selection/tap_point_offer.h"

namespace orvane::root {

void installMapTapPointOfferPorts() {
  // After the home map's own wiring, whose shell port this completes.
  map::MapEnginesShellPort shell = map::mapEnginesShellPort.get();
  shell.offerTapPoint = [](common::GeoPoint point, std::string name) { map::offerTapPointSelection(point, name); };
  map::mapEnginesShellPort.fill(std::move(shell));
}

}  // namespace orvane::root
