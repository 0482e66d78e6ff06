#pragma once

namespace orvane::planning {

// A position on a photo in fractions of its size: x from the left edge (0) to
// the right edge (1), y from the top edge (0) to the bottom edge (1), so that
// it stays valid at whatever size the photo is shown or analysed.
struct PhotoPoint {
  double x = 0;
  double y = 0;

  friend bool operator==(const PhotoPoint&, const PhotoPoint&) = default;
};

}  // namespace orvane::planning
