/*
 * Turns a surface report into height rows and a coordinate pair into a text key.
 */
#include "user_data/threed_tiles/core/ground_surface_rows.h"

#include <cstdio>

namespace orvane::user_data {

std::vector<GroundSurfaceRow> groundSurfaceRows(const std::optional<common::ThreeDTilesSurfaceReport>& report) {
  if (!report || !report->ground) return {};
  const double ground = *report->ground;
  std::vector<GroundSurfaceRow> rows{{ground, true, ground, std::nullopt}};
  for (auto it = report->pinSurfaces.rbegin(); it != report->pinSurfaces.rend(); ++it) {
    const double above = *it - ground;
    // The comparison is strict: over ground at 100, a surface at 102.5 is dropped, while one at
    // 103 gives a row with 3 above.
    if (above > 2.5) rows.push_back({*it, false, ground, above});
  }
  return rows;
}

std::string threeDTilesProbeKey(double latitude, double longitude) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f,%.6f", latitude, longitude);
  return text;
}

}  // namespace orvane::user_data
