#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <utility>

#include "equipment/mount/core/mount_track_run.h"

namespace orvane::equipment {

// What a tracking loop reads of its mount session: the mount's current
// azimuth and altitude, none when the session has no driver or the driver no
// position. An adapter without a session answers none.
struct MountTrackingAdapter {
  std::function<QCoro::Task<std::optional<MountPosition>>()> mountSessionPosition{};
};

// The mount's measured position through the adapter's session, or none.
QCoro::Task<std::optional<MountPosition>> readMountPosition(const MountTrackingAdapter& adapter);

// The camera's horizontal and vertical field of view (degrees) that serves as
// the tracking window: the current lens focal length over the selected
// sensor (36 x 24 mm when none is selected); none for a focal length that is
// not finite or not positive.
std::optional<std::pair<double, double>> trackingFieldOfView();

}  // namespace orvane::equipment
