#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/engine/body.h"

namespace orvane::equipment {

// Something the mount can point at: a solar-system body, or a fixed place on
// the sky (J2000 right ascension and declination, degrees). A target has
// either a body or both coordinates.
struct SkyTarget {
  std::string displayName;
  // Matched, lower-cased, by the chooser's search besides the display name.
  std::string searchText;
  std::optional<astro::Body> body;
  std::optional<double> raDeg;
  std::optional<double> decDeg;

  friend bool operator==(const SkyTarget&, const SkyTarget&) = default;
};

// Where a target stands for an observer at an instant: right ascension and
// declination of date (degrees; topocentric for bodies), azimuth (degrees,
// north through east) and geometric altitude (degrees).
struct SkyTargetPosition {
  double raDeg = 0;
  double decDeg = 0;
  double azimuthDeg = 0;
  double altitudeDeg = 0;

  friend bool operator==(const SkyTargetPosition&, const SkyTargetPosition&) = default;
};

// A row of the Go To chooser: the target and its position, none until
// positions are computed.
struct GoToTargetEntry {
  SkyTarget target;
  std::optional<SkyTargetPosition> position;
};

// What the position computation needs, copied for its worker: the targets,
// the instant (milliseconds since the Unix epoch) and the observer
// (degrees, east positive; height in metres).
struct GoToPositionRequest {
  std::vector<SkyTarget> targets;
  std::int64_t timeMs = 0;
  double latitude = 0;
  double longitude = 0;
  double heightM = 0;
};

}  // namespace orvane::equipment
