#pragma once

#include <vector>

#include "viewfinder/sky/core/sun_image_sources.h"

namespace orvane::viewfinder {

// The Sun image sources the viewfinder offers (viewfinderSunImageSources of
// the Sun imagery's catalogue); none while skySunImagePort has no catalogue.
std::vector<SunImageSource> offeredSunImageSources();

}  // namespace orvane::viewfinder
