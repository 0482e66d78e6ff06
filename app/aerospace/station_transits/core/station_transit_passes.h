#pragma once

#include <stop_token>
#include <vector>

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/core/transit_target.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "aerospace/station_transits/core/transit_search_request.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The transits of the request's stations one at a time, as pass groups:
// stations with one element set together through the multi-station search,
// each station with a series over its sets; a " (TLE)" prediction is grouped
// with its " (OEM)" twin. Throws TleFormatError for a text that does not read,
// and TransitSearchStopped between two stations once `stop` is requested.
std::vector<std::vector<StationTransitPrediction>> predictStationPasses(const TransitSearchRequest& request,
                                                                        const std::stop_token& stop = {});

// One station's transits over a series of element sets, each set searched
// from its epoch to the next one's: sorted by time, then by distance outside
// the path, at most 8; stops between two sets or targets as the above does.
std::vector<StationTransitPrediction> predictOverElementSets(int days, std::vector<TleRecord> elementSets,
                                                             const base::DateTime& rangeStart, const std::string& name,
                                                             const std::vector<TransitTarget>& targets,
                                                             double latitude, double longitude, double sizeValue,
                                                             double distanceLimitKm, const std::stop_token& stop = {});

// The predictions by time, each " (TLE)" prediction followed by the nearest
// unpaired " (OEM)" prediction of the same station and target within 10
// minutes.
std::vector<std::vector<StationTransitPrediction>> pairTleAndOemPredictions(
    std::vector<StationTransitPrediction> predictions);

}  // namespace orvane::aerospace
