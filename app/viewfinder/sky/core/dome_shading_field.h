#pragma once

#include "viewfinder/sky/core/gfs_grid.h"
#include "viewfinder/sky/core/sky_colour_model.h"

namespace orvane::viewfinder {

// The sky cloud dome as the cloud shading reads it: the opacity and cloud
// heights per direction (index j x 46 + l), the place and its ground, and
// the lookups on the grid the dome was computed from (which the field keeps).
SkyShadingField skyShadingFieldOf(const GfsGrid& dome);

}  // namespace orvane::viewfinder
