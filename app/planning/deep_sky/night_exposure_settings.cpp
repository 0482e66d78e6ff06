#include "planning/deep_sky/night_exposure_settings.h"

namespace orvane::planning {

void NightExposureSettings::setMoonTimeCounts(bool counts) {
  if (counts == moonTimeCounts_) return;
  moonTimeCounts_ = counts;
  notifyChanged();
}

void NightExposureSettings::setExposureSeconds(double seconds) {
  if (seconds == exposureSeconds_) return;
  exposureSeconds_ = seconds;
  notifyChanged();
}

void NightExposureSettings::setMinTargetAltitude(double degrees) {
  if (degrees == minTargetAltitude_) return;
  minTargetAltitude_ = degrees;
  notifyChanged();
}

}  // namespace orvane::planning
