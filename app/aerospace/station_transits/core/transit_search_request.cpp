/*
 * Turns the page's stations and settings into a plain-data request, derives a cache key and a time
 * limit from it, and runs the search it describes. The builder writes each element set as text and
 * the job parses that text again, so the three-line form is the contract between the two. Outside
 * simultaneous mode the job hands the request to the pass prediction. In that mode it sorts the
 * stations by the source in their name into two ordered maps keyed by catalogue number, searches
 * each resulting group for common windows and merges the windows by base time.
 */
#include "aerospace/station_transits/core/transit_search_request.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/station_transits/core/common_window_search.h"
#include "aerospace/station_transits/core/station_transit_passes.h"

namespace orvane::aerospace {

namespace {

// This text goes into the cache key as well as to parseTle, so a change of layout here changes the
// keys too.
std::string threeLineText(const TleRecord& record) { return record.name + "\n" + record.line1 + "\n" + record.line2; }

// Contexts by catalogue number in first-seen order; a later station with the
// same number replaces the earlier one in place.
using ContextMap = std::vector<std::pair<std::int64_t, StationSearchContext>>;

// Stations numbered 5, 7, 5 end up in the order 5, 7, with the third station's context in the
// first place.
void putContext(ContextMap& map, StationSearchContext context) {
  // Read before the context is moved from below.
  const std::int64_t number = tleCatalogNumber(context.elementSet);
  const auto found = std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first == number; });
  if (found != map.end()) {
    found->second = std::move(context);
  } else {
    map.emplace_back(number, std::move(context));
  }
}

// A station without a series passes nullopt on, which stays distinct from a series that is present
// but empty.
StationSearchContext contextOf(const TransitSearchStation& station) {
  std::optional<std::vector<TleRecord>> sets;
  if (station.elementSetTexts) {
    sets.emplace();
    for (const std::string& text : *station.elementSetTexts) sets->push_back(parseTle(text));
  }
  return makeStationSearchContext(station.name, parseTle(station.elementSetText), station.sizeValue, std::move(sets));
}

}  // namespace

TransitSearchRequest buildTransitSearchRequest(const std::vector<StationEntry>& stations, int days, int stationCount,
                                               bool simultaneous, int windowMinutes,
                                               const base::DateTime& rangeStart, double latitude, double longitude,
                                               double distanceKm, const std::vector<TransitTarget>& targets,
                                               bool unlimitedDistance) {
  TransitSearchRequest request;
  for (const StationEntry& entry : stations) {
    TransitSearchStation station{entry.name, threeLineText(entry.elements), entry.sizeKm, std::nullopt};
    if (entry.elementSets) {
      station.elementSetTexts.emplace();
      for (const TleRecord& set : *entry.elementSets) station.elementSetTexts->push_back(threeLineText(set));
    }
    request.stations.push_back(std::move(station));
  }
  request.observerLatitude = latitude;
  request.observerLongitude = longitude;
  const std::int64_t micros = rangeStart.microsecondsSinceEpoch();
  // Integer division truncates toward zero, so instants before 1970 need their own branch to round
  // down: -1500 gives -((1500 + 999) / 1000) = -2, where plain division would give -1, and -2000
  // stays at -2.
  request.rangeStartMs = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
  request.days = days;
  request.distanceKm = distanceKm;
  request.targets = targets;
  request.simultaneous = simultaneous;
  request.windowMinutes = windowMinutes;
  request.unlimitedDistance = unlimitedDistance;
  request.stationCount = stationCount;
  return request;
}

std::string transitSearchKey(const TransitSearchRequest& request) {
  nlohmann::json key = nlohmann::json::array();
  // Outside simultaneous mode the window length is left out, so requests that differ only in
  // windowMinutes share a key.
  if (request.simultaneous) key.push_back({"common-location-window-v2", request.windowMinutes});
  nlohmann::json stations = nlohmann::json::array();
  for (const TransitSearchStation& station : request.stations) {
    // A missing series is written as null and an empty one as [], so the two give different keys.
    stations.push_back({station.name, station.elementSetText, station.sizeValue,
                        station.elementSetTexts ? nlohmann::json(*station.elementSetTexts) : nlohmann::json()});
  }
  key.push_back(std::move(stations));
  key.push_back(request.rangeStartMs);
  key.push_back(request.days);
  nlohmann::json targets = nlohmann::json::array();
  // The order of the targets counts: the same targets listed differently give another key.
  for (const TransitTarget target : request.targets) targets.push_back(static_cast<int>(target));
  key.push_back(std::move(targets));
  key.push_back(request.simultaneous);
  // With the distance unlimited in simultaneous mode the key does not depend on the observer's
  // position or on distanceKm.
  const bool unlimited = request.simultaneous && request.unlimitedDistance;
  key.push_back(unlimited);
  key.push_back(request.stationCount);
  if (!unlimited) key.push_back({request.observerLatitude, request.observerLongitude, request.distanceKm});
  return key.dump();
}

