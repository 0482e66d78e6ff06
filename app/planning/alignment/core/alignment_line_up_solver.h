#pragma once

#include <optional>

#include "map/overlays/sky_and_alignment/core/alignment_line_up_search.h"
#include "planning/alignment/core/terrain_horizon_probe.h"

namespace orvane::planning {

// The line-up search's solver over the terrain of `sampler` (which must stay
// valid while the solver is used; `highestElevation` as in
// TerrainHorizonProbe). For each instant the terrain engine follows the
// opposite azimuth from the target with the request's eye height and reach
// (horizon distance): the camera spot by spotForBody with the request's
// target height and limb factor (up to three refinements), its hit by
// alignmentHitFor. The body's directions come from targetDirectionAt.
map::AlignmentLineUpSolver alignmentLineUpSolver(ElevationSampler sampler,
                                                 std::optional<double> highestElevation = std::nullopt);

}  // namespace orvane::planning
