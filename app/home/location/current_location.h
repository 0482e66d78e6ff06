#pragma once

#include <qcoro/qcorotask.h>

class QObject;
class QWidget;

namespace orvane::common::inline context {
class LocationService;
}

namespace orvane::home {

// The zoom the map moves to at the device, unless it is zoomed in further.
inline constexpr double kCurrentLocationZoom = 19;

// Drops a place picked as the device location, so that device fixes move
// the planning place again, and locates the device (which makes its
// position the planning place).
QCoro::Task<> relocateDevice(common::LocationService& service, const QObject* context);

// Back from a searched or picked place to the device: clears the home
// selection, locates the device again and moves the home map there at zoom
// 19 or the current zoom when that is larger. Without a known position
// ((0, 0)) the map stays where it is. A failure of the locate is handled by
// the location service's flags; errors of the steps reach the caller.
QCoro::Task<> goToCurrentLocation(const QWidget* context);

}  // namespace orvane::home
