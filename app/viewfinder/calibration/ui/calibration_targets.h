#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "viewfinder/calibration/core/celestial_calibration.h"

class QWidget;

namespace orvane::viewfinder {

// The process's calibration sky positions: the catalogue stars and the five
// bright planets, recomputed only when the planning time or place changed.
CalibrationSkyPositions& calibrationSkyPositions();

// Brings calibrationSkyPositions() up to date for the instant and place with
// the loaded star catalogue (no stars while it is not loaded).
void computeCalibrationSkyPositions(const base::DateTime& instant, double latitude, double longitude);

// The targets offered at the planning time and place, named in the language
// of `context`: loads the packaged star catalogue, brings the calibration sky
// positions up to date and lists the Sun and the Moon of the planning
// context's sky-body positions, the planets and the bright named stars
// (calibrationTargetList). A catalogue that fails to load leaves the stars out
// (logged).
QCoro::Task<std::vector<CalibrationTarget>> buildCalibrationTargets(const QWidget* context);

}  // namespace orvane::viewfinder
