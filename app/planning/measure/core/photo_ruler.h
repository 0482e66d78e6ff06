#pragma once

#include <optional>

#include "planning/measure/core/measure_line.h"
#include "planning/measure/core/measured_value.h"

namespace orvane::planning {

// Focal length F and the sensor extent S along the photo's height, both in
// millimetres: together they make every pixel a known angle.
struct PhotoFocalChoice {
  double focalLength = 0;
  double sensorExtent = 0;
};

// What the photo page knows when it measures a photo of a subject at a known
// horizontal distance. Assumes a rectilinear, uncropped frame.
struct PhotoRuler {
  std::optional<int> pixelWidth;  // of the decoded photo at full size
  std::optional<int> pixelHeight;
  std::optional<double> photoFocalLength;    // from the photo's metadata, mm
  std::optional<double> photoFocalLength35;  // its 35 mm equivalent, mm
  std::optional<double> typedFocalLength;    // mm
  double distance = 200;                     // camera to subject, horizontal, m
  double baseRow = 0.8;                      // subject-base guide, image fraction from the top
  double eyeHeight = 1.6;                    // camera above its ground, m
  double groundDrop = 0;                     // camera's ground minus the subject's ground, m
  double sensorWidth = 36;                   // selected camera sensor, mm
  double sensorHeight = 24;
};

bool isPortraitPhoto(const PhotoRuler& ruler);

// A typed focal length with the camera's sensor, else the photo's 35 mm
// equivalent with the 36 × 24 mm frame, else its own focal length with the
// camera's sensor; none without any.
std::optional<PhotoFocalChoice> photoFocalChoice(const PhotoRuler& ruler);

// Elevation in degrees of a row y pixels above the optical centre of a photo
// H pixels high; none unless H, F and S are positive.
std::optional<double> pixelAngle(double focalLength, double pixelHeight, double y, double sensorExtent);

// The camera's tilt in degrees (positive up), from where the subject's foot
// lies in the frame and how far below the eye it is at the distance,
// curvature and refraction included; none without pixel size, focal length
// or a positive distance.
std::optional<double> photoCameraTilt(const PhotoRuler& ruler);

// Metres between two points of the photo (image fractions) on the vertical
// plane at `distance` through the tilted view; the horizontal part uses the
// scale at the frame centre, as for a façade square to the camera.
std::optional<double> photoSegmentLength(ImageFraction start, ImageFraction end, double distance, double focalLength,
                                         double pixelWidth, double pixelHeight, double sensorExtent, double tilt);

// A line's length with the range of its ends placed 0.5 % of the photo height
// closer or farther apart.
std::optional<MeasuredValue> photoLineLength(const PhotoRuler& ruler, const MeasureLine& line);

}  // namespace orvane::planning
