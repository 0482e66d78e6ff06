#include "aerospace/corridors/core/corridor_pair_index.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_local_frame.h"
#include "aerospace/corridors/core/corridor_site_analysis.h"
#include "base/angle_math.h"

namespace orvane::aerospace {
namespace {

constexpr double kKmPerDegree = kCorridorEarthRadiusKm * std::numbers::pi / 180;
constexpr double kMaxPairKm = 8;
constexpr double kOnCorridorKm = 2;
constexpr double kMinSegmentSquaredKm = 0.001;
// The closest point c of a pair to a section lies between the pair's centres
// in the section's local frame, a rotation (with a reflection) of its
// equirectangular x and y; |x| and |y| of c are at most |c|, which is at most
// 2 km times the square root of 2. The reach adds room for rounding.
constexpr double kReachKm = kOnCorridorKm * std::numbers::sqrt2 + 0.01;
constexpr double kReachDegrees = kReachKm / kKmPerDegree;
// Longitude differences are taken as they are only well clear of the wrap at
// 180 degrees; beyond, no pair is skipped on its longitudes.
constexpr double kUnwrappedDegrees = 179;

// Whether [low, high] (degrees from the section) comes within the reach of
// 0 (km at `kmPerDegree`).
bool reaches(double low, double high, double kmPerDegree) {
  return low * kmPerDegree <= kReachKm && high * kmPerDegree >= -kReachKm;
}

}  // namespace

CorridorPairIndex::CorridorPairIndex(const CorridorResult& corridor) {
  for (const CorridorSectionPair pair : corridorSectionPairs(corridor)) {
    const auto [minLat, maxLat] = std::minmax(pair.earlier.latitude, pair.later.latitude);
    const auto [minLon, maxLon] = std::minmax(pair.earlier.longitude, pair.later.longitude);
    if (corridorDistanceKm(pair.earlier.latitude, pair.earlier.longitude, pair.later.latitude, pair.later.longitude) >
        kMaxPairKm) {
      continue;
    }
    ordered_.push_back({&pair.earlier, &pair.later, minLat, maxLat, minLon, maxLon});
    widestLatitudeSpan_ = std::max(widestLatitudeSpan_, maxLat - minLat);
    minLatitude_ = std::min(minLatitude_, minLat);
    maxLatitude_ = std::max(maxLatitude_, maxLat);
    minLongitude_ = std::min(minLongitude_, minLon);
    maxLongitude_ = std::max(maxLongitude_, maxLon);
  }
  entries_ = ordered_;
  std::sort(entries_.begin(), entries_.end(),
            [](const ClosePair& a, const ClosePair& b) { return a.minLatitude < b.minLatitude; });
}

double kmPerDegreeEastAt(double latitude) { return kKmPerDegree * std::cos(base::toRadians(latitude)); }

bool CorridorPairIndex::carries(const CorridorSection& s) const {
  if (entries_.empty()) return false;
  if (minLatitude_ > s.latitude + kReachDegrees || maxLatitude_ < s.latitude - kReachDegrees) return false;
  return carries(s, kmPerDegreeEastAt(s.latitude));
}

bool CorridorPairIndex::carries(const CorridorSection& s, double kmPerDegreeEast) const {
  if (entries_.empty()) return false;
  if (minLatitude_ > s.latitude + kReachDegrees || maxLatitude_ < s.latitude - kReachDegrees) return false;
  const auto unwrapped = [&](double low, double high) {
    return std::max(high, s.longitude) - std::min(low, s.longitude) < kUnwrappedDegrees;
  };
  if (unwrapped(minLongitude_, maxLongitude_) &&
      !reaches(minLongitude_ - s.longitude, maxLongitude_ - s.longitude, kmPerDegreeEast)) {
    return false;
  }
  std::optional<CorridorLocalFrame> frame;  // made for the first pair that needs it
  const double lowest = s.latitude - kReachDegrees - widestLatitudeSpan_;
  auto e = std::lower_bound(entries_.begin(), entries_.end(), lowest,
                            [](const ClosePair& entry, double latitude) { return entry.minLatitude < latitude; });
  for (; e != entries_.end() && e->minLatitude <= s.latitude + kReachDegrees; ++e) {
    if (e->maxLatitude < s.latitude - kReachDegrees) continue;
    if (unwrapped(e->minLongitude, e->maxLongitude) &&
        !reaches(e->minLongitude - s.longitude, e->maxLongitude - s.longitude, kmPerDegreeEast)) {
      continue;
    }
    const CorridorSection& p = *e->earlier;
    const CorridorSection& q = *e->later;
    if (!sectionsCompatible(p, s) || !sectionsCompatible(q, s)) continue;
    if (!frame) frame.emplace(s);
    const CorridorLocalOffset a = frame->offsetOf(p.latitude, p.longitude);
    const CorridorLocalOffset b = frame->offsetOf(q.latitude, q.longitude);
    const double dAlong = b.along - a.along, dCross = b.cross - a.cross;
    const double length2 = dAlong * dAlong + dCross * dCross;
    if (length2 < kMinSegmentSquaredKm) continue;  // too short to give a direction
    const double v = std::clamp(-(a.along * dAlong + a.cross * dCross) / length2, 0.0, 1.0);
    if (std::abs(a.along + v * dAlong) <= kOnCorridorKm && std::abs(a.cross + v * dCross) <= kOnCorridorKm) return true;
  }
  return false;
}

}  // namespace orvane::aerospace
