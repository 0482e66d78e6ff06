#pragma once

#include "equipment/mount/core/mount_axis_reversal.h"

namespace orvane::equipment {

// The axis reversal the user set for `frame`, read from the preference store
// at each call; none when nothing or no member name is stored.
MountAxisReversal loadMountAxisReversal(MountTrackFrame frame = MountTrackFrame::altAz);

}  // namespace orvane::equipment
