#pragma once

#include <optional>

#include <QRectF>
#include <qcoro/qcorotask.h>

#include "common/geo/home_map_pin_kind.h"

namespace orvane::map {

// Shortcuts the home selection menu runs on a pin. Each does nothing for a
// pin without a point.

// Rebuilds the camera pin's map marker, then the scene pin's.
void refreshBothPinMarkers();

// Where the pin's menu opens: the 32 x 32 rectangle whose left edge is 16 px
// left of the pin's screen point and whose top is 19 px below it; none
// without a point or without a map view to ask.
QCoro::Task<std::optional<QRectF>> pinMenuAnchor(common::HomeMapPinKind kind);

// Moves the map camera to the pin, animated.
void centreMapOnPin(common::HomeMapPinKind kind);

}  // namespace orvane::map
