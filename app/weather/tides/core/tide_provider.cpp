/*
 * Keeps one table row per tide service with its stored name, label and optional region box, and
 * answers the lookups from it. Going from a service to its data, the enum value is the row index;
 * going from a name to a service, the rows are scanned. The coverage test builds on the region
 * lookup and measures from the place to the nearest point of the box.
 */
#include "weather/tides/core/tide_provider.h"

#include <algorithm>
#include <cmath>

#include "common/geo/china_datums.h"

namespace orvane::weather {

namespace {

struct ProviderRow {
  TideProvider provider;
  std::string_view name;
  std::string_view label;
  std::optional<TideRegionBox> region;
};

// (south, west, north, east) of the services that only cover their own waters.
const ProviderRow kRows[] = {
    {TideProvider::noaa, "noaa", "NOAA CO-OPS", std::nullopt},
    {TideProvider::dfo, "dfo", "DFO/CHS", TideRegionBox{42.2, -139.0, 83.2, -46.0}},
    {TideProvider::hko, "hko", "Hong Kong Observatory", std::nullopt},
    {TideProvider::kartverket, "kartverket", "Kartverket", std::nullopt},
    {TideProvider::dmi, "dmi", "DMI", TideRegionBox{54.5, 8.1, 57.6, 14.9}},
    {TideProvider::meteogalicia, "meteogalicia", "MeteoGalicia", TideRegionBox{41.9, -9.2, 43.6, -5.7}},
    {TideProvider::jma, "jma", "JMA", TideRegionBox{24.2, 122.9, 45.4, 154.0}},
    {TideProvider::cwa, "cwa", "CWA", TideRegionBox{21.9, 118.2, 26.4, 122.0}},
    {TideProvider::marineInstitute, "marineInstitute", "Marine Institute", TideRegionBox{51.5, -10.3, 55.4, -6.0}},
    {TideProvider::linz, "linz", "LINZ", std::nullopt},
};

constexpr double kCoverageKm = 500;

// Indexes by the enumerator's value, so kRows must keep the order of TideProvider: linz is 9 and
// has to be the tenth row.
const ProviderRow& rowOf(TideProvider provider) { return kRows[static_cast<int>(provider)]; }

}  // namespace

std::string_view tideProviderName(TideProvider provider) { return rowOf(provider).name; }

std::optional<TideProvider> tideProviderByName(std::string_view name) {
  for (const ProviderRow& row : kRows) {
    if (row.name == name) return row.provider;
  }
  return std::nullopt;
}

std::string_view tideProviderLabel(TideProvider provider) { return rowOf(provider).label; }

std::optional<TideRegionBox> tideProviderRegion(TideProvider provider) { return rowOf(provider).region; }

bool tideProviderCovers(TideProvider provider, double latitude, double longitude) {
  const std::optional<TideRegionBox> box = tideProviderRegion(provider);
  if (!box) return true;
  if (latitude == 0 && longitude == 0) return true;
  // Comes after the box test, so a service without a box stays covered even for NaN.
  if (std::isnan(latitude) || std::isnan(longitude)) return false;
  // Inside the box clamping changes nothing and the distance is 0. For dmi, (60.0, 10.0) clamps to
  // (57.6, 10.0), about 267 km away, so it is covered.
  const double nearestLatitude = std::clamp(latitude, box->south, box->north);
  const double nearestLongitude = std::clamp(longitude, box->west, box->east);
  const double km = common::geo::haversineKm(latitude, longitude, nearestLatitude, nearestLongitude);
  // A NaN distance compares false, so it is not covered either.
  return km <= kCoverageKm;
}

}  // namespace orvane::weather
