/*
 * Turns a search request into groups of predicted transits. Stations with a series of element sets
 * are searched one by one as the request is read, while those with a single set are collected and
 * searched together afterwards. Both kinds of result go into one list, which is finally sorted by
 * time and paired into groups. A stop request is noticed at the checks between searches and leaves
 * by exception, so no partial list is returned.
 */
#include "aerospace/station_transits/core/station_transit_passes.h"

#include <algorithm>
#include <cstdlib>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/satellite_now_state.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/station_transits/core/station_transit_search.h"

namespace orvane::aerospace {

namespace {

constexpr std::size_t kMaxPredictions = 8;
constexpr std::int64_t kTwinMs = 10 * 60 * 1000;

// The order matters before a cut to kMaxPredictions: earlier predictions win, and at the same
// moment the one nearer the path comes first.
void sortInPredictionOrder(std::vector<StationTransitPrediction>& predictions) {
  std::stable_sort(predictions.begin(), predictions.end(),
                   [](const StationTransitPrediction& a, const StationTransitPrediction& b) {
                     if (!a.time.isAtSameMomentAs(b.time)) return a.time.isBefore(b.time);
                     return a.outsideKm < b.outsideKm;
                   });
}

}  // namespace

std::vector<std::vector<StationTransitPrediction>> predictStationPasses(const TransitSearchRequest& request,
                                                                        const std::stop_token& stop) {
  const base::DateTime rangeStart = base::DateTime::fromMillisecondsSinceEpoch(request.rangeStartMs, true);
  std::vector<StationTransitQuery> plain;
  std::vector<StationTransitPrediction> predictions;
  for (const TransitSearchStation& station : request.stations) {
    throwIfTransitSearchStopped(stop);
    if (!station.elementSetTexts || station.elementSetTexts->empty()) {
      // The text is parsed here, before the joint search, so a malformed single set throws before
      // that search begins.
      plain.push_back({station.name, parseTle(station.elementSetText), station.sizeValue});
      continue;
    }
    std::vector<TleRecord> sets;
    for (const std::string& text : *station.elementSetTexts) sets.push_back(parseTle(text));
    std::vector<StationTransitPrediction> found =
        predictOverElementSets(request.days, std::move(sets), rangeStart, station.name, request.targets,
                               request.observerLatitude, request.observerLongitude, station.sizeValue,
                               request.distanceKm, stop);
    // The limit of 8 holds for each series and for the joint search separately, so the combined
    // list can be longer.
    predictions.insert(predictions.end(), found.begin(), found.end());
  }
  if (!plain.empty()) {
    throwIfTransitSearchStopped(stop);
    std::vector<StationTransitPrediction> found =
        predictStationTransits(request.days, plain, rangeStart, request.observerLatitude, request.observerLongitude,
                               request.distanceKm, request.targets, kMaxPredictions, stop);
    predictions.insert(predictions.end(), found.begin(), found.end());
  }
  return pairTleAndOemPredictions(std::move(predictions));
}

std::vector<StationTransitPrediction> predictOverElementSets(int days, std::vector<TleRecord> elementSets,
                                                             const base::DateTime& rangeStart, const std::string& name,
                                                             const std::vector<TransitTarget>& targets,
                                                             double latitude, double longitude, double sizeValue,
                                                             double distanceLimitKm, const std::stop_token& stop) {
  if (elementSets.empty()) return {};
  const astro::Observer observer = observerAt(latitude, longitude);
  const ObserverSite site = siteAt(latitude, longitude);
  const base::DateTime rangeEnd = rangeStart.add(base::Duration::days(days));
  // The windows below take each set's end from its successor's epoch, so they rely on this
  // ascending order.
  std::stable_sort(elementSets.begin(), elementSets.end(), [](const TleRecord& a, const TleRecord& b) {
    return elementSetEpoch(a).isBefore(elementSetEpoch(b));
  });
  std::vector<StationTransitPrediction> predictions;
  for (std::size_t j = 0; j < elementSets.size(); ++j) {
    const base::DateTime epoch = elementSetEpoch(elementSets[j]);
    // The first set also covers the time before its own epoch. With a range of days 0 to 10 and
    // epochs at days 2, 5 and 8, the windows are 0 to 5, 5 to 8 and 8 to 10.
    const base::DateTime start = j == 0 || epoch.isBefore(rangeStart) ? rangeStart : epoch;
    base::DateTime end = rangeEnd;
    if (j + 1 < elementSets.size()) {
      const base::DateTime next = elementSetEpoch(elementSets[j + 1]);
      if (next.isBefore(rangeEnd)) end = next;
    }
    // The window is empty when the next set is already in force at the range's start, or when a
    // later set begins at or after its end. Skipping it here also avoids making a tracker for it.
    if (!start.isBefore(end)) continue;
    SatelliteTracker tracker = initOrbitPropagator(elementSets[j]);
    for (const TransitTarget target : targets) {
      throwIfTransitSearchStopped(stop);
      std::vector<StationTransitPrediction> found = predictTrackerTransits(
          tracker, site, observer, start.toUtc(), end.toUtc(), sizeValue, distanceLimitKm, name, target);
      predictions.insert(predictions.end(), found.begin(), found.end());
    }
  }
  sortInPredictionOrder(predictions);
  // The cut follows the sort, so the earliest eight remain, not the eight nearest the path.
  if (predictions.size() > kMaxPredictions) predictions.resize(kMaxPredictions);
  return predictions;
}

std::vector<std::vector<StationTransitPrediction>> pairTleAndOemPredictions(
    std::vector<StationTransitPrediction> predictions) {
  std::stable_sort(predictions.begin(), predictions.end(),
                   [](const StationTransitPrediction& a, const StationTransitPrediction& b) {
                     return a.time.isBefore(b.time);
                   });
  const std::string tleSuffix = " (TLE)";
  std::vector<std::optional<std::size_t>> twinOf(predictions.size());
  std::vector<bool> paired(predictions.size(), false);
  // Pairing is greedy in time order: an earlier (TLE) prediction takes its nearest twin first, and
  // `paired` keeps later ones from taking it again.
  for (std::size_t i = 0; i < predictions.size(); ++i) {
    const StationTransitPrediction& p = predictions[i];
    if (!p.name.ends_with(tleSuffix)) continue;
    const std::string twinName = p.name.substr(0, p.name.size() - tleSuffix.size()) + " (OEM)";
    std::optional<std::size_t> best;
    std::int64_t bestMs = 0;
    for (std::size_t k = 0; k < predictions.size(); ++k) {
      const StationTransitPrediction& q = predictions[k];
      if (paired[k] || q.name != twinName || q.target != p.target) continue;
      const std::int64_t ms = std::llabs(q.time.difference(p.time).inMilliseconds());
      // Exactly ten minutes still counts. For a prediction at 12:00, twins at 11:55 and 12:04 are
      // 300000 and 240000 ms away, so the one at 12:04 is chosen.
      if (ms > kTwinMs) continue;
      // On equal differences the later one in the list wins.
      if (!best || ms <= bestMs) {
        best = k;
        bestMs = ms;
      }
    }
    if (best) {
      twinOf[i] = best;
      paired[*best] = true;
    }
  }
  std::vector<std::vector<StationTransitPrediction>> groups;
  for (std::size_t i = 0; i < predictions.size(); ++i) {
    // Only (OEM) entries are ever marked as paired, and they appear inside their twin's group. An
    // unpaired one forms a group of its own.
    if (paired[i]) continue;
    std::vector<StationTransitPrediction> group{predictions[i]};
    if (twinOf[i]) group.push_back(predictions[*twinOf[i]]);
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace orvane::aerospace
