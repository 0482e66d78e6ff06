/*
 * Looks up the stored name under a key derived from the track frame and converts it back to an
 * enum value.
 */
#include "equipment/mount/mount_axis_reversal_setting.h"

#include <string>

#include "platform/core/preferences.h"

namespace orvane::equipment {

MountAxisReversal loadMountAxisReversal(MountTrackFrame frame) {
  const auto stored = platform::Preferences::instance().getString(std::string(mountAxisReversalKey(frame)));
  if (!stored) return MountAxisReversal::none;
  return mountAxisReversalFromName(*stored).value_or(MountAxisReversal::none);
}

}  // namespace orvane::equipment
