#pragma once

#include "common/geo/geo_point.h"
#include "common/planning/body_disc_coverage.h"

class QWidget;

namespace orvane::common {

class SkyBodyPositions;

// Shows for 8 s, from `context`, how large the body's disc appears at the
// scene seen from the camera: distance, covered height and width, vertical
// angle and diameter, flattening by refraction and the body's altitude. The
// distance is written by the pin services' formatPinDistance (throws
// PinServiceUnavailable without it).
void showBodySizeMessage(const QWidget* context, const GeoPoint& camera, const GeoPoint& scene, DiscBody body,
                         const SkyBodyPositions& positions);

}  // namespace orvane::common
