#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::aerospace {

// One satellite the user picked.
struct SatelliteCatalogEntry {
  std::int64_t catalogNumber = 0;  // NORAD catalogue number
  std::string name;                // as the catalogue listed it
  std::string groupKey;            // the catalogue group it was picked from ("custom" for own sets)
  friend bool operator==(const SatelliteCatalogEntry&, const SatelliteCatalogEntry&) = default;
};

// The stored form "group|number|name", the name as URL-safe Base64 (RFC 4648
// section 5, "=" padding) of its UTF-8 bytes, so a "|" in it cannot break the
// form: stations|25544|SVNT.
std::string catalogEntryKey(const SatelliteCatalogEntry& entry);

// The entry of a stored form; none unless it has exactly three parts, a
// decimal number and a name that decodes from URL-safe Base64 to valid UTF-8.
std::optional<SatelliteCatalogEntry> parseCatalogEntryKey(std::string_view text);

}  // namespace orvane::aerospace
