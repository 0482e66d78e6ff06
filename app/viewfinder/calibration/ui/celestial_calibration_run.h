#pragma once

#include <qcoro/qcorotask.h>

#include "viewfinder/calibration/core/celestial_calibration.h"

class QWidget;

namespace orvane::viewfinder {

// Whether a celestial calibration runs (from its start until the offsets are
// applied, the user cancels, a check fails or an error passes through).
bool celestialCalibrationBusy();

// Calibrates the AR view's aim against a sky object: lists the targets, lets
// the user pick the one under the crosshair (pickCalibrationTarget), refuses
// a target more than 35° from the measured direction with the "Calibration"
// message, else applies the offsets. Does nothing while another calibration
// runs or outside AR mode; ends quietly when `context` goes away during a
// wait. An error clears the busy flag and passes on.
QCoro::Task<> startCelestialCalibration(const QWidget* context);

// Replaces the attitude's heading and pitch offsets by those of the target
// against the measured direction (calibrationOffsets) and notifies the
// attitude's and the sky-body positions' listeners.
void applyCelestialCalibration(const CalibrationTarget& target, SkyDirection measured);

}  // namespace orvane::viewfinder
