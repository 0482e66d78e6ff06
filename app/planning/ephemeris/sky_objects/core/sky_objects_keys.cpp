#include "planning/ephemeris/sky_objects/core/sky_objects_keys.h"

#include <cmath>
#include <cstdio>

#include "base/date_time.h"

namespace orvane::planning::ephemeris {

std::string launchHourKey(std::int64_t utcMilliseconds) {
  const base::DateTime t = base::DateTime::fromMillisecondsSinceEpoch(utcMilliseconds, true);
  char text[96];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld", static_cast<long long>(t.year()),
                static_cast<long long>(t.month()), static_cast<long long>(t.day()), static_cast<long long>(t.hour()));
  return text;
}

std::string passSearchKey(double latitude, double longitude, std::int64_t utcMilliseconds,
                          const PassSearchSettings& settings) {
  char place[64];
  std::snprintf(place, sizeof place, "%.1f,%.1f", latitude, longitude);
  std::string key = std::string(place) + "|" + launchHourKey(utcMilliseconds);
  char magnitude[32];
  std::snprintf(magnitude, sizeof magnitude, "|m%.3f", settings.maximumMagnitude);
  key += magnitude;
  key += "|b";
  for (PassAltitudeBand band : settings.bands) key += std::string(passAltitudeBandName(band)) + ",";
  key += "|d" + std::to_string(settings.days) + "|k" + std::to_string(settings.distanceKm) + "|s";
  for (int number : settings.selection) key += std::to_string(number) + ",";
  return key;
}

std::string aircraftTransitSubtitleKey(double sunAltitude, double moonAltitude) {
  const bool sunUp = sunAltitude > -0.5;
  const bool moonUp = moonAltitude > 0;
  if (sunUp && !moonUp) return "ephem_transit_sun";
  if (moonUp && !sunUp) return "ephem_transit_moon";
  return "ephem_transit_sun_moon";
}

}  // namespace orvane::planning::ephemeris
