/*
 * Builds the text keys by which the tab model tells whether a load is still current, and picks the
 * aircraft tile's subtitle key. Equal keys mean the same request, so whatever changes a search's
 * answer has to be part of its key.
 */
#include "planning/ephemeris/sky_objects/core/sky_objects_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/date_time.h"
#include "base/number_text.h"

namespace orvane::planning::ephemeris {

std::string launchHourKey(std::int64_t utcMilliseconds) {
  const base::DateTime t = base::DateTime::fromMillisecondsSinceEpoch(utcMilliseconds, true);
  // Four 64-bit numbers of up to 20 characters, three separators and the end mark take 84, so 96
  // holds any value.
  char text[96];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld", static_cast<long long>(t.year()),
                static_cast<long long>(t.month()), static_cast<long long>(t.day()), static_cast<long long>(t.hour()));
  return text;
}

std::string passSearchKey(double latitude, double longitude, std::int64_t utcMilliseconds,
                          const PassSearchSettings& settings) {
  std::string bands;
  if (settings.storedBands && !settings.storedBands->empty()) {
    for (const std::string& name : *settings.storedBands) bands += (bands.empty() ? "" : "-") + name;
  } else {
    bands = "all";
  }
  std::string satellites;
  std::vector<int> selection = settings.selection;
  // Sorting a copy makes the same satellites picked in another order give the same key.
  std::sort(selection.begin(), selection.end());
  for (int number : selection) satellites += (satellites.empty() ? "" : ",") + std::to_string(number);
  if (satellites.empty()) satellites = "default";
  // Latitude 47.36 becomes 474, so small moves of the place do not start a new search.
  return std::to_string(std::lround(latitude * 10)) + "|" + std::to_string(std::lround(longitude * 10)) + "|" +
         launchHourKey(utcMilliseconds) + "|" + base::shortestDoubleText(settings.maximumMagnitude) + "|" + bands +
         "|" + std::to_string(settings.days) + "|" + std::to_string(settings.distanceKm) + "|" + satellites;
}

std::string aircraftTransitSubtitleKey(double sunAltitude, double moonAltitude) {
  const bool sunUp = sunAltitude > -0.5;
  const bool moonUp = moonAltitude > 0;
  if (sunUp && !moonUp) return "ephem_transit_sun";
  if (moonUp && !sunUp) return "ephem_transit_moon";
  // Reached when both are up and also when neither is.
  return "ephem_transit_sun_moon";
}

}  // namespace orvane::planning::ephemeris
