#include "astronomy/time_zones/services/place_time_zones.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "astronomy/time_zones/time_zone_name_lookup.h"
#include "base/duration.h"
#include "platform/core/log.h"
#include "platform/core/qt_zone_rules.h"

namespace orvane::astro {

using base::DateTime;
using base::Duration;
using base::IanaZone;
using base::ZonedDateTime;

base::ZonedDateTime PlaceZone::makeZonedDateTime(std::int64_t millisecondsSinceEpoch) const {
  const DateTime local = DateTime::fromMillisecondsSinceEpoch(millisecondsSinceEpoch, false);
  if (!zone) return ZonedDateTime(local);
  const std::int64_t micros = local.microsecondsSinceEpoch();
  try {
    return ZonedDateTime(micros, zone->offsetSecondsAt(micros));
  } catch (const std::out_of_range&) {
    return ZonedDateTime(local);
  }
}

const PlaceZone& PlaceZone::device() {
  static const PlaceZone deviceZone;
  return deviceZone;
}

PlaceZoneLookup::PlaceZoneLookup(std::shared_ptr<const base::ZoneRules> rules) : rules_(std::move(rules)) {}

PlaceZoneLookup& PlaceZoneLookup::instance() {
  static PlaceZoneLookup lookup(platform::systemZoneRules());
  return lookup;
}

std::string placeZoneCacheKey(double latitude, double longitude) {
  // to_chars rounds correctly and keeps the sign of a negative value that
  // rounds to zero ("-0.0000"). The largest double has 309 integer digits, so
  // each half of the buffer holds any value.
  char buffer[2 * 320];
  char* end = std::to_chars(buffer, buffer + 319, latitude, std::chars_format::fixed, 4).ptr;
  *end++ = ',';
  end = std::to_chars(end, buffer + sizeof buffer, longitude, std::chars_format::fixed, 4).ptr;
  return std::string(buffer, end);
}

std::shared_ptr<const IanaZone> PlaceZoneLookup::lookupTimeZoneId(std::optional<double> latitude,
                                                                 std::optional<double> longitude) {
  if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude)) return nullptr;
  std::string key = placeZoneCacheKey(*latitude, *longitude);
  if (const auto it = cache_.find(key); it != cache_.end()) return it->second;

  std::shared_ptr<const IanaZone> zone;
  if (const std::optional<std::string_view> name = offlineTimeZoneAt(*latitude, *longitude)) {
    try {
      zone = rules_->findZone(*name);
    } catch (const base::ZoneRulesError& error) {
      // Remembered as unknown below, so logged once per place.
      platform::logLine(std::string("[time-zone] ") + error.what());
    }
  }
  if (cache_.size() >= kCacheLimit) cache_.clear();
  cache_.emplace(std::move(key), zone);
  return zone;
}

double PlaceZoneLookup::computeTimeZoneOffsetHours(const DateTime& t, double latitude, double longitude) {
  if (const std::shared_ptr<const IanaZone> zone = lookupTimeZoneId(latitude, longitude)) {
    const std::int64_t offsetMicros =
        zone->offsetSecondsAt(t.microsecondsSinceEpoch()) * Duration::kMicrosecondsPerSecond;
    return static_cast<double>(offsetMicros / Duration::kMicrosecondsPerMinute) / 60.0;
  }
  return longitudeOffsetHours(longitude, kLongitudeOffsetMaxHours);
}

std::shared_ptr<const IanaZone> lookupTimeZoneId(std::optional<double> latitude, std::optional<double> longitude) {
  return PlaceZoneLookup::instance().lookupTimeZoneId(latitude, longitude);
}

double computeTimeZoneOffsetHours(const DateTime& t, double latitude, double longitude) {
  return PlaceZoneLookup::instance().computeTimeZoneOffsetHours(t, latitude, longitude);
}

}  // namespace orvane::astro
