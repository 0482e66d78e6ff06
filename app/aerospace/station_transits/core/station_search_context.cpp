/*
 * Holds what a transit search knows about one satellite and remembers costly results so that
 * repeated instants are not computed again. An instant first selects an element set, the set
 * selects a propagator, and the propagator yields the ground point. Ground points and zone models
 * have separate memos, each trimmed to the same limit after a lookup. The lookups fill these
 * memos, which is why they take a context they can change.
 */
#include "aerospace/station_transits/core/station_search_context.h"

#include <algorithm>
#include <cmath>

#include "aerospace/satellites/core/element_set_pick.h"
#include "aerospace/satellites/core/transit_centre_point.h"
#include "aerospace/station_transits/core/transit_plane_geometry.h"

namespace orvane::aerospace {

StationSearchContext makeStationSearchContext(std::string name, TleRecord elementSet, double sizeValue,
                                              std::optional<std::vector<TleRecord>> elementSets) {
  StationSearchContext context;
  context.name = std::move(name);
  context.elementSet = std::move(elementSet);
  context.sizeValue = sizeValue;
  context.elementSets = std::move(elementSets);
  return context;
}

const TleRecord& elementSetForTime(const StationSearchContext& context, const base::DateTime& instant) {
  // An empty series counts as no series, so the picker is never handed an empty list.
  if (context.elementSets && !context.elementSets->empty()) return pickElementSetForTime(*context.elementSets, instant);
  return context.elementSet;
}

SatelliteTracker& trackerForTime(StationSearchContext& context, const base::DateTime& instant) {
  const TleRecord& set = elementSetForTime(context, instant);
  // The key is the text of both element lines, so instants that pick the same set share one
  // propagator instead of initialising it again.
  auto key = std::make_pair(set.line1, set.line2);
  auto found = context.trackerMemo.find(key);
  if (found == context.trackerMemo.end()) {
    found = context.trackerMemo.emplace(std::move(key), initOrbitPropagator(set)).first;
  }
  return found->second;
}

std::optional<LatLngPair> cachedGroundPoint(StationSearchContext& context, TransitTarget target,
                                            const base::DateTime& instant) {
  // Time is keyed in whole milliseconds, so two instants within the same millisecond share the
  // answer computed for the first.
  const GroundPointKey key{target, instant.millisecondsSinceEpoch()};
  std::optional<LatLngPair> answer;
  // A null pointer means the question is new, while a stored empty optional means it was asked and
  // had no answer. Failures are therefore remembered too.
  if (const auto* memoised = context.groundPointMemo.find(key)) {
    answer = *memoised;
  } else {
    const std::optional<TransitCentrePoint> centre =
        transitCentrePointAt(trackerForTime(context, instant), target, instant);
    if (centre) answer = LatLngPair{centre->point.latitude, centre->point.longitude};
    context.groundPointMemo.insert(key, answer);
  }
  // The answer is already a copy, so it stays valid even if trimming drops its entry.
  context.groundPointMemo.trimTo(kSearchMemoLimit);
  return answer;
}

std::optional<TransitZoneModel> cachedZoneModel(StationSearchContext& context, TransitTarget target,
                                                const base::DateTime& instant,
                                                const LocalTangentProjection& projection,
                                                std::optional<double> distanceLimitKm) {
  // The projection's origin and the distance limit belong in the key, because they are inputs of
  // the model along with the target and time.
  const ZoneModelKey key{target, instant.millisecondsSinceEpoch(), projection.originLatitude,
                         projection.originLongitude, distanceLimitKm};
  std::optional<TransitZoneModel> answer;
  if (const auto* memoised = context.zoneModelMemo.find(key)) {
    answer = *memoised;
  } else {
    answer = transitZoneModel(context, target, instant, projection, distanceLimitKm);
    context.zoneModelMemo.insert(key, answer);
  }
  context.zoneModelMemo.trimTo(kSearchMemoLimit);
  return answer;
}

// Longitudes need no wrapping, because the squared sine of half the difference repeats every 360
// degrees: 179 and -179 count as 2 degrees apart.
double haversineDistanceKm(double latitude1, double longitude1, double latitude2, double longitude2) {
  constexpr double kRadiansPerDegree = 0.017453292519943295;
  const double phi1 = latitude1 * kRadiansPerDegree;
  const double phi2 = latitude2 * kRadiansPerDegree;
  const double dPhi = phi2 - phi1;
  const double dLambda = (longitude2 - longitude1) * kRadiansPerDegree;
  // Rounding near opposite points could lift the sum above 1, where asin returns NaN.
  const double h = std::clamp(std::sin(dPhi / 2) * std::sin(dPhi / 2) +
                                  std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2),
                              0.0, 1.0);
  // 12742 is twice the 6371 km radius. A quarter circle has h = 0.5, so asin gives pi / 4 and the
  // distance is about 10007.5 km.
  return 12742.0 * std::asin(std::sqrt(h));
}

}  // namespace orvane::aerospace
