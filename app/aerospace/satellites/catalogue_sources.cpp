/*
 * Builds the request addresses of the catalogue from a base URL setting and a fixed path. The
 * setting is read on each call, so a changed preference applies to the next address built.
 */
#include "aerospace/satellites/catalogue_sources.h"

#include "aerospace/satellites/core/catalogue_groups.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {

std::string catalogueBaseUrl(const char* key, const char* fallback) {
  std::string base = platform::Preferences::instance().getString(key).value_or("");
  const auto first = base.find_first_not_of(" \t");
  base = first == std::string::npos ? "" : base.substr(first, base.find_last_not_of(" \t") - first + 1);
  if (base.empty()) base = fallback;
  // Runs after the fallback is chosen, so it covers both. The paths added by callers begin with
  // "/", and a kept slash would double it.
  if (base.ends_with('/')) base.pop_back();
  return base;
}

namespace {

std::string celestrak(const std::string& pathAndQuery) {
  return catalogueBaseUrl(kCelestrakBaseUrlKey, kDefaultCelestrakBaseUrl) + pathAndQuery;
}

}  // namespace

std::string catalogueGroupUrl(const std::string& groupKey) { return celestrak(catalogueGroupRequestPath(groupKey)); }

// Selects by catalogue number, while stationSupplementalUrl selects a file by the station's member
// name.
std::string stationElementSetUrl(SpaceStation station) {
  return celestrak("/NORAD/elements/gp.php?CATNR=" + std::to_string(stationCatalogNumber(station)) + "&FORMAT=TLE");
}

std::string stationOmmUrl(SpaceStation station) {
  return celestrak("/NORAD/elements/supplemental/sup-gp.php?CATNR=" + std::to_string(stationCatalogNumber(station)) +
                   "&FORMAT=JSON");
}

std::string stationSupplementalUrl(SpaceStation station) {
  return celestrak("/NORAD/elements/supplemental/sup-gp.php?FILE=" + std::string(stationMemberName(station)) +
                   "&FORMAT=TLE");
}

// Only the ISS has a branch of its own; any other station value gets the orbit page, so a new
// station needs its own case here.
std::string stationOemUrl(SpaceStation station) {
  if (station == SpaceStation::iss) {
    return catalogueBaseUrl(kIssEphemerisBaseUrlKey, kDefaultIssEphemerisBaseUrl) +
           "/iss-coords/current/ISS_OEM/ISS.OEM_J2K_EPH.txt";
  }
  return catalogueBaseUrl(kCssOrbitPageBaseUrlKey, kDefaultCssOrbitPageBaseUrl) + "/news/202107/t20210722_48418.html";
}

}  // namespace orvane::aerospace
