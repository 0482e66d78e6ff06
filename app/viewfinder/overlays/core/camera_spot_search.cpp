/*
 * Prepares a dragged body's request for the shared sky-drag solver by wrapping its direction
 * function and, for an aimed limb, an altitude correction. The circle and box helpers describe
 * where the answer can lie and which terrain covers it; both take the same target and distance.
 */
#include "viewfinder/overlays/core/camera_spot_search.h"

#include "astronomy/engine/refraction_model.h"
#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

constexpr double kCircleStepDegrees = 15;
constexpr double kBoxMarginMetres = 2000;

}  // namespace

double limbAltitudeOffset(LimbAlignment alignment, double altitude, double radius) {
  // The negated test sends a NaN radius here as well.
  if (alignment == LimbAlignment::centre || !(radius > 0)) return 0;
  const astro::RefractedDisc disc = astro::refractedDisc(altitude, radius);
  const bool round = astro::isDiscUndistorted(disc);
  // Upper limb offsets are positive and lower ones negative; an undistorted disc uses the full
  // radius.
  if (alignment == LimbAlignment::upperLimb) return radius * (round ? 1 : disc.upperLimbScale());
  return -radius * (round ? 1 : disc.lowerLimbScale());
}

SkyDragTimeResult searchCameraSpot(const CameraSpotRequest& request,
                                   const std::function<std::optional<double>(const GeoPoint&)>& elevationAt) {
  // Both callbacks hold the request by reference, so they must not be kept beyond this call.
  const auto position = [&request](const GeoPoint& point, std::int64_t timeMicros) {
    const TargetDirection direction = request.directionAt(point, timeMicros);
    return common::SkyDirection{direction.azimuth, direction.altitude};
  };
  common::AltitudeCorrectionFunction correction;
  // Without an alignment the correction stays empty and defaultCorrection is passed for that case.
  // A centre alignment is different: it supplies a correction of zero.
  if (request.limbAlignment) {
    // The sign is turned: if the upper limb lies 0.25° above the centre, the correction is −0.25°,
    // which puts the centre lower and the limb at the wanted altitude.
    correction = [&request, alignment = *request.limbAlignment](const GeoPoint& point, std::int64_t timeMicros,
                                                                double altitude) -> std::optional<double> {
      // The aimed limb, not the centre, meets the wanted altitude.
      return -limbAltitudeOffset(alignment, altitude, request.directionAt(point, timeMicros).angularRadius);
    };
  }
  return common::solveSkyDragTime(position, elevationAt, correction, request.target, request.camera,
                                  request.timeMicros, request.eyeElevation, request.distance,
                                  request.defaultCorrection, request.azimuthOffset, request.altitudeOffset,
                                  request.targetHeight);
}

std::array<GeoPoint, 24> cameraSpotCircle(const GeoPoint& target, double distance) {
  std::array<GeoPoint, 24> circle;
  for (std::size_t i = 0; i < circle.size(); ++i) {
    // The step and the array size belong together: 24 times 15° closes the circle, with index 23
    // at 345°.
    circle[i] = common::destinationPoint(target, distance, kCircleStepDegrees * static_cast<double>(i));
  }
  return circle;
}

GeoBox cameraSpotTerrainBox(const GeoPoint& target, double distance) {
  // The margin keeps the circle inside the box: a distance of 5000 m puts the edges 7000 m out.
  const double radius = distance + kBoxMarginMetres;
  return GeoBox{.south = common::destinationPoint(target, radius, 180).latitude,
                .west = common::destinationPoint(target, radius, 270).longitude,
                .north = common::destinationPoint(target, radius, 0).latitude,
                .east = common::destinationPoint(target, radius, 90).longitude};
}

}  // namespace orvane::viewfinder
