#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "viewfinder/scene/core/scene_lighting.h"

namespace orvane::viewfinder {

// The ground height (m) at a latitude and longitude (degrees), or none where
// the elevation is not known.
using TerrainElevationAt = std::function<std::optional<double>(double latitude, double longitude)>;

// The brightness 0..1 of a terrain vertex whose unit normal has the dot
// product `d` with the lighting's direction. Terrain reads only the ambient,
// the intensity and the direction (and the tint for its colour).
double terrainBrightness(const SceneLighting& lighting, double d);

// The opaque ARGB colour of a terrain vertex: the tint at that brightness.
std::uint32_t shadeTerrainVertex(const SceneLighting& lighting, double d);

// Writes the unit normal (east, north, up) of vertex `index` at a latitude and
// longitude into `normals` (three floats at 3 × index, which must exist), by
// central differences `step` metres apart; `metresPerDegreeLongitude` at that
// latitude. A sample the elevation cannot answer counts as 0 m.
void terrainNormalAt(const TerrainElevationAt& elevationAt, std::vector<float>& normals, std::size_t index,
                     double latitude, double longitude, double metresPerDegreeLongitude, double step);

}  // namespace orvane::viewfinder
