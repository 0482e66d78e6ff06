#include "astronomy/time_zones/zone_boundary_ring.h"

#include <stdexcept>
#include <string>

namespace orvane::astro {

bool ringContainsPoint(const ZoneBoundaryRing& ring, double latitude, double longitude) {
  const std::span<const double> v = ring.latLngs;
  const std::size_t n = v.size();
  if (n < 2 || n % 2 != 0) {
    throw std::out_of_range("zone boundary ring has " + std::to_string(n) +
                            " values; it needs a positive, even count");
  }
  // The west shift and the order of operations below are part of the test's
  // definition: the generator checks its rings with the same arithmetic, so
  // both must agree bit for bit on points near an edge.
  constexpr double kCrossingShift = 0.0001;
  bool inside = false;
  double previousLat = v[n - 2];
  double previousLng = v[n - 1];
  for (std::size_t i = 0; i < n; i += 2) {
    const double lat = v[i];
    const double lng = v[i + 1];
    // Strict on both ends, so a horizontal edge never counts and the divisor
    // below is never zero; NaN makes both comparisons false.
    if ((lat > latitude) != (previousLat > latitude)) {
      const double crossing = (previousLng - lng) * (latitude - lat) / (previousLat - lat) + lng - kCrossingShift;
      if (longitude < crossing) inside = !inside;
    }
    previousLat = lat;
    previousLng = lng;
  }
  return inside;
}

}  // namespace orvane::astro
