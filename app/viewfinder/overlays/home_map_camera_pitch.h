#pragma once

namespace orvane::viewfinder {

// Sets the home-map camera's pitch, degrees, clamped to -90..90, and stores it
// under "PREF_HOME_MAP_CAMERA_PITCH_DEG". A NaN pitch changes nothing.
void setHomeMapCameraPitch(double pitchDeg);

}  // namespace orvane::viewfinder
