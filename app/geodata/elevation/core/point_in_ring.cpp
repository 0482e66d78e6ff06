/*
 * Counts the ring edges that lie at or above a point on its own longitude, and calls the point
 * inside when that count is odd.
 */
#include "geodata/elevation/core/point_in_ring.h"

#include <algorithm>

namespace orvane::geodata {

bool pointInPolygon(std::span<const common::GeoPoint> ring, double lat, double lng) {
  if (ring.size() < 3) return false;
  bool inside = false;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    const common::GeoPoint& p = ring[i];
    const common::GeoPoint& q = ring[i + 1];
    // Every comparison with a NaN is false, so such an edge never counts.
    const bool spans = std::min(p.longitude, q.longitude) < lng && lng <= std::max(p.longitude, q.longitude);
    // The west end is excluded and the east end included, so a vertex where two edges run on
    // eastward counts once, not twice.
    if (!spans || !(lat <= std::max(p.latitude, q.latitude)) || p.longitude == q.longitude) continue;
    if (p.latitude == q.latitude ||
        lat <= (lng - p.longitude) * (q.latitude - p.latitude) / (q.longitude - p.longitude) + p.latitude) {
      inside = !inside;
    }
  }
  return inside;
}

}  // namespace orvane::geodata
