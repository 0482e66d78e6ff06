#pragma once

namespace orvane::planning {

// One camera exposure, as a camera reports or is sent it: ISO, f-number and
// shutter time in seconds.
struct CameraExposure {
  int iso = 100;
  double fNumber = 8;
  double shutterSeconds = 1.0 / 125;

  friend bool operator==(const CameraExposure&, const CameraExposure&) = default;
};

// log2(N² / t) − log2(ISO / 100).
double exposureEv100(const CameraExposure& exposure);

}  // namespace orvane::planning
