#pragma once

#include <string>

namespace orvane::user_data {

// Which pin locations the share sheet may offer, read when it opens.
struct ShareTargets {
  bool cameraPinSet = false;
  bool scenePinSet = false;

  bool operator==(const ShareTargets&) const = default;
};

// The share sheet's choices from the home map's pins now.
ShareTargets shareTargetsAvailable();

// The home camera's horizontal angle of view, degrees: over the selected
// body's width (its height in portrait), full frame 36 × 24 mm when no body is
// selected, at the camera's focal length.
double angleOfViewDeg();

// A number as the share link writes it: six decimals with trailing zeros
// (and a bare decimal point) removed; a non-finite value as its plain text.
std::string shareNumberText(double value);

}  // namespace orvane::user_data
