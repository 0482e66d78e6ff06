/*
 * Names the tracking rates and joins a mount's product and version texts for display.
 */
#include "equipment/mount/core/mount_status.h"

namespace orvane::equipment {

std::string mountTrackingRateName(MountTrackingRate rate) {
  switch (rate) {
    case MountTrackingRate::sidereal:
      return "sidereal";
    case MountTrackingRate::lunar:
      return "lunar";
    case MountTrackingRate::solar:
      return "solar";
    case MountTrackingRate::custom:
      return "custom";
  }
  return "sidereal";
}

std::string MountModelInfo::displayName() const {
  // With both texts empty this returns the empty version, so no stray blank appears.
  if (product.empty()) return version;
  if (version.empty()) return product;
  return product + " " + version;
}

}  // namespace orvane::equipment
