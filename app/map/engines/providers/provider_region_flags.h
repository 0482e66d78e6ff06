#pragma once

#include "map/engines/providers/core/provider_region.h"

namespace orvane::map {

// The region of this device, from its time-zone name, read once.
const ProviderRegion& providerRegionFlags();

}  // namespace orvane::map
