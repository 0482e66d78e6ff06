/*
 * Forwards the standing check to the function held by markersGeodataPort, and splits a rooftop's
 * one height by its reference, so that it counts either above the ground or above sea level, not
 * both.
 */
#include "common/markers/camera_marker_candidate.h"

#include <stdexcept>
#include <utility>

#include "common/markers/ports.h"

namespace orvane::common::inline markers {

QCoro::Task<bool> standsOnCameraMarker(CameraMarkerCandidate candidate, GeoPoint point) {
  const auto check = markersGeodataPort.get().standsOnCameraMarker;
  // Thrown inside the coroutine, so it reaches the caller on awaiting the task.
  if (!check) throw std::runtime_error("the rooftop check of markers is not available");
  co_return co_await check(std::move(candidate), point);
}

double rooftopHeightAboveGround(const std::optional<CameraMarkerHit>& rooftop) {
  return rooftop && !rooftop->heightIsElevation ? rooftop->height : 0;
}

std::optional<double> rooftopStandingElevation(const std::optional<CameraMarkerHit>& rooftop) {
  if (!rooftop || !rooftop->heightIsElevation) return std::nullopt;
  return rooftop->height;
}

}  // namespace orvane::common::markers
