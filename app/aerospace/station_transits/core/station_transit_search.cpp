/*
 * Finds when a satellite crosses, or nearly crosses, a sky target as seen from one ground site.
 * predictStationTransits builds a tracker for each query and runs predictTrackerTransits on it for
 * each target, then merges, sorts and cuts the results. The tracker search takes coarse passes,
 * samples the angular separation along them, and hands dips under transitSearchThreshold to
 * kStationTransitEngine for refinement. keepTransitPrediction merges near-duplicates as they
 * arrive, so neighbouring samples or overlapping pass windows do not report one event twice.
 */
#include "aerospace/station_transits/core/station_transit_search.h"

#include <algorithm>
#include <cmath>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/station_transits/core/transit_search_stopped.h"
#include "base/angle_math.h"

namespace orvane::aerospace {

namespace {

constexpr double kSampleStepMs = 5000;
constexpr double kPassMarginMs = 45'000;
constexpr double kRefineHalfWindowMs = 8000;

base::DateTime instantOfMillis(double ms) {
  // Floor rounds towards the past on both sides of the epoch: 1000.6 becomes 1000 and -0.5 becomes
  // -1.
  return base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(std::floor(ms)), true);
}

double separationAtMillis(SatelliteTracker& tracker, const ObserverSite& site, const astro::Observer& observer,
                          TransitTarget target, double ms) {
  return separationAt(tracker, site, observer, target, instantOfMillis(ms));
}

}  // namespace

double transitSearchThreshold(double rangeKm, double distanceLimitKm) {
  // The negated test sends a NaN range here along with zero and negative ones.
  if (!(rangeKm > 0)) return 2.5;
  // The limit is turned into an angle at the spacecraft's range, plus 1.5 degrees of slack: 80 km
  // at 400 km gives asin(0.2), about 11.5, so 13.0 degrees. Capping the ratio at 0.95 keeps asin
  // in its domain when the limit exceeds the range.
  const double tau = base::toDegrees(std::asin(std::min(std::max(distanceLimitKm / rangeKm, 0.0), 0.95))) + 1.5;
  return std::clamp(tau, 2.5, 75.0);
}

int transitSearchRevolutions(long long wholeDays) {
  // The extra day covers the part of a day that the caller's integer division drops: 7 whole days
  // give 17 * 8 + 2 = 138 revolutions.
  return static_cast<int>(std::max<long long>(17 * (wholeDays + 1), 2) + 2);
}

void keepTransitPrediction(std::vector<StationTransitPrediction>& found, StationTransitPrediction p) {
  // Only the first neighbour found is compared, and it is replaced in place, so the list need not
  // stay in time order.
  const auto near = std::find_if(found.begin(), found.end(), [&](const StationTransitPrediction& q) {
    return q.target == p.target && std::abs(q.time.difference(p.time).inMicroseconds()) < 300'000'000LL;
  });
  if (near == found.end()) {
    found.push_back(std::move(p));
  } else if (p.outsideKm < near->outsideKm) {
    *near = std::move(p);
  }
}

base::DateTime transitSampleInstant(double milliseconds) {
  return base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(std::llround(milliseconds)), true);
}

std::int64_t transitQueryCatalogNumber(const StationTransitQuery& query) { return tleCatalogNumber(query.elements); }

bool outsideTransitWindow(double milliseconds, double fromMilliseconds, double toMilliseconds) {
  // The negated range test makes a NaN instant count as outside.
  return !(milliseconds >= fromMilliseconds && milliseconds <= toMilliseconds);
}

