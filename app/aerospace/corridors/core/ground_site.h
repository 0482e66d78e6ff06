#pragma once

namespace orvane::aerospace {

// A place on the ground, where an observer stands: WGS84 degrees, height in
// metres above the sea-level sphere.
struct GroundSite {
  double latitude = 0;
  double longitude = 0;
  double height = 0;

  friend bool operator==(const GroundSite&, const GroundSite&) = default;
};

}  // namespace orvane::aerospace
