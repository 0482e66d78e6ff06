#pragma once

namespace orvane::common::inline geo {

// A position in a plane: pixels on a screen or a picture, metres east and
// north in a local plane, or a 0..1 unit square.
struct PlanePoint {
  double x = 0;
  double y = 0;
  bool operator==(const PlanePoint&) const = default;
};

}  // namespace orvane::common::geo