std::vector<StationTransitPrediction> predictTrackerTransits(SatelliteTracker& tracker, const ObserverSite& site,
                                                             const astro::Observer& observer,
                                                             const base::DateTime& start, const base::DateTime& end,
                                                             double sizeKm, double distanceLimitKm,
                                                             const std::string& name, TransitTarget target) {
  // Division drops the part day, so 36 hours count as 1; an end at or before the start counts as
  // 0.
  const long long days = start.isBefore(end) ? end.difference(start).inMicroseconds() / 86'400'000'000LL : 0;
  std::vector<int> offsets(static_cast<std::size_t>(transitSearchRevolutions(days)));
  for (std::size_t i = 0; i < offsets.size(); ++i) offsets[i] = static_cast<int>(i);
  const std::vector<SatellitePass> passes = predictSatellitePasses(tracker, start, site, offsets);

  std::vector<StationTransitPrediction> found;
  for (const SatellitePass& pass : passes) {
    if (pass.end.isBefore(start) || pass.start.isAfter(end)) continue;
    // The pass is widened by its margin, then clipped to the requested window, so sampling starts
    // no earlier than the request.
    const double from = std::max(static_cast<double>(start.millisecondsSinceEpoch()),
                                 static_cast<double>(pass.start.millisecondsSinceEpoch()) - kPassMarginMs);
    const double to = std::min(static_cast<double>(end.millisecondsSinceEpoch()),
                               static_cast<double>(pass.end.millisecondsSinceEpoch()) + kPassMarginMs);
    if (!(from < to)) continue;
    double previous = separationAtMillis(tracker, site, observer, target, from);
    // Three samples are needed to see a dip, so a window shorter than 10 s never enters the loop.
    double currentMs = from + kSampleStepMs;
    double current = separationAtMillis(tracker, site, observer, target, currentMs);
    for (double nextMs = currentMs + kSampleStepMs; nextMs <= to; nextMs += kSampleStepMs) {
      const double next = separationAtMillis(tracker, site, observer, target, nextMs);
      const double range = satelliteLookAngles(tracker, instantOfMillis(currentMs), site).rangeKm;
      // Equal neighbours count as a minimum, so samples 3, 2, 2, 3 qualify twice;
      // keepTransitPrediction then merges the two results.
      if (!(previous < current) && !(current > next) && !(current > transitSearchThreshold(range, distanceLimitKm))) {
        // The true minimum lies within one 5 s step of the middle sample, so 8 s each way encloses
        // it with 3 s to spare.
        const base::DateTime refined = kStationTransitEngine.findClosestApproachTime(
            tracker, site, observer, target, instantOfMillis(currentMs - kRefineHalfWindowMs),
            instantOfMillis(currentMs + kRefineHalfWindowMs));
        StationTransitPrediction p =
            kStationTransitEngine.buildStationTransitPrediction(observer, site, tracker, name, target, sizeKm, refined);
        // The first test keeps a crossing on the path whatever the distance limit, allowing for
        // rounding. The body must be above the horizon, while the spacecraft may be down to nearly
        // 5 degrees below it.
        if ((p.outsideKm <= 1e-6 || p.outsideKm <= distanceLimitKm) && p.bodyAltitudeDeg > 0 && p.satelliteElevationDeg > -5) {
          keepTransitPrediction(found, std::move(p));
        }
      }
      previous = current;
      current = next;
      currentMs = nextMs;
    }
    // The cap is tested between passes, so the pass that reaches 16 is still finished and the
    // result can exceed 16.
    if (found.size() >= 16) break;
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const StationTransitPrediction& a, const StationTransitPrediction& b) { return a.time < b.time; });
  return found;
}

std::vector<StationTransitPrediction> predictStationTransits(int days, const std::vector<StationTransitQuery>& queries,
                                                             const base::DateTime& start, double lat, double lng,
                                                             double distanceLimitKm,
                                                             const std::vector<TransitTarget>& targets,
                                                             std::size_t maxCount, const std::stop_token& stop) {
  const ObserverSite site{lat, lng, 0};
  const astro::Observer observer = observerAt(lat, lng);
  const base::DateTime from = start.toUtc();
  const base::DateTime to = from.add(base::Duration::hours(24LL * days));
  std::vector<StationTransitPrediction> all;
  for (const StationTransitQuery& query : queries) {
    SatelliteTracker tracker = initOrbitPropagator(query.elements);
    for (const TransitTarget target : targets) {
      // A stop request is noticed only here, so a running tracker search completes first; the
      // throw discards what was collected.
      throwIfTransitSearchStopped(stop);
      auto found = predictTrackerTransits(tracker, site, observer, from, to, query.sizeKm, distanceLimitKm, query.name,
                                          target);
      all.insert(all.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
  }
  // Stable sorting leaves full ties in query and target order.
  std::stable_sort(all.begin(), all.end(), [](const StationTransitPrediction& a, const StationTransitPrediction& b) {
    if (a.time != b.time) return a.time < b.time;
    return a.outsideKm < b.outsideKm;
  });
  // Cutting after the sort keeps the earliest transits over all queries, not those of the first
  // query.
  if (all.size() > maxCount) all.resize(maxCount);
  return all;
}

}  // namespace orvane::aerospace
