#pragma once

#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::map {

// Whether a bearing points at an azimuth (degrees): within 0.1° either way.
bool alignedWithin(double bearing, double azimuth);

// The two pins and where the Sun, the Moon and the Milky-Way core stand (degrees).
struct PinAlignmentInputs {
  std::optional<common::GeoPoint> camera{};
  std::optional<common::GeoPoint> scene{};
  double sunAltitude = 0, sunAzimuth = 0;
  double moonAltitude = 0, moonAzimuth = 0;
  double coreAltitude = 0, coreAzimuth = 0;
};

// Which bodies the line from the camera pin to the scene pin points at.
struct PinAlignment {
  bool sun = false;
  bool moon = false;
  bool core = false;
  bool operator==(const PinAlignment&) const = default;
};

// The alignment of the line from camera to scene: none without both pins or
// when they coincide; a body counts only above the horizon, the core only in
// astronomical darkness (the Sun at −18° or lower).
PinAlignment evaluatePinAlignment(const PinAlignmentInputs& inputs);

// When a tick is due: a body newly lined up since the last evaluation,
// never on the very first evaluation.
class AlignmentTickRule {
 public:
  // Stores `now` and says whether it calls for a tick.
  bool update(const PinAlignment& now);
  const PinAlignment& last() const { return last_; }

 private:
  bool evaluatedOnce_ = false;
  PinAlignment last_{};
};

}  // namespace orvane::map
