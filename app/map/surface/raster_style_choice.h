#pragma once

#include "map/engines/core/home_map_style.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// The raster style the raster engine shows, shared by the whole home map;
// amapStandard until a choice is restored or made. UI thread.
platform::ValueNotifier<HomeMapStyle>& rasterStyleChoice();

}  // namespace orvane::map
