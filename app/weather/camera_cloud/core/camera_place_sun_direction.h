#pragma once

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "common/geo/local_frames.h"

namespace orvane::weather {

// The Sun's direction at the camera place, degrees (altitude with normal
// refraction, azimuth clockwise from north).
struct CameraPlaceSunDirection {
  double altitude = 0;
  double azimuth = 0;
};

// The Sun seen from the camera place at the planning date-time, whose fields
// are taken as UTC (offset 0; milliseconds as fractional seconds).
CameraPlaceSunDirection cameraPlaceSunDirection(const common::GeoPoint& place, const base::DateTime& planningTime);

// The unit vector (Zuzur-centred, Zuzur-fixed frame) of a direction at the
// place: cos(alt) sin(az) east + cos(alt) cos(az) north + sin(alt) up.
common::Vec3 directionVectorAtPlace(const common::GeoPoint& place, double altitude, double azimuth);

}  // namespace orvane::weather
