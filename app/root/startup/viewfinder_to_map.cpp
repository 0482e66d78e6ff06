#include "root/startup/viewfinder_to_map.h"

#include "map/selection/ui/markers/ports.h"
#include "viewfinder/models/model_textures_directory.h"

namespace orvane::root {

void connectViewfinderToMap() {
  map::markerSheetsHomePort.fill({.modelTexturesFolder = [] { return viewfinder::modelTexturesDirectory(); }});
}

}  // namespace orvane::root
