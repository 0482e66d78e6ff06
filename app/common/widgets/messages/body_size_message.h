#pragma once

#include "common/geo/geo_point.h"
#include "common/sky/body_disc_coverage.h"

class QWidget;

namespace orvane::common::inline context {
class SkyBodyPositions;
}  // namespace orvane::common::context

namespace orvane::common::inline widgets {


// Shows for 8 s, from `context`, how large the body's disc appears at the
// scene seen from the camera: distance, covered height and width, vertical
// angle and diameter, flattening by refraction and the body's altitude. The
// distance is written by the pin services' formatPinDistance (throws
// PinServiceUnavailable without it).
void showBodySizeMessage(const QWidget* context, const GeoPoint& camera, const GeoPoint& scene, DiscBody body,
                         const SkyBodyPositions& positions);

}  // namespace orvane::common::widgets
