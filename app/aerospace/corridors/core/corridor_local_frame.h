#pragma once

#include "aerospace/corridors/core/corridor_records.h"

namespace orvane::aerospace {

// A point's offsets from a section centre in km: along its bearing, and
// across it (positive to the right of the direction of travel).
struct CorridorLocalOffset {
  double along = 0;
  double cross = 0;

  friend bool operator==(const CorridorLocalOffset&, const CorridorLocalOffset&) = default;
};

// The equirectangular frame of one section: x east (the longitude
// difference, wrapped into [-180, 180), times the km of a degree at the
// section's latitude), y north, turned to the section's bearing. Keeps the
// section's sines and cosines for the many points measured in one frame.
class CorridorLocalFrame {
 public:
  explicit CorridorLocalFrame(const CorridorSection& section);
  CorridorLocalOffset offsetOf(double latitude, double longitude) const;

 private:
  double latitude_, longitude_, kmPerRadianEast_, sinBearing_, cosBearing_;
};

}  // namespace orvane::aerospace
