#pragma once

#include <string_view>
#include <vector>

#include "planning/deep_sky/core/constellation_figure.h"

namespace orvane::planning {

// The normalised line figure of a constellation (computeConstellationFigure)
// from the packaged sky catalogue. Empty while the catalogue is not loaded;
// that answer is not kept, so a call after the load computes the figure.
// Every other answer is kept for the life of the process. UI thread only.
const std::vector<FigureSegment>& constellationFigureSegments(std::string_view abbreviation);

// Forgets the kept figures (tests).
void clearConstellationFiguresForTesting();

}  // namespace orvane::planning
