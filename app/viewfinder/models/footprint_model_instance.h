#pragma once

#include <memory>
#include <string>

#include "viewfinder/models/core/footprint_prisms.h"
#include "viewfinder/models/model_instance.h"

namespace orvane::viewfinder {

// How a list of footprints is drawn: the OpenStreetMap buildings' defaults;
// building areas pass 0xFFD2CCC0, 1500 footprints, `model` and their name.
struct FootprintInstanceOptions {
  std::uint32_t colour = 0xFFC3BEB4u;
  std::size_t maxFootprints = 900;
  BuildingSource source = BuildingSource::osm;
  std::string name = "OSM";
};

// One model instance of the footprints extruded to flat-roofed prisms around
// the camera (at most 21000 triangles, the nearest, far to near), without
// the triangles the grid's terrain hides, lit with `lighting`; none when no
// triangle is left. `ground` gives each footprint's ground elevation; `grid`
// (may be null) only serves the terrain test.
std::shared_ptr<ModelInstance> buildFootprintModelInstance(
    const GroundSampler& ground, const std::vector<FootprintPolygon>& footprints, const common::ElevationGrid* grid,
    const SceneLighting& lighting, double eyeAltitude, double cameraLatitude, double cameraLongitude,
    double metresPerDegreeLongitude, const FootprintInstanceOptions& options = {});

}  // namespace orvane::viewfinder
