/*
 * Formats the position fields of the shared LocationService as they stand at each call. Nothing is
 * stored here, so a caller must ask again after the service changes to show the new position.
 */
#include "common/context/location_texts.h"

#include "common/context/location_service.h"
#include "common/format/coordinate_formatters.h"
#include "common/format/length_formatters.h"

namespace orvane::common::inline context {

std::string currentLatitudeText() { return formatLatitudeText(LocationService::instance().deviceLatitude); }

std::string currentLongitudeText() { return formatLongitudeText(LocationService::instance().deviceLongitude); }

std::string currentAltitudeText() {
  const double altitude = LocationService::instance().deviceAltitude;
  return altitude == 0 ? "—" : formatHeightWhole(altitude);
}

}  // namespace orvane::common::context
