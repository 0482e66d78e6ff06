#include "common/context/device_attitude.h"

namespace orvane::common::inline context {

DeviceAttitude& DeviceAttitude::instance() {
  static DeviceAttitude* attitude = new DeviceAttitude();
  return *attitude;
}

void DeviceAttitude::setAttitude(double heading, double pitch, double roll) {
  if (heading == heading_ && pitch == pitch_ && roll == roll_) return;
  heading_ = heading;
  pitch_ = pitch;
  roll_ = roll;
  notifyChanged();
}

}  // namespace orvane::common::context
