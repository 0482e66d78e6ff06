#pragma once

namespace orvane::base {

// A direction or offset in the observer's local frame: x east, y north, z up.
struct LocalVector {
  double x = 0;
  double y = 0;
  double z = 0;

  friend bool operator==(const LocalVector&, const LocalVector&) = default;
};

}  // namespace orvane::base
