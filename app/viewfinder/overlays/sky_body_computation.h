#pragma once

#include <qcoro/qcorotask.h>

#include "common/context/sky_body_positions.h"
#include "base/date_time.h"

namespace orvane::viewfinder {

// The sky of the planning context for a device-local date-time whose fields
// are the display zone's wall clock, a place (degrees) and that zone's UTC
// offset (hours): the Sun and Moon (normal refraction), the Sun's angular
// radius, the Moon's disc above the horizon, phase angle, bright limb and
// distance (km), the galactic centre (normal refraction), and the galactic
// equator every 5 and every 2 degrees (no refraction). Pure computation.
common::SkyBodyComputation computeSkyBodyPositions(const base::DateTime& wallClock, double latitude,
                                                   double longitude, double utcOffsetHours);

// The same, computed on a thread of the background pool.
QCoro::Task<common::SkyBodyComputation> computeSkyBodyPositionsInBackground(base::DateTime wallClock,
                                                                            double latitude, double longitude,
                                                                            double utcOffsetHours);

// Installs the background computation as the sky-body positions' computation (start-up).
void installSkyBodyComputation();

}  // namespace orvane::viewfinder
