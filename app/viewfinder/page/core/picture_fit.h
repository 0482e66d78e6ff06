#pragma once

#include <map>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "common/photo/core/photo_metadata.h"

namespace orvane::viewfinder {

// The simulated frame a picture is fitted to: the side that spans the
// vertical field of view (mm), whether the frame stands upright, and the
// sensor width of the shared camera body (the built-in full frame's 36 mm
// when none is chosen), which turns a real focal length into a 35 mm one.
struct PictureFrame {
  double frameWidthMm = 24;
  bool portrait = false;
  double sensorWidthMm = 36;
};

// The part of the view a picture sets; each value present replaces the
// pose's (field of view, yaw and pitch in radians).
struct PictureViewFit {
  std::optional<double> fieldOfView;
  std::optional<double> yaw;
  std::optional<double> pitch;

  bool operator==(const PictureViewFit&) const = default;
};

// A saved calibration of one picture: "focal" (mm on the simulated frame),
// "yaw" and "pitch" (radians), "lat", "lng" (degrees) and "height" (metres),
// each when known.
using PictureCalibration = std::map<std::string, double>;

// The keys of a calibration.
inline constexpr const char* kCalibrationFocal = "focal";
inline constexpr const char* kCalibrationYaw = "yaw";
inline constexpr const char* kCalibrationPitch = "pitch";
inline constexpr const char* kCalibrationLatitude = "lat";
inline constexpr const char* kCalibrationLongitude = "lng";
inline constexpr const char* kCalibrationHeight = "height";

// The field of view of a focal length on the simulated frame,
// 2 atan(frameWidthMm / (2 focal)), kept between a 3000 mm lens's and the
// widest rectilinear view (2 atan(2.25)).
double pictureFieldOfView(double focalMm, double frameWidthMm);

// The view a picture's metadata gives, before the user calibrates it: the
// field of view from the 35 mm equivalent focal length (else the real one
// over the sensor width) scaled to the frame, the yaw from the image
// direction turned into [0, 360) degrees, and a level pitch.
PictureViewFit fitPictureFromMetadata(const common::PhotoMetadata& metadata, const PictureFrame& frame);

// The view a saved calibration gives: the field of view of a positive
// "focal", the stored "yaw", and "pitch" kept within [-0.7, pi/2].
PictureViewFit applyPictureCalibration(const PictureCalibration& calibration, double frameWidthMm);

// What the user's finished calibration stores: the planning place, the
// camera height, yaw and pitch, and the focal length that gives the field
// of view on the frame, frameWidthMm / (2 tan(fov / 2)).
struct PictureCalibrationView {
  common::GeoPoint place;
  double cameraHeight = 0;
  double yaw = 0;
  double pitch = 0;
  double fieldOfView = 0;
  double frameWidthMm = 24;
};
PictureCalibration pictureCalibrationOf(const PictureCalibrationView& view);

// What cancelling a calibration puts back from the saved one: the view, the
// place when both "lat" and "lng" are stored, and the camera height when
// "height" is.
struct PictureCalibrationRestore {
  PictureViewFit view;
  std::optional<common::GeoPoint> place;
  std::optional<double> cameraHeight;
};
PictureCalibrationRestore restorePictureCalibration(const PictureCalibration& calibration, double frameWidthMm);

// The quarter turn (0 or 1) that lays an image of iw x ih along a box of
// bw x bh: 1 when one is landscape (at least as wide as high) and the other
// not, 0 when they agree or any side is not positive.
int pictureFitTurn(double imageWidth, double imageHeight, double boxWidth, double boxHeight);

}  // namespace orvane::viewfinder
