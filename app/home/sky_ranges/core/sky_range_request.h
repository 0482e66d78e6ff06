#pragma once

#include <string>

namespace orvane::home {

enum class SkyRangeBody { sun, moon };
enum class SkyRangeBranch { rising, setting };

// "sun" or "moon".
std::string skyRangeBodyName(SkyRangeBody body);

// One wanted sweep: where the body crosses the altitude (degrees; 0 = the
// horizon rise and set) at a place over a span of years.
struct SkyRangeRequest {
  double latitude = 0;
  double longitude = 0;
  // True for the automatic horizon sweeps of the current year.
  bool isDefault = true;
  double altitude = 0;
  int startYear = 1970;
  int endYear = 1970;  // never below startYear
  SkyRangeBody body = SkyRangeBody::sun;
};

// Latitude, longitude and altitude with two decimals, the years and the body,
// joined by "|": 47.38|8.54|0.00|2025|2025|sun. Requests with equal keys are
// the same request whatever their isDefault.
std::string skyRangeKey(const SkyRangeRequest& request);

}  // namespace orvane::home
