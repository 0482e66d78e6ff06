#pragma once

#include <string>

#include "common/settings/camera_sensor.h"
#include "common/settings/prefixed_prefs.h"
#include "planning/exposure/core/star_trail_rules.h"

namespace orvane::planning {

// The star-trail calculator's own input, the declination of the target,
// kept under "star."; the camera body, the lens, the aperture and the
// circle-of-confusion mode are the photo tools' shared values.
class StarTrailCalculatorState {
 public:
  common::PrefixedPrefs& prefs() { return prefs_; }
  // Degrees, 0 until restored or set.
  double declination() const { return declination_; }

  // Loads the shared camera body, exposure settings and focal length, then
  // this card's preferences, and takes the stored "dec" when there is one.
  void restore();
  // Sets the declination (degrees) and stores it under "dec".
  void setDeclination(double degrees);

  // The rules' inputs for `body` with the shared lens, aperture and mode.
  StarTrailInputs inputsFor(const common::CameraSensor& body) const;

 private:
  common::PrefixedPrefs prefs_{"star."};
  double declination_ = 0;
};

// A limit as the card shows it: "—" for no usable time, else the nearest
// standard shutter speed, "13.0 s" from one second up, "1/250" below.
std::string formatMaxExposure(double seconds);

}  // namespace orvane::planning
