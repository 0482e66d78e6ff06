#pragma once

#include <cstdint>
#include <optional>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "map/overlays/sky_and_alignment/core/sky_object_entry.h"
#include "map/painters/core/alignment_diagram_layout.h"

namespace orvane::map {

// What the line-up search looks for: from where, on one day, the body stands
// right over the target.
struct AlignmentSearchRequest {
  common::GeoPoint target;
  base::DateTime date;  // only its calendar date counts
  double utcOffsetHours = 0;  // the target place's offset at the end of that day
  AlignmentTarget targetKind = AlignmentTarget::sun;
  double targetHeight = 0;   // metres above the target's ground
  double maxAltitude = 0;    // degrees, the highest body altitude of interest
  double limbFactor = 0;     // the disc point lined up, in disc radii (0: centre; the sign picks the limb)
  double eyeHeight = 0;      // metres above the ground at the spot
  double horizonDistance = 0;  // metres of terrain examined behind the spot
  bool requireClearView = false;
  bool rising = true;  // true: moments when the body's altitude increases
  std::optional<SkyObjectEntry> skyObject;  // for a sky target only
};

// The body the direction and rise-set computations are asked about.
struct AlignmentTargetChoice {
  AlignmentTarget kind = AlignmentTarget::sun;
  double utcOffsetHours = 0;
  std::optional<SkyObjectEntry> skyObject;
};

// Where a body stands seen from a point, degrees.
struct TargetDirection {
  double azimuth = 0;
  double altitude = 0;
  double angularRadius = 0;
};

// A stretch of the day in which the body can be near the wanted altitude.
struct SearchWindow {
  std::int64_t startMs = 0;  // milliseconds since the epoch
  std::int64_t endMs = 0;
  double altitudeLimit = 0;  // degrees
  std::optional<std::int64_t> riseMs;  // the Moon's rise and set it was built from
  std::optional<std::int64_t> setMs;
  bool operator==(const SearchWindow&) const = default;
};

// One camera spot from which the body lines up with the target.
struct AlignmentHit {
  common::GeoPoint spot;
  double azimuth = 0;          // degrees, the body's azimuth at the target
  double apparentAltitude = 0;  // degrees, seen from the spot
  double distance = 0;         // metres from the spot to the target
  std::int64_t timeMs = 0;
  double angularRadius = 0;    // degrees
  double visibleFraction = 0;  // of the target, at most 1
  bool clearsTerrain = false;
};

}  // namespace orvane::map
