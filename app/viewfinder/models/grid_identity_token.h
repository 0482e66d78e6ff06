#pragma once

#include <memory>

#include "common/terrain/core/elevation_grid.h"

namespace orvane::viewfinder {

// Stands for one elevation grid object: the same token while that grid
// lives, another for every other grid (also one made later at the same
// address). Holding a token never keeps its grid alive. UI thread.
class GridIdentity {};
std::shared_ptr<const GridIdentity> gridIdentityToken(const std::shared_ptr<const common::ElevationGrid>& grid);

}  // namespace orvane::viewfinder
