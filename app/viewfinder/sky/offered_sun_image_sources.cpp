/*
 * Turns the Sun imagery's catalogue into the viewfinder's choice of sources, asking for it afresh
 * on each call.
 */
#include "viewfinder/sky/offered_sun_image_sources.h"

#include "viewfinder/sky/ports.h"

namespace orvane::viewfinder {

std::vector<SunImageSource> offeredSunImageSources() {
  const auto& catalogue = skySunImagePort.get().sunImageCatalogue;
  if (!catalogue) return {};
  return viewfinderSunImageSources(catalogue());
}

}  // namespace orvane::viewfinder
