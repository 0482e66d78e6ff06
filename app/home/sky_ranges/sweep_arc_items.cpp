/*
 * Flattens the home map's sky ranges into arc records for the map painter, each with an id, a
 * colour, an azimuth span and a label shared by the arcs of one sweep. Nothing is cached: each
 * call reads the store afresh.
 */
#include "home/sky_ranges/sweep_arc_items.h"

#include <cmath>

#include "common/format/ephemeris_formats.h"
#include "home/sky_ranges/sky_range_service.h"

namespace orvane::home {

std::uint32_t sweepArcColour(SkyRangeBody body, SkyRangeBranch branch) {
  const bool rising = branch == SkyRangeBranch::rising;
  if (body == SkyRangeBody::sun) return rising ? 0xFFFFB71Du : 0xFFE67903u;
  return rising ? 0xFF7EBCFCu : 0xFF0071FCu;
}

std::vector<map::SweepArcItem> sweepArcItems(const common::FormatContext& context, const SkyRangeService& store) {
  std::vector<map::SweepArcItem> items;
  if (!store.hasSkyRangeRequests()) return items;
  for (const SkyRangeResult& sweep : store.skyRangesForHomeMap()) {
    std::optional<std::string> label;
    // The altitude is a floating-point number, so the horizon is recognised within a tolerance
    // instead of by equality: 0.25 gets a label, while 0 leaves the optional empty.
    if (std::fabs(sweep.request.altitude) >= 1e-6) {
      label = common::format::formatAltitudeAngle(context, sweep.request.altitude);
    }
    for (const SkyRange& arc : sweepArcs(sweep)) {
      items.push_back({.id = skyRangeBodyName(arc.body) + "-" +
                             (arc.branch == SkyRangeBranch::rising ? "rising" : "setting"),
                       .startAzimuth = arc.minAzimuth,
                       .endAzimuth = arc.maxAzimuth,
                       .colour = sweepArcColour(arc.body, arc.branch),
                       .altitudeLabel = label});
    }
  }
  return items;
}

}  // namespace orvane::home
