#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "aerospace/satellites/core/transit_geodesy.h"
#include "aerospace/satellites/core/transit_target.h"
#include "aerospace/station_transits/core/common_transit_window.h"
#include "aerospace/station_transits/core/station_search_context.h"
#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::aerospace {

// The places and times at which every station crosses one target within
// `window` of the others, seen from one spot within the distance limit of
// the observer (none: anywhere), sorted by base time. The first two
// stations drive the search; the others are fitted. Empty for fewer than two
// stations, days ≤ 0, a negative window or two stations with the same
// catalogue number; a window of zero searches for one common instant.
// Throws TransitSearchStopped between two candidates once `stop` is requested.
std::vector<CommonTransitWindow> findCommonTransitWindows(int days, base::Duration window,
                                                          std::optional<double> distanceLimitKm,
                                                          std::vector<StationSearchContext>& stations,
                                                          const std::string& sourceLabel,
                                                          const base::DateTime& rangeStart, double observerLatitude,
                                                          double observerLongitude,
                                                          const std::vector<TransitTarget>& targets,
                                                          const std::stop_token& stop = {});

// The zone from which every station is seen on the target's disc at its
// time (its entry of `perStationTimes`, else `baseTime`), clipped to the
// distance limit around the projection's origin, as a window; none when
// there is no such zone.
std::optional<CommonTransitWindow> commonTransitZone(std::vector<StationSearchContext>& stations,
                                                     TransitTarget target, const base::DateTime& baseTime,
                                                     const LocalTangentProjection& projection,
                                                     std::optional<double> distanceLimitKm,
                                                     const std::string& sourceLabel,
                                                     const std::optional<std::vector<base::DateTime>>& perStationTimes =
                                                         std::nullopt,
                                                     int windowMinutes = 60);

// The windows at which all stations are on the target at one instant; stops
// as the search above does.
std::vector<CommonTransitWindow> sameInstantWindows(int days, std::optional<double> distanceLimitKm,
                                                    std::vector<StationSearchContext>& stations,
                                                    const std::string& sourceLabel, const base::DateTime& rangeStart,
                                                    const std::vector<TransitTarget>& targets,
                                                    double observerLatitude, double observerLongitude,
                                                    const std::stop_token& stop = {});

}  // namespace orvane::aerospace
