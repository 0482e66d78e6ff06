#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "aerospace/satellites/core/transit_target.h"
#include "aerospace/station_transits/core/common_transit_window.h"
#include "aerospace/station_transits/core/station_entry.h"
#include "aerospace/station_transits/core/station_search_context.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "aerospace/station_transits/core/transit_search_stopped.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// One station of a search as plain data: its display name (which may end in
// " (TLE)" or " (OEM)"), its element set as the name line, line 1 and line 2
// joined with "\n", its size value and, for an orbit given as a series of
// ephemeris-derived sets, each set's text.
struct TransitSearchStation {
  std::string name;
  std::string elementSetText;
  double sizeValue = 0.01;
  std::optional<std::vector<std::string>> elementSetTexts;
  friend bool operator==(const TransitSearchStation&, const TransitSearchStation&) = default;
};

// Everything a search job needs, sent to the background worker unchanged.
struct TransitSearchRequest {
  std::vector<TransitSearchStation> stations;
  double observerLatitude = 0, observerLongitude = 0;  // degrees
  std::int64_t rangeStartMs = 0;  // the start instant's microseconds / 1000, rounded down
  int days = 1;
  double distanceKm = 50;
  std::vector<TransitTarget> targets;
  bool simultaneous = false;
  int windowMinutes = 60;  // -1 stands for 0
  bool unlimitedDistance = false;
  int stationCount = 0;  // the page's distinct-station count
};

// What a job found: pass groups (one prediction, or a " (TLE)" prediction
// followed by its " (OEM)" twin) outside simultaneous mode, common windows
// in it; the other list stays empty.
struct TransitSearchResult {
  std::vector<std::vector<StationTransitPrediction>> passGroups;
  std::vector<CommonTransitWindow> commonWindows;
};

// The request of the page's entries and settings; each element set becomes
// its three lines joined by "\n".
TransitSearchRequest buildTransitSearchRequest(const std::vector<StationEntry>& stations, int days, int stationCount,
                                               bool simultaneous, int windowMinutes,
                                               const base::DateTime& rangeStart, double latitude, double longitude,
                                               double distanceKm, const std::vector<TransitTarget>& targets,
                                               bool unlimitedDistance);

// The cache key of a request: the JSON text of [["common-location-window-v2",
// minutes] (simultaneous only), stations, range start, days, target indexes,
// simultaneous, unlimited distance (false outside simultaneous mode), station
// count, and [latitude, longitude, distance] unless the distance is
// unlimited].
std::string transitSearchKey(const TransitSearchRequest& request);

// The job itself, on the worker's thread: the pass groups of the stations,
// or in simultaneous mode the common windows of the element-set group and
// of the ephemeris group when there is one, by base time. Throws
// TleFormatError for an element-set text that does not read, and
// TransitSearchStopped when `stop` is requested while it runs.
TransitSearchResult runTransitSearchJob(const TransitSearchRequest& request, const std::stop_token& stop = {});

// The common windows of one ordered station group over the request's range,
// distance and targets, labelled `sourceLabel`; stops as the job does.
std::vector<CommonTransitWindow> runCommonWindowSearch(const TransitSearchRequest& request,
                                                       std::vector<StationSearchContext>& stations,
                                                       const std::string& sourceLabel,
                                                       const std::stop_token& stop = {});

// Whether the page searches for common windows: its option is on and it has
// more than one distinct station.
bool simultaneousModeActive(bool simultaneousOption, int distinctStationCount);

// The worker's time limit of a request in seconds: 300 with unlimited
// distance, else 90 in simultaneous mode, else 12.
int transitSearchTimeLimitSeconds(const TransitSearchRequest& request);

}  // namespace orvane::aerospace
