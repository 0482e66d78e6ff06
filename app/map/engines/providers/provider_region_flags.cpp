/*
 * Derives the device's region from the system time-zone id on first use; a later zone change has
 * no effect until restart.
 */
#include "map/engines/providers/provider_region_flags.h"

#include <QTimeZone>

namespace orvane::map {

const ProviderRegion& providerRegionFlags() {
  static const ProviderRegion region = detectProviderRegion(QTimeZone::systemTimeZoneId().toStdString());
  return region;
}

}  // namespace orvane::map
