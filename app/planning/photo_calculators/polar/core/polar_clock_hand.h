#pragma once

namespace orvane::planning {

// Where the hand of the polar-scope clock points, in hours 0 (inclusive) to
// 12 (exclusive), for the guide star's clock position `positionHours`
// (12 at the top, running clockwise): reflected to (12 − position) for a
// mirrored reticle, then turned by `rotationDegrees` at 30 degrees per hour.
double polarClockHandHours(bool mirrored, int rotationDegrees, double positionHours);

}  // namespace orvane::planning
