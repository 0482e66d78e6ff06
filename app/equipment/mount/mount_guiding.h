#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

namespace orvane::equipment {

// A mount that reports the rate it guides at. Offered by a driver through
// MountDriver::guiding().
class MountGuiding {
 public:
  virtual ~MountGuiding() = default;

  // The guide rate as a fraction of sidereal; none when the mount does not say.
  virtual QCoro::Task<std::optional<double>> readGuideRate() = 0;
};

}  // namespace orvane::equipment
