#include "camera/sony/core/sony_status.h"

#include <limits>

#include "camera/sony/core/sony_model_rules.h"

namespace orvane::camera {

using namespace sony_code;

CameraStatus buildSonyStatus(const SonyPropertySet& set, std::string_view modelKey) {
  CameraStatus status;
  status.iso = set.propertyValue(kIso);
  if (const auto aperture = set.propertyValue(kFNumber); aperture && *aperture != 0 && *aperture <= 32766) {
    status.aperture = aperture;
  }
  status.shutter = set.propertyValue(kShutterSpeed);
  if (const auto ev = set.propertyValue(kExposureCompensation)) {
    const std::int64_t raw = *ev & 0xFFFFFFFF;
    status.exposureCompensation = raw >= 0x80000000LL ? raw - 0x100000000LL : raw;
  }
  if (const auto battery = set.propertyValue(kBattery); battery && *battery >= 0 && *battery <= 100) {
    status.batteryLevel = battery;
  }
  status.movieRecording = set.sonyRecordingFlag();
  status.isoChoices = nonZeroChoices(set.propertyChoices(kIso));
  status.apertureChoices = nonZeroChoices(set.allowedApertures(), 1);
  status.shutterChoices = nonZeroChoices(set.allowedShutterSpeeds());
  status.writable = {set.isPropertySettable(kFNumber), set.isPropertySettable(kIso),
                     set.isPropertySettable(kShutterSpeed)};
  status.focusMode = set.propertyValue(kFocusMode);
  status.focusModeWritable = set.isPropertySettable(kFocusMode);
  status.exposureProgram = set.propertyValue(kExposureProgram);
  status.exposureProgramWritable = set.isPropertySettable(kExposureProgram);
  status.focusArea = set.propertyValue(kFocusArea);
  status.focusAreaWritable = set.isPropertySettable(kFocusArea);
  if (const auto distance = set.propertyValue(kFocusDistance); distance && *distance != 0) {
    status.focusDistance =
        *distance == 0xFFFFFFFF ? std::numeric_limits<double>::infinity() : static_cast<double>(*distance);
  }
  const auto magnifier = set.propertyValue(kMagnifier);
  if (magnifier) {
    const auto bits = static_cast<std::uint64_t>(*magnifier);
    status.magnification = static_cast<std::int64_t>((bits >> 32) & 0xFFFF);
    status.magnifierX = static_cast<std::int64_t>((bits >> 16) & 0xFFFF);
    status.magnifierY = static_cast<std::int64_t>(bits & 0xFFFF);
  }
  status.magnifierAvailable = !isIlce1M2Body(modelKey) && set.isPropertySettable(kMagnifier) == true;
  status.focusPosition = set.propertyValue(kFocusPosition);
  return status;
}

}  // namespace orvane::camera
