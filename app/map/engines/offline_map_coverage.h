#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

// The cells of the downloaded map packs in `folder` (a style's pack folder):
// one rectangle per pack of the overview, detail and high-resolution bands,
// named "offline_grid_<zoom>_<x>_<y>" and coloured by band; an empty list when
// the folder does not exist. Blocking: call it off the UI loop.
std::vector<MapPolygon> offlineMapCoverageCellsIn(const std::filesystem::path& folder);

}  // namespace orvane::map
