#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

namespace orvane::equipment {

// The preference that caps the rate mount tracking commands.
inline constexpr const char* kMountTrackingRateCeilingKey = "mount_tracking_rate_ceiling_dps";

// The highest rate, degrees per second, that mount tracking may command, as
// stored under "mount_tracking_rate_ceiling_dps"; none when never stored
// (not 0).
QCoro::Task<std::optional<double>> mountTrackingRateCeiling();

}  // namespace orvane::equipment
