/*
 * Turns a vehicle's label into the one the painter draws; a partly filled ahead point counts as
 * none, so direction stays empty.
 */
#include "viewfinder/scene_loading/scene_vehicles.h"

namespace orvane::viewfinder {

ModelLabel sceneModelLabel(const VehicleLabel& label) {
  ModelLabel out{.anchor = {label.east, label.north, label.up}, .direction = std::nullopt, .text = label.label};
  if (label.aheadEast && label.aheadNorth && label.aheadUp) {
    out.direction = ScenePoint{*label.aheadEast, *label.aheadNorth, *label.aheadUp};
  }
  return out;
}

}  // namespace orvane::viewfinder
