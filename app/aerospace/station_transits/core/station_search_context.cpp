#include "aerospace/station_transits/core/station_search_context.h"

#include <algorithm>
#include <cmath>

#include "aerospace/satellites/core/element_set_pick.h"
#include "aerospace/satellites/core/satellite_now_state.h"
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
  if (context.elementSets) {
    for (const TleRecord& set : *context.elementSets) {
      context.seriesEpochs.push_back(elementSetEpoch(set).microsecondsSinceEpoch());
    }
  }
  return context;
}

namespace {

// The place in the series of the set in force at the instant, or
// kSingleElementSet without a series.
std::size_t elementSetIndexForTime(const StationSearchContext& context, const base::DateTime& instant) {
  if (!context.elementSets || context.elementSets->empty()) return kSingleElementSet;
  const std::vector<TleRecord>& sets = *context.elementSets;
  if (context.seriesEpochs.size() != sets.size()) {
    return static_cast<std::size_t>(&pickElementSetForTime(sets, instant) - sets.data());
  }
  // pickElementSetForTime over the epochs read once.
  const std::int64_t at = instant.toUtc().microsecondsSinceEpoch();
  const std::vector<std::int64_t>& epochs = context.seriesEpochs;
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < epochs.size(); ++i) {
    if (epochs[i] <= at && (!best || epochs[i] > epochs[*best])) best = i;
  }
  if (!best) best = static_cast<std::size_t>(std::min_element(epochs.begin(), epochs.end()) - epochs.begin());
  return *best;
}

}  // namespace

const TleRecord& elementSetForTime(const StationSearchContext& context, const base::DateTime& instant) {
  const std::size_t index = elementSetIndexForTime(context, instant);
  return index == kSingleElementSet ? context.elementSet : (*context.elementSets)[index];
}

SatelliteTracker& trackerForTime(StationSearchContext& context, const base::DateTime& instant) {
  const std::size_t index = elementSetIndexForTime(context, instant);
  auto found = context.trackerMemo.find(index);
  if (found == context.trackerMemo.end()) {
    const TleRecord& set = index == kSingleElementSet ? context.elementSet : (*context.elementSets)[index];
    found = context.trackerMemo.emplace(index, initOrbitPropagator(set)).first;
  }
  return found->second;
}

std::optional<LatLngPair> cachedGroundPoint(StationSearchContext& context, TransitTarget target,
                                            const base::DateTime& instant) {
  const GroundPointKey key{target, instant.millisecondsSinceEpoch()};
  std::optional<LatLngPair> answer;
  if (const auto* memoised = context.groundPointMemo.find(key)) {
    answer = *memoised;
  } else {
    const std::optional<TransitCentrePoint> centre =
        transitCentrePointAt(trackerForTime(context, instant), target, instant);
    if (centre) answer = LatLngPair{centre->point.latitude, centre->point.longitude};
    context.groundPointMemo.insert(key, answer);
  }
  context.groundPointMemo.trimTo(kSearchMemoLimit);
  return answer;
}

std::optional<TransitZoneModel> cachedZoneModel(StationSearchContext& context, TransitTarget target,
                                                const base::DateTime& instant,
                                                const LocalTangentProjection& projection,
                                                std::optional<double> distanceLimitKm) {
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

double haversineDistanceKm(double latitude1, double longitude1, double latitude2, double longitude2) {
  constexpr double kRadiansPerDegree = 0.017453292519943295;
  const double phi1 = latitude1 * kRadiansPerDegree;
  const double phi2 = latitude2 * kRadiansPerDegree;
  const double dPhi = phi2 - phi1;
  const double dLambda = (longitude2 - longitude1) * kRadiansPerDegree;
  const double h = std::clamp(std::sin(dPhi / 2) * std::sin(dPhi / 2) +
                                  std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2),
                              0.0, 1.0);
  return 12742.0 * std::asin(std::sqrt(h));
}

}  // namespace orvane::aerospace
