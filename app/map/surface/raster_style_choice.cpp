/*
 * Keeps the shared notifier in a function-local static, built on the first call.
 */
#include "map/surface/raster_style_choice.h"

namespace orvane::map {

platform::ValueNotifier<HomeMapStyle>& rasterStyleChoice() {
  static platform::ValueNotifier<HomeMapStyle> choice{HomeMapStyle::amapStandard};
  return choice;
}

}  // namespace orvane::map
