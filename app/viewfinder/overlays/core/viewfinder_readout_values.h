#pragma once

#include <optional>
#include <string>

#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

// What the lens readout of the ground camera shows: a focal length in whole
// millimetres, the 360° panorama or the fisheye.
enum class LensReadoutKind { focalLength, panorama360, fisheye };

struct LensReadout {
  LensReadoutKind kind = LensReadoutKind::focalLength;
  // Whole millimetres for a focal length; none when the field of view gives
  // no focal length (not strictly between 0 and 180°).
  std::optional<long> focalLengthMm{};

  friend bool operator==(const LensReadout&, const LensReadout&) = default;
};

// The lens readout: a focal-length override (mm) wins over the projection;
// otherwise the 360° and fisheye projections name themselves, and a
// rectilinear view reads the focal length that gives its horizontal field of
// view (radians) on a sensor `sensorWidthMm` wide, sensor / (2 tan(fov / 2)).
LensReadout lensReadout(std::optional<double> focalOverrideMm, ViewfinderProjection projection,
                        double sensorWidthMm, double horizontalFieldOfView);

// A heading in radians as a readout azimuth in degrees, folded into [0, 360).
double readoutAzimuthDegrees(double headingRadians);

// The aerial camera's tilt (degrees, down positive) as its readout: the
// negated tilt rounded to a whole number, then "°" ("-30°" for 30; "0°" for a
// tilt that rounds to nothing).
std::string tiltReadoutText(double tiltDegrees);

}  // namespace orvane::viewfinder
