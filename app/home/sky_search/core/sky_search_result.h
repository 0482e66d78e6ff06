#pragma once

#include <string>

#include "base/zoned_date_time.h"
#include "common/sky/core/sky_direction.h"

namespace orvane::home {

// One time window during which the target stands inside the framing, with
// its best moment (closest to the framing's centre).
struct SkySearchResult {
  std::string label;
  base::ZonedDateTime start;
  base::ZonedDateTime end;
  base::ZonedDateTime bestTime;
  double bestAzimuth = 0;   // degrees, of the target at bestTime
  double bestAltitude = 0;  // degrees

  common::SkyDirection bestDirection() const { return {bestAzimuth, bestAltitude}; }
};

}  // namespace orvane::home
