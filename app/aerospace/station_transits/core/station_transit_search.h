#pragma once

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "aerospace/station_transits/core/station_transit_prediction.h"

namespace orvane::aerospace {

// The transits of every query across every target within `days` days of
// `start` as seen from (lat, lng) at height 0 within `distanceLimitKm` of the
// path, sorted by time then by distance outside the path, the first
// `maxCount`. Sgp4Error of a propagation reaches the caller;
// TransitSearchStopped ends it between two queries or targets once `stop` is
// requested.
std::vector<StationTransitPrediction> predictStationTransits(
    int days, const std::vector<StationTransitQuery>& queries, const base::DateTime& start, double lat, double lng,
    double distanceLimitKm, const std::vector<TransitTarget>& targets = {TransitTarget::sun, TransitTarget::moon},
    std::size_t maxCount = 8, const std::stop_token& stop = {});

// One tracker's transits across one target within [start, end], in time
// order: candidates are the local minima of the separation sampled every 5 s
// over each coarse pass (45 s margins), refined to the millisecond.
std::vector<StationTransitPrediction> predictTrackerTransits(SatelliteTracker& tracker, const ObserverSite& site,
                                                             const astro::Observer& observer,
                                                             const base::DateTime& start, const base::DateTime& end,
                                                             double sizeKm, double distanceLimitKm,
                                                             const std::string& name, TransitTarget target);

// Keeps a new prediction of a search: it replaces one of the same target
// less than 300 s away only when it lies strictly nearer the path; without
// such a neighbour it is appended.
void keepTransitPrediction(std::vector<StationTransitPrediction>& found, StationTransitPrediction prediction);

// Sampling callbacks of other searches: the UTC instant of a real
// millisecond count (rounded to the millisecond), the catalogue number of a
// query's element set, and a time filter that answers false for an instant
// within [from, to] (both ends included) and true otherwise.
base::DateTime transitSampleInstant(double milliseconds);
std::int64_t transitQueryCatalogNumber(const StationTransitQuery& query);
bool outsideTransitWindow(double milliseconds, double fromMilliseconds, double toMilliseconds);

// The separation (degrees) under which a sampled minimum is refined, for a
// spacecraft at `rangeKm` and a distance limit.
double transitSearchThreshold(double rangeKm, double distanceLimitKm);
// Revolutions searched for a window of `wholeDays` days: max(17·(d + 1), 2) + 2.
int transitSearchRevolutions(long long wholeDays);

}  // namespace orvane::aerospace
