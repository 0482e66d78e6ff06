/*
 * Hands every caller the same counter, created at 0 on first use.
 */
#include "viewfinder/overlays/viewfinder_satellite_revision.h"

namespace orvane::viewfinder {

platform::ValueNotifier<int>& viewfinderSatelliteRevision() {
  static platform::ValueNotifier<int> revision{0};
  return revision;
}

}  // namespace orvane::viewfinder
