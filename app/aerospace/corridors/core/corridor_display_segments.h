#pragma once

#include <vector>

#include "aerospace/corridors/core/corridor_altitude_band.h"
#include "aerospace/corridors/core/corridor_records.h"

namespace orvane::aerospace {

// Whether a section passes the corridor filters: not when more than half of
// its observations that carry a rotorcraft flag are rotorcraft; otherwise
// when one of the selected bands accepts its median altitude.
bool sectionShownUnderFilters(const std::vector<CorridorAltitudeBand>& selectedBands, const CorridorSection& section);

// The corridor reduced for display: per effective path, every pair of
// consecutive sections that are both highlighted and both pass the filters,
// as a path of two copies without observations; the sections are those paths
// concatenated, the passes unchanged. `highlightFlags` (per path, per
// section) are the corridor's flags, or null when none are held for it, in
// which case every section counts as highlighted.
CorridorResult displayedCorridorSegments(const CorridorResult& corridor,
                                         const std::vector<std::vector<bool>>* highlightFlags,
                                         const std::vector<CorridorAltitudeBand>& selectedBands);

}  // namespace orvane::aerospace
