#pragma once

#include <qcoro/qcorotask.h>

#include "equipment/mount/core/mount_status.h"

namespace orvane::equipment {

// A mount whose tracking rate (sidereal, lunar, solar, …) can be chosen.
// Offered by a driver through MountDriver::tracking().
class MountTracking {
 public:
  virtual ~MountTracking() = default;

  virtual QCoro::Task<> setTrackingRate(MountTrackingRate rate) = 0;
};

}  // namespace orvane::equipment
