#pragma once

#include <optional>
#include <string_view>

#include "equipment/mount/core/mount_track_run.h"

namespace orvane::equipment {

// Which axes of the mount run in the opposite direction.
enum class MountAxisReversal { none, azimuth, altitude, both };

// The stored name of a member ("none", "azimuth", "altitude", "both").
std::string_view mountAxisReversalName(MountAxisReversal reversal);

// The member whose name is exactly `name` (case and spaces count), none when
// no member has it.
std::optional<MountAxisReversal> mountAxisReversalFromName(std::string_view name);

// The preference key of a frame's setting: "mount_axis_reversal" (altAz),
// "mount_axis_reversal_equatorial".
std::string_view mountAxisReversalKey(MountTrackFrame frame);

}  // namespace orvane::equipment
