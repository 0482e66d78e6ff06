#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::equipment {

// A mount that drives itself to its home position on request. Offered by a
// driver through MountDriver::homing().
class MountHoming {
 public:
  virtual ~MountHoming() = default;

  virtual QCoro::Task<> home() = 0;
};

}  // namespace orvane::equipment
