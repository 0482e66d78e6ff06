#pragma once

#include <qcoro/qcorotask.h>

#include "camera/remote/core/sensor_database_parsing.h"
#include "planning/photo_calculators/camera/core/remote_supported_bodies.h"

namespace orvane::planning {

using camera::SensorSpecList;

// The 220 built-in bodies, without repeated keys; made on first use.
const SensorSpecList& builtInSensorSpecs();

// The camera bodies the camera picker and the camera remote offer: the built-in
// list at once and offline, replaced by a load with the backend's camera table
// (backend rows first, then the built-in bodies it lacks) or, when the backend
// gives nothing, the built-in list completed by the open sensor-size CSV.
// One per process; used on the UI loop.
class CameraSensorDatabase {
 public:
  static CameraSensorDatabase& instance();

  // The last loaded list, or the built-in one until a load has succeeded. Never waits.
  SensorSpecList currentSpecs() const;
  // The last successfully loaded list; null until a load completes.
  const SensorSpecList& specs() const { return specs_; }
  bool loading() const { return loading_; }

  // The loaded list: at once when one is loaded and `force` is false, or while
  // another load runs (then currentSpecs, even when forced). Otherwise asks the
  // sources (`force` skips the backend's one-day cache); a failure is logged and
  // leaves the last list in place. Never throws.
  QCoro::Task<SensorSpecList> load(bool force = false);

  // Back to no loaded list, for tests that run in one process.
  void resetForTesting();

 private:
  CameraSensorDatabase() = default;

  SensorSpecList specs_;
  bool loading_ = false;
};

}  // namespace orvane::planning
