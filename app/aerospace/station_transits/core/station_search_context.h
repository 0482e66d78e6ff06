#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "aerospace/satellites/core/lat_lng_pair.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/core/transit_geodesy.h"
#include "aerospace/satellites/core/transit_target.h"
#include "base/date_time.h"
#include "common/geo/plane_point.h"

namespace orvane::aerospace {

// The local model of one station's transit zone around the point where the
// station is seen exactly on the target's centre: that point, the 2×2
// derivative [a b; e f] of the sky offset per km of ground displacement and
// the sine of the target's angular radius.
// Plane points are km east (x) and north (y) of the projection's origin.
struct TransitZoneModel {
  common::PlanePoint centre;
  double a = 0, b = 0, e = 0, f = 0;
  double radius = 0;
};

// A small map that keeps its keys in insertion order; the searches trim it
// to its newest entries.
template <typename Key, typename Value>
class InsertionOrderedMemo {
 public:
  const Value* find(const Key& key) const {
    for (const auto& entry : entries_) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  const Value& insert(Key key, Value value) { return entries_.emplace_back(std::move(key), std::move(value)).second; }
  // Removes the oldest key when more than `limit` are held (one per call).
  void trimTo(std::size_t limit) {
    if (entries_.size() > limit) entries_.erase(entries_.begin());
  }
  std::size_t size() const { return entries_.size(); }
  bool contains(const Key& key) const { return find(key) != nullptr; }

 private:
  std::vector<std::pair<Key, Value>> entries_;
};

// The memo keys: (target, ms since the epoch) and (target, ms, origin
// latitude, origin longitude, distance limit).
using GroundPointKey = std::pair<TransitTarget, std::int64_t>;
using ZoneModelKey = std::tuple<TransitTarget, std::int64_t, double, double, std::optional<double>>;

// One station of a common-window search with the answers asked of it many
// times during one search job. Made by the job and dropped with it.
struct StationSearchContext {
  std::string name;  // as requested, with its " (TLE)" or " (OEM)" suffix
  TleRecord elementSet;
  double sizeValue = 0.01;
  std::optional<std::vector<TleRecord>> elementSets;  // in the request's order
  // One tracker per element set (keyed by its two lines), never trimmed.
  std::map<std::pair<std::string, std::string>, SatelliteTracker> trackerMemo;
  InsertionOrderedMemo<GroundPointKey, std::optional<LatLngPair>> groundPointMemo;
  InsertionOrderedMemo<ZoneModelKey, std::optional<TransitZoneModel>> zoneModelMemo;
};

// At most this many entries stay in each of the two small memos.
inline constexpr std::size_t kSearchMemoLimit = 16;

// A context over an element set (and its series, if any) with empty memos.
StationSearchContext makeStationSearchContext(std::string name, TleRecord elementSet, double sizeValue,
                                              std::optional<std::vector<TleRecord>> elementSets);

// The element set in force at the instant: of the series when there is one,
// else the context's one set.
const TleRecord& elementSetForTime(const StationSearchContext& context, const base::DateTime& instant);

// The tracker of the set in force at the instant, made on first use.
SatelliteTracker& trackerForTime(StationSearchContext& context, const base::DateTime& instant);

// The ground point from which the station is seen in front of the target's
// centre at the instant (none when there is none), memoised per whole ms.
std::optional<LatLngPair> cachedGroundPoint(StationSearchContext& context, TransitTarget target,
                                            const base::DateTime& instant);

// The zone model of the station's transit at the instant in the
// projection, memoised per (target, ms, origin, limit).
std::optional<TransitZoneModel> cachedZoneModel(StationSearchContext& context, TransitTarget target,
                                                const base::DateTime& instant,
                                                const LocalTangentProjection& projection,
                                                std::optional<double> distanceLimitKm);

// Great-circle distance in km on a sphere of diameter 12742 km.
double haversineDistanceKm(double latitude1, double longitude1, double latitude2, double longitude2);

}  // namespace orvane::aerospace
