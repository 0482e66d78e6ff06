/*
 * Converts between a picture's lens and direction data and the part of the view it sets. Metadata
 * and saved calibrations both get their field of view from pictureFieldOfView, so they share its
 * limits. pictureCalibrationOf applies the inverse formula and writes the keys that
 * applyPictureCalibration and restorePictureCalibration read back. A value that is missing or
 * unusable stays empty, which leaves the pose's own value in place.
 */
#include "viewfinder/page/core/picture_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

namespace {

// The widest rectilinear view: tan of its half angle.
constexpr double kWidestHalfTangent = 2.25;
// The longest lens a picture fits to, mm.
constexpr double kLongestFocalMm = 3000;
constexpr double kLowestCalibrationPitch = -0.7;

std::optional<double> valueOf(const PictureCalibration& calibration, const char* key) {
  // A missing key and a stored NaN or infinity both read as none, so callers have a single case to
  // handle.
  const auto it = calibration.find(key);
  if (it == calibration.end() || !std::isfinite(it->second)) return std::nullopt;
  return it->second;
}

// The 35 mm equivalent focal length of the picture, when it can be told.
std::optional<double> equivalentFocalMm(const common::PhotoMetadata& metadata, double sensorWidthMm) {
  // A recorded equivalent wins without a check of its value; the caller drops a result that is not
  // positive.
  if (metadata.focalLength35) return metadata.focalLength35;
  if (metadata.focalLength && sensorWidthMm > 0) return *metadata.focalLength * 36 / sensorWidthMm;
  return std::nullopt;
}

}  // namespace

double pictureFieldOfView(double focalMm, double frameWidthMm) {
  const double narrowest = 2 * std::atan(frameWidthMm / (2 * kLongestFocalMm));
  const double widest = 2 * std::atan(kWidestHalfTangent);
  return std::clamp(2 * std::atan(frameWidthMm / (2 * focalMm)), narrowest, widest);
}

PictureViewFit fitPictureFromMetadata(const common::PhotoMetadata& metadata, const PictureFrame& frame) {
  PictureViewFit fit;
  if (const auto equivalent = equivalentFocalMm(metadata, frame.sensorWidthMm)) {
    // The 35 mm frame's side along the same direction as the simulated one.
    const double filmSideMm = frame.portrait ? 36 : 24;
    // Scaling by the sides keeps the angle: a 50 mm equivalent on a landscape frame with a 15.6 mm
    // side becomes 32.5 mm, and 15.6 / 65 equals 24 / 100.
    const double focalMm = *equivalent * frame.frameWidthMm / filmSideMm;
    if (focalMm > 0) fit.fieldOfView = pictureFieldOfView(focalMm, frame.frameWidthMm);
  }
  if (metadata.imageDirection) {
    // fmod keeps the sign, so -90 needs the added 360 to become 270. The outer fmod brings values
    // that were already positive back below 360, as 450 to 90.
    const double degrees = std::fmod(std::fmod(*metadata.imageDirection, 360.0) + 360.0, 360.0);
    fit.yaw = degrees * std::numbers::pi / 180;
  }
  fit.pitch = 0;
  return fit;
}

PictureViewFit applyPictureCalibration(const PictureCalibration& calibration, double frameWidthMm) {
  PictureViewFit fit;
  if (const auto focal = valueOf(calibration, kCalibrationFocal); focal && *focal > 0) {
    fit.fieldOfView = pictureFieldOfView(*focal, frameWidthMm);
  }
  fit.yaw = valueOf(calibration, kCalibrationYaw);
  if (const auto pitch = valueOf(calibration, kCalibrationPitch)) {
    fit.pitch = std::clamp(*pitch, kLowestCalibrationPitch, std::numbers::pi / 2);
  }
  return fit;
}

PictureCalibration pictureCalibrationOf(const PictureCalibrationView& view) {
  // The focal length undoes pictureFieldOfView for angles within its limits. A zero field of view
  // gives an infinite focal length, which valueOf ignores when the calibration is read.
  return {
      {kCalibrationLatitude, view.place.latitude},
      {kCalibrationLongitude, view.place.longitude},
      {kCalibrationHeight, view.cameraHeight},
      {kCalibrationYaw, view.yaw},
      {kCalibrationPitch, view.pitch},
      {kCalibrationFocal, view.frameWidthMm / (2 * std::tan(view.fieldOfView / 2))},
  };
}

PictureCalibrationRestore restorePictureCalibration(const PictureCalibration& calibration, double frameWidthMm) {
  PictureCalibrationRestore restore{.view = applyPictureCalibration(calibration, frameWidthMm)};
  const auto latitude = valueOf(calibration, kCalibrationLatitude);
  const auto longitude = valueOf(calibration, kCalibrationLongitude);
  // One coordinate alone is no place, so both must be present and finite.
  if (latitude && longitude) restore.place = common::GeoPoint{*latitude, *longitude};
  restore.cameraHeight = valueOf(calibration, kCalibrationHeight);
  return restore;
}

int pictureFitTurn(double imageWidth, double imageHeight, double boxWidth, double boxHeight) {
  if (!(imageWidth > 0 && imageHeight > 0 && boxWidth > 0 && boxHeight > 0)) return 0;
  // A square counts as landscape, so a 100 x 100 image in a 300 x 400 box is turned.
  return (imageWidth >= imageHeight) != (boxWidth >= boxHeight) ? 1 : 0;
}

}  // namespace orvane::viewfinder
