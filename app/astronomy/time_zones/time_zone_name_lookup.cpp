#include "astronomy/time_zones/time_zone_name_lookup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "astronomy/time_zones/zone_names.h"
#include "astronomy/time_zones/zone_tree.h"

namespace orvane::astro {
namespace {

constexpr int kShanghaiIndex = 272;
constexpr int kUrumqiIndex = 283;

constexpr std::string_view kMadrid = "Europe/Madrid";
constexpr std::string_view kAlgiers = "Africa/Algiers";

// Indexed by hours east + 12. The tz database's Etc zones carry the POSIX sign:
// UTC+1 is "Etc/GMT-1".
constexpr std::array<std::string_view, 25> kEtcZones = {
    "Etc/GMT+12", "Etc/GMT+11", "Etc/GMT+10", "Etc/GMT+9", "Etc/GMT+8", "Etc/GMT+7", "Etc/GMT+6",
    "Etc/GMT+5",  "Etc/GMT+4",  "Etc/GMT+3",  "Etc/GMT+2", "Etc/GMT+1", "Etc/GMT",   "Etc/GMT-1",
    "Etc/GMT-2",  "Etc/GMT-3",  "Etc/GMT-4",  "Etc/GMT-5", "Etc/GMT-6", "Etc/GMT-7", "Etc/GMT-8",
    "Etc/GMT-9",  "Etc/GMT-10", "Etc/GMT-11", "Etc/GMT-12",
};

// The dividing line of the strip correction, west to east, as (longitude,
// latitude) pairs in degrees.
constexpr std::array<double, 20> kStripLine = {
    -7.5, 35.9, -5.5, 36.0, -3.0, 35.75, -2.2, 35.9, -1.5, 36.3,
    -0.5, 36.9, 0.5,  37.4, 2.0,  37.8,  4.0,  38.2, 8.7,  38.4,
};

double stripLineLatitude(double longitude) {
  for (std::size_t i = 2; i < kStripLine.size(); i += 2) {
    const double lng = kStripLine[i];
    if (lng >= longitude) {
      const double previousLng = kStripLine[i - 2];
      const double previousLat = kStripLine[i - 1];
      return previousLat + (longitude - previousLng) / (lng - previousLng) * (kStripLine[i + 1] - previousLat);
    }
  }
  // Only a NaN longitude gets here: the box test lets NaN through.
  return kStripLine[1];
}

}  // namespace

int longitudeOffsetHours(double longitude, int maxHours) {
  if (!std::isfinite(longitude)) {
    throw std::invalid_argument("longitude " + std::to_string(longitude) + " has no fixed-offset zone");
  }
  // Clamp before converting, so that huge longitudes cannot overflow the int.
  const double hours = std::clamp(std::round(longitude / 15.0), double{kLongitudeOffsetMinHours}, double(maxHours));
  return static_cast<int>(hours);
}

std::string_view etcGmtZoneForLongitude(double longitude) {
  return kEtcZones[static_cast<std::size_t>(longitudeOffsetHours(longitude, kEtcZoneMaxHours) + 12)];
}

std::string_view correctMadridAlgiersStrip(std::string_view zoneName, double latitude, double longitude) {
  if (zoneName != kMadrid && zoneName != kAlgiers) return zoneName;
  if (latitude < 34.5 || latitude > 39.5 || longitude < -7.5 || longitude > 8.7) return zoneName;
  if (latitude >= stripLineLatitude(longitude)) return kMadrid;
  if (zoneName == kMadrid && (longitude >= -1.7 || (latitude >= 35.1 && longitude >= -2.2))) return kAlgiers;
  return zoneName;
}

std::string_view timeZoneNameAt(double latitude, double longitude) {
  int index = zoneIndexAt(latitude, longitude);
  if (index == kUnknownZoneIndex) return etcGmtZoneForLongitude(longitude);
  // Xinjiang's own zone is unofficial; the official time there is Beijing's.
  if (index == kUrumqiIndex) index = kShanghaiIndex;
  return correctMadridAlgiersStrip(zoneNameAt(index), latitude, longitude);
}

std::optional<std::string_view> offlineTimeZoneAt(double latitude, double longitude) {
  try {
    const std::string_view name = timeZoneNameAt(latitude, longitude);
    if (name == zoneNameAt(kUnknownZoneIndex)) return std::nullopt;
    return name;
  } catch (const std::invalid_argument&) {
    // A non-finite longitude outside the tree: no zone, not a fault.
    return std::nullopt;
  }
}

}  // namespace orvane::astro
