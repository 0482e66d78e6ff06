/*
 * Holds one flag shared by all callers, created as false on first use.
 */
#include "viewfinder/ar/ar_location_source.h"

namespace orvane::viewfinder {

platform::ValueNotifier<bool>& arUsesCurrentLocation() {
  static platform::ValueNotifier<bool> usesCurrentLocation{false};
  return usesCurrentLocation;
}

}  // namespace orvane::viewfinder
