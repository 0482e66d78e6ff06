#pragma once

#include <optional>
#include <string_view>

namespace orvane::astro {

// Offsets derived from a longitude never go west of UTC-12; eastwards the
// fixed-offset zone names stop at UTC+12 while fixed display offsets reach
// UTC+14, the furthest any real zone goes.
inline constexpr int kLongitudeOffsetMinHours = -12;
inline constexpr int kEtcZoneMaxHours = 12;
inline constexpr int kLongitudeOffsetMaxHours = 14;

// The IANA zone name at a point (degrees), without network access: the tree's
// zone (Asia/Urumqi read as Asia/Shanghai) after the strip correction between
// Spain and North Africa, or the fixed-offset zone of the longitude when the
// tree has no zone there. Never "unknown". The view is of constant storage.
// Throws std::invalid_argument only where the fixed-offset fallback does.
std::string_view timeZoneNameAt(double latitude, double longitude);

// As timeZoneNameAt, but none where that one throws.
std::optional<std::string_view> offlineTimeZoneAt(double latitude, double longitude);

// The tz database's fixed-offset zone nearest to the longitude (degrees):
// "Etc/GMT" for -7.5 < longitude < 7.5, "Etc/GMT-1" for 7.5 (east of
// Greenwich takes a minus sign), "Etc/GMT+4" for -52.5, "Etc/GMT-12" from
// 172.5 eastwards, "Etc/GMT+12" from -172.5 westwards. Throws
// std::invalid_argument for a non-finite longitude.
std::string_view etcGmtZoneForLongitude(double longitude);

// The zone name decided by a fixed line across the western Mediterranean
// between Spain's and Algeria's zones: inside latitude 34.5-39.5 and
// longitude -7.5-8.7 (bounds included, NaN counts as inside), "Europe/Madrid"
// or "Africa/Algiers" at or north of the line becomes "Europe/Madrid", and
// "Europe/Madrid" south of it becomes "Africa/Algiers" from longitude -1.7
// eastwards, or from -2.2 eastwards at latitude 35.1 or more. Any other name,
// or a point outside the box, comes back unchanged.
std::string_view correctMadridAlgiersStrip(std::string_view zoneName, double latitude, double longitude);

// Whole hours of a fixed offset from the longitude (degrees): longitude / 15
// rounded to the nearest whole number with halves away from zero, clamped to
// kLongitudeOffsetMinHours..maxHours. Throws std::invalid_argument for a
// non-finite longitude.
int longitudeOffsetHours(double longitude, int maxHours);

}  // namespace orvane::astro
