#include "map/overlays/rocket_fifteen_degree_ring.h"

#include "map/overlays/core/rocket_transit_geometry.h"
#include "map/state/home_map_items.h"

namespace orvane::map {

void updateFifteenDegreeRing(const std::optional<RocketGroundState>& rocket, std::uint32_t colour) {
  // Below 2 km the ring would hug the pad and tell nothing.
  if (!rocket || !(rocket->altitudeKm > 2)) {
    homeMapItems().removeOverlayShapes(kRocketFifteenRingOwner);
    return;
  }
  const auto ring = fifteenDegreeRing(rocket->latitude, rocket->longitude, rocket->altitudeKm);
  homeMapItems().setOverlayShapes(kRocketFifteenRingOwner, fifteenDegreeRingDashes(ring, colour), {});
}

}  // namespace orvane::map
