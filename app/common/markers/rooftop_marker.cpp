/*
 * Asks the check held in markersGeodataPort whether a point stands on a marker, and splits a
 * rooftop hit into a height above ground or a sea-level elevation.
 */
#include "common/markers/rooftop_marker.h"

#include <stdexcept>
#include <utility>

#include "common/markers/ports.h"

namespace orvane::common::inline markers {

QCoro::Task<bool> pointStandsOnMarker(RooftopMarkerCandidate candidate, GeoPoint point) {
  const auto check = markersGeodataPort.get().pointStandsOnMarker;
  if (!check) throw std::runtime_error("the rooftop check of markers is not available");
  co_return co_await check(std::move(candidate), point);
}

// A hit measured from sea level gives 0 here; rooftopStandingElevation carries its height instead.
double rooftopHeightAboveGround(const std::optional<RooftopMarkerHit>& rooftop) {
  return rooftop && !rooftop->fromSeaLevel ? rooftop->bottomHeight : 0;
}

std::optional<double> rooftopStandingElevation(const std::optional<RooftopMarkerHit>& rooftop) {
  if (!rooftop || !rooftop->fromSeaLevel) return std::nullopt;
  return rooftop->bottomHeight;
}

}  // namespace orvane::common::markers
