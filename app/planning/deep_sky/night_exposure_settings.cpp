/*
 * Stores the exposure settings and notifies of changes; the setters for moonlit time and minimum
 * altitude return early on an equal value, so writing it back stays silent.
 */
#include "planning/deep_sky/night_exposure_settings.h"

namespace orvane::planning {

void NightExposureSettings::setIncludeMoonlit(bool include) {
  if (include == includeMoonlit_) return;
  includeMoonlit_ = include;
  notifyChanged();
}

void NightExposureSettings::setSingleExposureSeconds(double seconds) {
  singleExposureSeconds_ = seconds;
  notifyChanged();
}

void NightExposureSettings::setMinTargetAltitude(double degrees) {
  if (degrees == minTargetAltitude_) return;
  minTargetAltitude_ = degrees;
  notifyChanged();
}

}  // namespace orvane::planning
