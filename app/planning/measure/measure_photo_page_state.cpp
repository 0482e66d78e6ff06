/*
 * Gathers what is known of the photo, the camera and the ground into one PhotoRuler, leaving the
 * ruler's own default wherever a value is missing.
 */
#include "planning/measure/measure_photo_page_state.h"

#include <cmath>

namespace orvane::planning {

PhotoRuler MeasurePhotoPageState::ruler(const std::optional<common::CameraSensor>& sensor,
                                        std::optional<double> eyeHeight, std::optional<double> groundDrop) const {
  PhotoRuler r;
  if (pixelSize) {
    r.pixelWidth = pixelSize->width;
    r.pixelHeight = pixelSize->height;
  }
  if (photo) {
    r.photoFocalLength = photo->focalLength;
    r.photoFocalLength35 = photo->focalLength35;
  }
  r.typedFocalLength = typedFocalLength;
  r.distance = distance;
  r.baseRow = baseRow;
  if (eyeHeight && std::isfinite(*eyeHeight)) r.eyeHeight = *eyeHeight;
  if (groundDrop && std::isfinite(*groundDrop)) r.groundDrop = *groundDrop;
  // Both sides are taken together or not at all, so a half-filled sensor never mixes with the
  // default frame.
  if (sensor && sensor->widthMm > 0 && sensor->heightMm > 0) {
    r.sensorWidth = sensor->widthMm;
    r.sensorHeight = sensor->heightMm;
  }
  return r;
}

}  // namespace orvane::planning
