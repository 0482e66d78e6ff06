#pragma once

#include <cstdint>
#include <optional>

#include "camera/core/camera_brand.h"

namespace orvane::camera {

// A camera-side bracket: how many frames one press shoots and their EV step
// (none when the body's step code is not one this side knows).
struct BracketDescription {
  int shots = 0;
  std::optional<double> stepEv;
  bool operator==(const BracketDescription&) const = default;
};

// The drive value that makes a Sony or Nikon body shoot `shots` frames `stepEv`
// apart on one press, built from its present drive value; none when the body
// is not on a bracket drive this side can retune, the step is not one of the
// make's steps (within 0.01 EV) or the count is out of the make's range. Other
// makes: none.
std::optional<std::int64_t> bracketDriveValue(CameraBrand brand, int shots, std::optional<std::int64_t> drive,
                                              double stepEv);

// The bracket a Sony or Nikon drive value shoots; none for a drive value that
// is no bracket, and for the other makes.
std::optional<BracketDescription> decodeBracketDrive(CameraBrand brand, std::int64_t drive);

// Seconds that `shots` frames around `centreSeconds`, `stepEv` apart, keep the
// shutter open. An even count sums one frame fewer, as the body's own
// estimate does.
double bracketTimeEstimateSeconds(int shots, double centreSeconds, double stepEv);

}  // namespace orvane::camera
