#pragma once

#include <QWidget>
#include <functional>

#include <qcoro/qcorotask.h>

namespace orvane::map {

// The camera pin panel's "use current location": asks the device for its
// position when none is known yet (stopping when the panel went away); with
// still none, says why for 4 seconds (permission refused, or not available
// yet); else asks for confirmation and, on yes while the panel is shown,
// moves the camera pin there (checking the rooftop), moves the map to it and
// says so for 2 seconds. `stillShown` tells whether the panel is still there.
QCoro::Task<> useCurrentLocationForCamera(const QWidget* context, std::function<bool()> stillShown);

// The confirmation: "Use current location?" with Cancel and Move; true for Move.
QCoro::Task<bool> confirmUseCurrentLocation(const QWidget* context);

}  // namespace orvane::map
