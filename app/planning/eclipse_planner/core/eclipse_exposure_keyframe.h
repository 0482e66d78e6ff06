#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::planning {

// One moment of an eclipse's exposure schedule with its scene brightness
// (EV100, extinction and filter applied).
struct EclipseExposureKeyframe {
  std::optional<std::string> label;  // shown event text; may be empty
  std::int64_t timeMs = 0;           // milliseconds since the epoch, UTC
  double ev = 0;
  std::optional<std::int64_t> windowEndMs;  // end of a short window starting here
  std::optional<double> brightEv;  // brightest part of the scene
  std::optional<double> darkEv;    // darkest part of the scene
  bool interpolate = false;        // the brightness ramps linearly to the next keyframe
  std::optional<std::string> note;
  std::optional<std::string> phaseKey;  // e.g. "lunar_totality", "solar_corona"
  bool contact = false;  // a contact or stage event rather than an intermediate mark
};

// Keyframes go in time order.
inline bool keyframeEarlier(const EclipseExposureKeyframe& a, const EclipseExposureKeyframe& b) {
  return a.timeMs < b.timeMs;
}

// The keyframes of one eclipse in time order and the eclipsed body's
// declination (degrees), which limits the shutter without a tracker.
struct EclipseExposureSchedule {
  std::vector<EclipseExposureKeyframe> keyframes;
  double declinationDeg = 0;
};

}  // namespace orvane::planning
