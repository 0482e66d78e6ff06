#pragma once

#include <string>

#include "aerospace/satellites/core/space_station.h"

namespace orvane::aerospace {

// The addresses of the catalogue's sources are settings: each preference
// holds a base URL (scheme and host, a port or path prefix allowed), blank
// for the default. Requests go to the base URL followed by the fixed path.
inline constexpr const char* kCelestrakBaseUrlKey = "satellites.celestrak_base_url";
inline constexpr const char* kIssEphemerisBaseUrlKey = "satellites.iss_ephemeris_base_url";
inline constexpr const char* kCssOrbitPageBaseUrlKey = "satellites.css_orbit_page_base_url";
inline constexpr const char* kStarlinkStatisticsBaseUrlKey = "satellites.starlink_statistics_base_url";

inline constexpr const char* kDefaultCelestrakBaseUrl = "https://celestrak.org";
inline constexpr const char* kDefaultIssEphemerisBaseUrl = "https://nasa-public-data.s3.amazonaws.com";
inline constexpr const char* kDefaultCssOrbitPageBaseUrl = "https://www.cmse.gov.cn";
inline constexpr const char* kDefaultStarlinkStatisticsBaseUrl = "https://planet4589.org";

// The base URL stored under `key` without a trailing "/", or `fallback` when
// the setting is blank.
std::string catalogueBaseUrl(const char* key, const char* fallback);

// The element sets of a catalogue group (see catalogueGroupRequestPath).
std::string catalogueGroupUrl(const std::string& groupKey);
// A station's general element set, as TLE text.
std::string stationElementSetUrl(SpaceStation station);
// A station's supplemental OMM records, as JSON.
std::string stationOmmUrl(SpaceStation station);
// A station's supplemental element-set file, as TLE text.
std::string stationSupplementalUrl(SpaceStation station);
// A station's state vectors: NASA's ISS ephemeris file, or China Manned
// Space's orbit data page for the Chinese station.
std::string stationOemUrl(SpaceStation station);

}  // namespace orvane::aerospace
