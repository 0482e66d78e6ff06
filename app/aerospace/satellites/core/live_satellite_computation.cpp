#include "aerospace/satellites/core/live_satellite_computation.h"

#include <stdexcept>

#include "aerospace/satellites/core/ground_track_segments.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/core/transit_corridor.h"

namespace orvane::aerospace {

std::vector<LiveSatelliteResult> computeLiveSatellites(const LiveSatelliteRequest& request) {
  const base::DateTime instant = base::DateTime::fromMillisecondsSinceEpoch(request.instantMillis, true);
  std::vector<LiveSatelliteResult> results;
  for (const LiveSatelliteInput& input : request.inputs) {
    std::optional<SatelliteTracker> tracker;
    try {
      tracker = initOrbitPropagator(parseTle(input.elementSetText));
    } catch (const TleFormatError&) {
      continue;  // an element set that cannot be read is left out
    } catch (const std::out_of_range&) {
      continue;
    } catch (const std::invalid_argument&) {
      continue;
    }
    LiveSatelliteResult result;
    result.label = input.label;
    const SatelliteState now = propagateSatelliteAt(*tracker, instant);
    result.position = {now.subSatellitePoint.latitude, now.subSatellitePoint.longitude};
    result.groundTrack = groundTrackSegments(*tracker, instant);
    if (auto sun = buildTransitCorridor(*tracker, TransitTarget::sun, instant)) {
      result.sunCentreLine = std::move(sun->centreLine);
      result.sunOutline = std::move(sun->outline);
    }
    if (auto moon = buildTransitCorridor(*tracker, TransitTarget::moon, instant)) {
      result.moonCentreLine = std::move(moon->centreLine);
      result.moonOutline = std::move(moon->outline);
    }
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace orvane::aerospace
