#pragma once

#include <vector>

#include "map/overlays/sky_and_alignment/core/catalog_star.h"

namespace orvane::planning {

// The stars the sky search samples, in the packaged list's order: every
// named star of magnitude 1.5 or brighter, and Polaris whatever its
// magnitude; empty while the list is not loaded.
std::vector<map::CatalogStar> skySearchStarCandidates();

}  // namespace orvane::planning
