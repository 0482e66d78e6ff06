#include "camera/core/camera_status.h"

namespace orvane::camera {

namespace {

template <typename T>
void replaceWhenGiven(std::optional<T>& field, const std::optional<T>& given) {
  if (given) field = given;
}

}  // namespace

CameraStatus CameraStatus::copyWith(const CameraStatusChanges& changes) const {
  CameraStatus copy = *this;
  replaceWhenGiven(copy.iso, changes.iso);
  replaceWhenGiven(copy.aperture, changes.aperture);
  replaceWhenGiven(copy.shutter, changes.shutter);
  if (changes.movieRecording) copy.movieRecording = *changes.movieRecording;
  replaceWhenGiven(copy.focusArea, changes.focusArea);
  replaceWhenGiven(copy.focusDistance, changes.focusDistance);
  replaceWhenGiven(copy.magnification, changes.magnification);
  replaceWhenGiven(copy.magnifierAvailable, changes.magnifierAvailable);
  return copy;
}

}  // namespace orvane::camera
