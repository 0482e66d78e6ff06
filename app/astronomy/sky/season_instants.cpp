/*
 * Finds a year's equinoxes and solstices by searching for the instants when the Sun reaches
 * longitudes 0, 90, 180 and 270. seasonInstants pairs each longitude with the month whose search
 * span should hold it; one missed crossing throws, so a partly filled result is never returned.
 */
#include "astronomy/sky/season_instants.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/season_search.h"

namespace orvane::astro::sky {

namespace {

constexpr double kSearchSpanDays = 20;

std::string decimalText(double value) {
  // Whole numbers keep one decimal ("90.0"), others their shortest digits.
  char text[40];
  // Below 1e15 the fixed form takes at most 18 characters, sign included, and so fits the buffer.
  if (std::floor(value) == value && std::fabs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.1f", value);
  } else {
    std::snprintf(text, sizeof text, "%.15g", value);
  }
  return text;
}

}  // namespace

AstroTime sunLongitudeInstant(int year, int month, double longitude) {
  const std::optional<AstroTime> found = searchSunLongitude(seasonSearchStart(year, month), longitude, kSearchSpanDays);
  if (!found) {
    throw AstroEngineError("Cannot find solution for Sun longitude " + decimalText(longitude) + " for year " +
                           std::to_string(year));
  }
  return *found;
}

SeasonInstants seasonInstants(int year) {
  AstroTime march = sunLongitudeInstant(year, 3, 0);
  AstroTime june = sunLongitudeInstant(year, 6, 90);
  AstroTime september = sunLongitudeInstant(year, 9, 180);
  AstroTime december = sunLongitudeInstant(year, 12, 270);
  return {march, june, september, december};
}

}  // namespace orvane::astro::sky
