#include "astronomy/time_zones/zone_border_check.h"

#include <optional>

#include "astronomy/time_zones/time_zone_name_lookup.h"
#include "common/geo/geodesy.h"

namespace orvane::astro {

bool isNearZoneBorder(std::string_view zoneName, double latitude, double longitude) {
  for (const double bearing : {0.0, 90.0, 180.0, 270.0}) {
    const common::GeoPoint sample =
        common::destinationOnSphere(latitude, longitude, bearing, kBorderSampleDistanceMetres);
    const std::optional<std::string_view> sampleZone = offlineTimeZoneAt(sample.latitude, sample.longitude);
    if (!sampleZone || *sampleZone != zoneName) return true;
  }
  return false;
}

}  // namespace orvane::astro
