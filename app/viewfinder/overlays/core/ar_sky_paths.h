#pragma once

#include <vector>

#include "base/date_time.h"
#include "common/sky/core/sky_direction.h"

namespace orvane::viewfinder {

using common::SkyDirection;

// The Sun's path of a day's timeline samples: the first two numbers of each
// group of four (altitude, azimuth); a trailing partial group is ignored.
std::vector<SkyDirection> sunPathOfSamples(const std::vector<double>& samples);

// The galactic centre (galactic longitude and latitude 0) seen from
// (latitude, longitude) at the device-local hours 12, 13, … 36 of `date`'s
// calendar day: 25 samples from noon to the next noon.
std::vector<SkyDirection> milkyWayCorePath(const base::DateTime& date, double latitude, double longitude);

}  // namespace orvane::viewfinder
