#pragma once

#include <string>

#include "base/zoned_date_time.h"

namespace orvane::home {

// The Sun and the Moon at a sky-search result's best moment; angles in degrees.
struct SunMoonDaySummary {
  double moonAltitude = 0;
  double moonAzimuth = 0;
  double moonPhaseAngle = 0;  // 0 full, 180 new
  double moonBrightLimbAngle = 0;
  double moonIlluminatedPercent = 0;  // 0…100, one decimal
  double moonDistanceKm = 0;
  double sunAltitude = 0;
  double sunAzimuth = 0;
};

// The Sun and the Moon at the time (its civil fields and offset) and place
// (degrees), from the Sun-and-Moon computation of the astronomy engine.
SunMoonDaySummary sunMoonStateAt(const base::ZonedDateTime& time, double latitude, double longitude);

}  // namespace orvane::home
