#pragma once

#include <string>

namespace orvane::aerospace {

// The period of every corridor analysis, in days: requests ask for it, region
// keys are built with it and only a result spanning exactly this long is used.
inline constexpr int kCorridorAnalysisDays = 7;

// The key of the 0.25-degree grid cell that holds the point, for an analysis
// of `days` days: "v1_<floor(latitude / 0.25)>_<floor(longitude / 0.25)>_<days>"
// (WGS84 degrees; floors go towards minus infinity, so -0.1 gives -1).
// Throws std::invalid_argument for a coordinate that is not finite.
std::string corridorRegionKey(int days, double latitude, double longitude);

}  // namespace orvane::aerospace
