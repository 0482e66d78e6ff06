#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "viewfinder/scene_loading/core/locale_codes.h"

namespace orvane::viewfinder {

// A well-known city that stands for a place when none is known yet: its name
// in its own language and script, and its centre in degrees (4 decimals).
struct DefaultCity {
  std::string_view name;
  double latitude = 0;
  double longitude = 0;

  friend bool operator==(const DefaultCity&, const DefaultCity&) = default;
};

// One row of a default-city table.
struct DefaultCityRow {
  std::string_view key;
  DefaultCity city;
};

// The curated cities by time-zone id (IANA form), names in local script.
std::span<const DefaultCityRow> timeZoneDefaultCities();
// One city for every zone of the time-zone database's zone table, sorted by id.
std::span<const DefaultCityRow> zoneTableCities();
// Cities by region code (upper case).
std::span<const DefaultCityRow> regionDefaultCities();
// Cities by language code (lower case).
std::span<const DefaultCityRow> languageDefaultCities();

// The city of the last resort.
inline constexpr DefaultCity kLondon{"London", 51.5074, -0.1278};

// The city of a zone id: the curated row, else the zone table's; none for a
// missing or empty id or a zone in neither table.
std::optional<DefaultCity> defaultCityForTimeZone(std::optional<std::string_view> zoneId);

// The city of a locale: its region's row, else its language's, else London.
DefaultCity defaultCityForLocale(const LocaleCodes& locale);

// The default city of the device: that of its zone when one is known, else
// that of its locale.
DefaultCity defaultCity(std::optional<std::string_view> zoneId, const LocaleCodes& locale);

}  // namespace orvane::viewfinder