std::vector<CommonTransitWindow> runCommonWindowSearch(const TransitSearchRequest& request,
                                                       std::vector<StationSearchContext>& stations,
                                                       const std::string& sourceLabel, const std::stop_token& stop) {
  const base::DateTime rangeStart = base::DateTime::fromMillisecondsSinceEpoch(request.rangeStartMs, true);
  // No limit is expressed as nullopt, and distanceKm is then ignored.
  const std::optional<double> limit =
      request.unlimitedDistance ? std::nullopt : std::optional<double>(request.distanceKm);
  const base::Duration window = base::Duration::minutes(request.windowMinutes == -1 ? 0 : request.windowMinutes);
  return findCommonTransitWindows(request.days, window, limit, stations, sourceLabel, rangeStart,
                                  request.observerLatitude, request.observerLongitude, request.targets, stop);
}

TransitSearchResult runTransitSearchJob(const TransitSearchRequest& request, const std::stop_token& stop) {
  // A job already stopped before it starts ends here, before any element set is parsed.
  throwIfTransitSearchStopped(stop);
  if (!request.simultaneous) return {predictStationPasses(request, stop), {}};
  ContextMap elementSetMap;
  ContextMap ephemerisMap;
  for (const TransitSearchStation& station : request.stations) {
    StationSearchContext context = contextOf(station);
    const StationNameParts parts = splitStationName(station.name);
    // Any source other than "OEM" puts the station in the element-set group.
    putContext(parts.source == "OEM" ? ephemerisMap : elementSetMap, std::move(context));
  }
  // Every distinct station needs an element set of its own: with a stationCount of 3 and only two
  // catalogue numbers here, the result is empty, even if the third station has an ephemeris.
  if (elementSetMap.size() != static_cast<std::size_t>(request.stationCount)) return {};
  std::vector<StationSearchContext> group;
  // Entries are copied because the search takes its group by mutable reference and elementSetMap
  // is read again for the mixed group.
  for (const auto& entry : elementSetMap) group.push_back(entry.second);
  std::vector<CommonTransitWindow> windows = runCommonWindowSearch(request, group, "TLE", stop);
  if (!ephemerisMap.empty()) {
    std::vector<StationSearchContext> mixed;
    // The mixed group follows the order of the element-set group and takes a station's ephemeris
    // context where one has the same number, else its element-set context.
    for (const auto& [number, context] : elementSetMap) {
      const auto twin =
          std::find_if(ephemerisMap.begin(), ephemerisMap.end(), [&](const auto& e) { return e.first == number; });
      mixed.push_back(twin != ephemerisMap.end() ? twin->second : context);
    }
    // With two stations, two ephemeris twins give "OEM" and a single one gives "OEM/TLE".
    const std::string label = ephemerisMap.size() == elementSetMap.size() ? "OEM" : "OEM/TLE";
    std::vector<CommonTransitWindow> more = runCommonWindowSearch(request, mixed, label, stop);
    windows.insert(windows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  // The sort is stable, so at equal base times the "TLE" windows, inserted first, stay ahead of
  // those of the mixed group.
  std::stable_sort(windows.begin(), windows.end(), [](const CommonTransitWindow& a, const CommonTransitWindow& b) {
    return a.baseTime.isBefore(b.baseTime);
  });
  return {{}, std::move(windows)};
}

bool simultaneousModeActive(bool simultaneousOption, int distinctStationCount) {
  return simultaneousOption && distinctStationCount > 1;
}

int transitSearchTimeLimitSeconds(const TransitSearchRequest& request) {
  // Tested first and on its own, so the flag gives 300 even when simultaneous is off.
  if (request.unlimitedDistance) return 300;
  return request.simultaneous ? 90 : 12;
}

}  // namespace orvane::aerospace
