#pragma once

#include <optional>
#include <string>

#include "planning/exposure/timelapse/camera_exposure_readiness.h"

namespace orvane::l10n::cards {
class Messages;
}  // namespace orvane::l10n::cards

namespace orvane::planning {

// The ramping limits of the exposure plan that the ramping ranges card
// summarises: shutter seconds, f-numbers and ISO speeds.
struct RampingRangeValues {
  double shutterShortest = 1.0 / 8000;
  double shutterLongest = 30;
  double apertureWidest = 2.8;
  double apertureNarrowest = 22;
  double planAperture = 8;
  int isoFloor = 100;
  int isoMaxUsable = 6400;
  int isoCeiling = 25600;

  friend bool operator==(const RampingRangeValues&, const RampingRangeValues&) = default;
};

// "f/" and the f-number: no decimals when whole, else one ("f/8", "f/5.6").
std::string formatFNumberLabel(double fNumber);

// "—" without an exposure; else the shutter time, " · f/", the f-number (no
// decimals when whole, else one) and " · ISO " with the ISO.
std::string formatCameraExposure(const std::optional<CameraExposure>& exposure);

// "The camera is currently in " + the focus mode (or "—") + ". Finish
// focusing, then switch to MF so the camera cannot refocus during the
// timelapse."
std::string focusNotManualMessage(const l10n::cards::Messages& texts, const std::optional<std::string>& focusModeName);

// The shutter summary for an interval of `intervalSeconds`: shortest to the
// longer of nothing and the interval-limited longest, with the saved maximum
// noted when the interval cuts it.
std::string shutterRangeSummary(const l10n::cards::Messages& texts, const RampingRangeValues& values,
                                int intervalSeconds);
// Widest to narrowest f-number, then the plan aperture as the preferred one.
std::string apertureRangeSummary(const l10n::cards::Messages& texts, const RampingRangeValues& values);
// ISO floor to ceiling, then the highest usable ISO as the preferred limit.
std::string isoRangeSummary(const l10n::cards::Messages& texts, const RampingRangeValues& values);

}  // namespace orvane::planning
