#pragma once

#include <string>

#include "common/geo/geo_point.h"
#include "planning/alignment/core/align_preferences.h"

namespace orvane::planning {

// Readers and writers of the alignment finder's stored values (the keys are
// in core/align_preferences.h). Writers store at once.

// Whether the results section stays hidden after a run: true when the key is absent.
bool readAlignmentResultsAutoShowDisabled();
// The targets sheet's stored height fraction, held within 0.4..0.95 (0.45 when absent).
double readAlignTargetSheetExtent();

void saveAlignmentTargetPrefs(const std::string& name, const common::GeoPoint& point);
void clearAlignmentTargetPrefs();
void saveSearchSurfaceHeight(double metres);

}  // namespace orvane::planning
