#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/date_time.h"
#include "base/zone_rules.h"
#include "base/zoned_date_time.h"

namespace orvane::astro {

// The time zone of a place, for code that shows times for it; a null zone
// stands for the device's zone.
struct PlaceZone {
  std::shared_ptr<const base::IanaZone> zone;

  // The instant (milliseconds since the epoch) read in the zone; read in the
  // device zone when there is no zone or the reading would leave the
  // date-time range. Throws std::out_of_range for an instant past that range.
  base::ZonedDateTime makeZonedDateTime(std::int64_t millisecondsSinceEpoch) const;

  // The shared holder that stands for the device's zone.
  static const PlaceZone& device();
};

// The zones of places by the offline lookup, cached by place at 0.0001 degree
// (about 11 m). The cache keeps unknown places too, so a place is looked up
// once until the cache, full at kCacheLimit entries, is emptied whole. Used on
// the UI thread.
class PlaceZoneLookup {
 public:
  static constexpr std::size_t kCacheLimit = 4096;

  explicit PlaceZoneLookup(std::shared_ptr<const base::ZoneRules> rules);
  PlaceZoneLookup(const PlaceZoneLookup&) = delete;
  PlaceZoneLookup& operator=(const PlaceZoneLookup&) = delete;

  // The process-wide lookup, over the system's zone rules.
  static PlaceZoneLookup& instance();

  // The zone at the place (degrees), or null: for a missing or non-finite
  // coordinate (not cached), where the lookup has no name, or for a name the
  // rules do not hold.
  std::shared_ptr<const base::IanaZone> lookupTimeZoneId(std::optional<double> latitude,
                                                             std::optional<double> longitude);
  // The UTC offset in hours (whole minutes, truncated) at the place (degrees)
  // at the instant of the date-time; without a zone, the longitude's offset in
  // whole hours (-12 to 14). Throws std::invalid_argument for a non-finite
  // longitude.
  double computeTimeZoneOffsetHours(const base::DateTime& t, double latitude, double longitude);

  std::size_t cacheSize() const { return cache_.size(); }

 private:
  std::shared_ptr<const base::ZoneRules> rules_;
  std::unordered_map<std::string, std::shared_ptr<const base::IanaZone>> cache_;
};

// The cache key of a place: both coordinates in fixed point with four
// decimals, correctly rounded, joined by "," ("52.5200,13.4050").
std::string placeZoneCacheKey(double latitude, double longitude);

// Shorthands on PlaceZoneLookup::instance().
std::shared_ptr<const base::IanaZone> lookupTimeZoneId(std::optional<double> latitude,
                                                           std::optional<double> longitude);
double computeTimeZoneOffsetHours(const base::DateTime& t, double latitude, double longitude);

}  // namespace orvane::astro
