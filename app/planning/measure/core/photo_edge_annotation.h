#pragma once

#include "planning/measure/core/measure_line.h"
#include "planning/measure/core/photo_edge_map.h"
#include "planning/measure/core/photo_edge_subject.h"

namespace orvane::planning {

// Replaces the measured lines of `set` (the reference stays) by lines that
// outline a detected subject, each snapped to the edges: a height line up the
// middle from the foot to the top, which becomes the selected line, then
// width lines just above the foot, at 35 % and at 70 % of the height.
void annotateSubject(MeasureLineSet& set, const SubjectBox& box, const PhotoEdgeMap& map);

}  // namespace orvane::planning
