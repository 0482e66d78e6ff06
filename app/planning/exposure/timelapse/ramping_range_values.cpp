/*
 * Bridges the shared exposure settings and the ramping ranges card: one function copies the
 * current values, the other reports when they change. A caller that shows the values needs both,
 * since the copy does not follow later changes.
 */
#include "planning/exposure/timelapse/ramping_range_values.h"

#include "common/settings/exposure_settings.h"
#include "platform/core/listenable.h"

namespace orvane::planning {

// The ISO settings are converted to int, as the card shows whole ISO numbers.
RampingRangeValues currentRampingRangeValues() {
  const common::ExposureSettings& settings = common::exposureSettings();
  RampingRangeValues values;
  values.shutterShortest = settings.shortestShutter.value();
  values.shutterLongest = settings.longestShutter.value();
  values.apertureWidest = settings.widestAperture.value();
  values.apertureNarrowest = settings.narrowestAperture.value();
  values.planAperture = settings.aperture.value();
  values.isoFloor = static_cast<int>(settings.lowestIso.value());
  values.isoMaxUsable = static_cast<int>(settings.maxUsableIso.value());
  values.isoCeiling = static_cast<int>(settings.highestIso.value());
  return values;
}

// The eight settings listed here are the ones currentRampingRangeValues reads. A value added there
// must be added here too, or its changes would not reach the listener.
platform::ListenerHandle listenToRampingRanges(const std::function<void()>& onChange) {
  common::ExposureSettings& settings = common::exposureSettings();
  return platform::listenToAll({&settings.aperture, &settings.widestAperture, &settings.narrowestAperture,
                                &settings.lowestIso, &settings.maxUsableIso, &settings.highestIso,
                                &settings.shortestShutter, &settings.longestShutter},
                               onChange);
}

}  // namespace orvane::planning
