#include "common/context/device_attitude.h"

#include "base/angle_math.h"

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

void DeviceAttitude::setHeadingAccuracy(double degrees) {
  if (degrees == headingAccuracyDeg_) return;
  headingAccuracyDeg_ = degrees;
  notifyChanged();
}

double DeviceAttitude::viewHeadingDeg() const { return base::floorModulo(heading_, 360.0); }

void DeviceAttitude::setOffsets(double headingOffsetDeg, double pitchOffsetDeg) {
  headingOffsetDeg_ = headingOffsetDeg;
  pitchOffsetDeg_ = pitchOffsetDeg;
}

}  // namespace orvane::common::context
