#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "aerospace/satellites/core/satellite_coordinates.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/station_transits/core/pass_altitude_band.h"
#include "aerospace/station_transits/core/pass_time_of_day.h"
#include "aerospace/station_transits/core/station_pass.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// What the pass list is computed for: the window (UTC instants, its length in
// whole days rounded up), the site and the page's filters.
struct VisiblePassRequest {
  base::DateTime windowStart;
  base::DateTime windowEnd;
  int windowDays = 8;
  double latitude = 0, longitude = 0;  // degrees
  int planningDays = 7;
  double magnitudeLimit = 1;
  std::set<PassAltitudeBand> altitudeBands = allPassAltitudeBands();
  std::set<PassTimeOfDay> timesOfDay = allPassTimesOfDay();
};

// The visible passes of the objects in the window that the filters keep
// (a daytime pass whatever its brightness), earliest visible start first, at
// most planning days x objects x 6 (12 to 80). An object whose orbit has
// decayed gives none.
std::vector<StationPass> computeVisiblePasses(const std::vector<PassObject>& objects,
                                              const VisiblePassRequest& request);

// The revolutions searched for a window of `windowDays` days: -1 up to
// windowDays x 17 - 1.
std::vector<int> passRevolutionOffsets(int windowDays);

// The rise, culmination and set and every 5 s from the rise before the set,
// ascending and distinct.
std::vector<base::DateTime> passSampleTimes(const SatellitePass& pass);

// The sample of the tracker's object at an instant from the site (height 0):
// visible when it is above the horizon (an elevation of exactly 0 or NaN is
// not) and sunlit; none when the object cannot be propagated there.
std::optional<PassSample> samplePassAt(SatelliteTracker& tracker, const ObserverSite& site, const base::DateTime& time);

// The larger of a run's maximum so far and the sample's elevation, as a
// numeric maximum: NaN on either side gives NaN, and of 0 and -0 it is 0. A
// run folds from 0.
double maxPassElevation(double runningMaximum, const PassSample& sample);

// A pass's sample at an instant, none when there is no sample there.
using PassSampler = std::function<std::optional<PassSample>(const base::DateTime&)>;

// The visible side of the boundary between a and b (a earlier, exactly one
// of them visible), bisected to under 2 s on whole milliseconds; none when a
// sample on the way fails.
std::optional<PassSample> refineVisibilityBoundary(const PassSampler& sampler, PassSample a, PassSample b);

// The summary of the highest (then longest) visible run of the pass, or none
// when no sample is visible or one of the samples it takes fails.
std::optional<VisiblePassSummary> summarizeVisiblePass(const SatellitePass& pass, const PassSampler& sampler,
                                                       std::optional<SpaceStation> stationKind);
// The same with the samples of the tracker's object seen from the place.
std::optional<VisiblePassSummary> summarizeVisiblePass(const SatellitePass& pass, SatelliteTracker& tracker,
                                                       std::optional<SpaceStation> stationKind, double latitude,
                                                       double longitude);

}  // namespace orvane::aerospace
